/*
 * Plays effects on SDL_mixer channels and one streamed music track, and keeps a bounded log of
 * events. Sound only forwards to a SoundCore, which owns the mixer state; handles hold a weak
 * reference to it and the serial number of their play. An effect's name is resolved to a path, its
 * chunk decoded, a channel picked and that channel stamped with a new serial. A handle acts only
 * while its serial is still the one on record. With no open device, names are still resolved and
 * events logged, but the mixer is not called.
 */
#include "platform/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <utility>

namespace plat {

namespace {

// SDL_mixer has one mixer per process; the first open facility owns it and any other one stays
// silent rather than fight over its channels and volumes.
bool deviceTaken = false;

// Maps a volume onto the mixer's integer scale of 0 to 128: 0.5 gives 64 and 1.5 is cut to 128.
// Negatives must become 0, because SDL_mixer takes a negative volume as a query and changes
// nothing.
int mixerVolume(double volume) {
    if (!(volume > 0)) return 0;  // also NaN
    return static_cast<int>(std::lround(std::min(volume, 1.0) * MIX_MAX_VOLUME));
}

// Class names are plain identifiers; anything else cannot name a file of ours.
bool plainName(const std::string& name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

// SDL_mixer counts extra plays for effects and total plays for music.
int effectLoops(int count) {
    // A count of 3 becomes 2 extra plays; 0 and negatives other than kForever play once.
    return count == Sound::kForever ? -1 : std::max(count, 1) - 1;
}
int musicLoops(int count) {
    return count == Sound::kForever ? -1 : std::max(count, 1);
}

}  // namespace

class SoundCore {
  public:
    explicit SoundCore(SoundOptions options) : options_(std::move(options)) {
        if (options_.openDevice) open();
    }
    ~SoundCore() { close(); }

    bool audible() const { return open_; }
    const std::string& driver() const { return driver_; }
    int mixChannels() const { return open_ ? static_cast<int>(serials_.size()) : 0; }

    // Returns the file for a name, empty when there is none. Misses are cached too, so a file
    // added after the first lookup is not seen. The reference stays valid because std::map does
    // not move its entries on later insertions.
    const std::string& pathOf(const std::string& name) {
        auto found = paths_.find(name);
        if (found != paths_.end()) return found->second;
        std::string path;
        if (plainName(name)) {
            for (const char* ext : {".wav", ".ogg"}) {
                std::error_code ec;
                std::filesystem::path candidate = std::filesystem::path(options_.folder) / name;
                candidate += ext;
                if (std::filesystem::is_regular_file(candidate, ec)) {
                    path = candidate.string();
                    break;
                }
            }
        }
        return paths_.emplace(name, std::move(path)).first->second;
    }

    SoundChannelRef play(const std::string& name, double startMs, double volume, int count,
                         const std::weak_ptr<SoundCore>& self) {
        SoundEvent event{SoundEvent::Kind::Play, name, -1, startMs, volume, count};
        // Checked before the device, so a missing file gives null and a Missing event on a silent
        // facility too.
        if (pathOf(name).empty()) return refuse(SoundEvent::Kind::Missing, std::move(event));
        if (!open_) {
            record(event);
            return std::make_shared<SoundChannel>(self, false, -1, ++nextSerial_, name);
        }
        Mix_Chunk* chunk = chunkAt(name, startMs);
        if (!chunk) return refuse(SoundEvent::Kind::Dropped, std::move(event));
        const int ch = freeChannel();
        if (ch < 0) return refuse(SoundEvent::Kind::Dropped, std::move(event));
        // The volume goes on before the play, so that no sliver sounds at the last one's level.
        Mix_Volume(ch, mixerVolume(volume));
        if (Mix_PlayChannel(ch, chunk, effectLoops(count)) != ch) {
            return refuse(SoundEvent::Kind::Dropped, std::move(event));
        }
        // The new serial cuts off the handle that had this channel before. Counting starts at 1,
        // as 0 marks a channel not used yet.
        serials_[ch] = ++nextSerial_;
        names_[ch] = name;
        event.channel = ch;
        record(event);
        return std::make_shared<SoundChannel>(self, false, ch, serials_[ch], name);
    }

    // True when the channel exists, its last play is this handle's and that play has not run out.
    // The index test must come before the array access it guards.
    bool effectPlaying(int ch, std::uint64_t serial) const {
        return open_ && validChannel(ch) && serials_[ch] == serial && Mix_Playing(ch) != 0;
    }
    void stopEffect(int ch, std::uint64_t serial) {
        if (!effectPlaying(ch, serial)) return;
        Mix_HaltChannel(ch);
        record({SoundEvent::Kind::Stop, names_[ch], ch});
    }
    void effectVolume(int ch, std::uint64_t serial, double volume) {
        if (!effectPlaying(ch, serial)) return;
        Mix_Volume(ch, mixerVolume(volume));
        record({SoundEvent::Kind::Volume, names_[ch], ch, 0, volume});
    }
    int playingCount() const { return open_ ? Mix_Playing(-1) : 0; }
    // Halts the effect channels only, so the music goes on, and logs no Stop events.
    void stopAllEffects() {
        if (open_) Mix_HaltChannel(-1);
    }

    // A missing file returns before the current track is touched. Past that point the old track is
    // stopped first, so a load or start that fails leaves no music at all and musicName_ empty.
    SoundChannelRef playMusic(const std::string& name, double startMs, double volume, int count,
                              double fadeInMs, const std::weak_ptr<SoundCore>& self) {
        SoundEvent event{SoundEvent::Kind::MusicPlay, name, -1, startMs, volume, count, fadeInMs};
        const std::string& path = pathOf(name);
        if (path.empty()) return refuse(SoundEvent::Kind::Missing, std::move(event));
        stopMusic(0);
        musicVolume_ = volume;
        if (open_) {
            music_ = Mix_LoadMUS(path.c_str());
            if (!music_) return refuse(SoundEvent::Kind::Dropped, std::move(event));
            applyMusicVolume();
            // The mixer wants the position in seconds: a startMs of 1500 becomes 1.5, and a
            // negative one starts at 0.
            if (Mix_FadeInMusicPos(music_, musicLoops(count), static_cast<int>(fadeInMs),
                                   std::max(startMs, 0.0) / 1000.0) < 0) {
                releaseMusic();
                return refuse(SoundEvent::Kind::Dropped, std::move(event));
            }
        }
        musicName_ = name;
        record(event);
        return std::make_shared<SoundChannel>(self, true, -1, ++musicSerial_, name);
    }

    // Both tests are needed: a stop clears the name but leaves the serial, which would still match
    // the stopped track's handle.
    bool musicIs(std::uint64_t serial) const {
        return serial == musicSerial_ && !musicName_.empty();
    }
    bool musicPlaying() const { return open_ && music_ && Mix_PlayingMusic() != 0; }
    const std::string& musicName() const { return musicName_; }

    // Clearing the name makes the track's handle stale at once, even while the sound fades. During
    // that fade music_ stays set, so musicPlaying() is still true although musicName() is empty.
    void stopMusic(double fadeOutMs) {
        if (!musicName_.empty()) {
            record({SoundEvent::Kind::MusicStop, musicName_, -1, 0, 1, 1, fadeOutMs});
            musicName_.clear();
        }
        if (!open_ || !music_) return;
        // The track stays loaded while it fades; the next track or the close frees it.
        if (fadeOutMs > 0 && Mix_FadeOutMusic(static_cast<int>(fadeOutMs)) == 1) return;
        releaseMusic();
    }
    void setMusicVolume(std::uint64_t serial, double volume) {
        if (!musicIs(serial)) return;
        musicVolume_ = volume;
        applyMusicVolume();
        record({SoundEvent::Kind::MusicVolume, musicName_, -1, 0, volume});
    }

    void setMaster(double volume) {
        master_ = volume;
        applyMaster();
        record({SoundEvent::Kind::MasterVolume, "", -1, 0, volume});
    }
    double master() const { return master_; }
    void setMuted(bool muted) {
        muted_ = muted;
        applyMaster();
        record({muted ? SoundEvent::Kind::Mute : SoundEvent::Kind::Unmute, ""});
    }
    bool muted() const { return muted_; }

    std::vector<SoundEvent> log() const { return {log_.begin(), log_.end()}; }
    void clearLog() { log_.clear(); }

  private:
    // Each failure returns with open_ false, which leaves the facility silent. deviceTaken is set
    // only at the very end, so a failed attempt does not block a later instance.
    void open() {
        if (deviceTaken) return;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        if (Mix_OpenAudio(options_.frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        Mix_Init(MIX_INIT_OGG);  // without it, WAV effects still work
        int frequency = 0, outChannels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &outChannels);
        frequency_ = frequency;
        // Bytes per frame in the format the mixer reports: 16 bits and two channels give 16 / 8 *
        // 2 = 4. chunkAt() uses it to turn frames into byte offsets.
        frameBytes_ = SDL_AUDIO_BITSIZE(format) / 8 * outChannels;
        int channels = Mix_AllocateChannels(std::max(options_.mixChannels, 1));
        serials_.assign(channels, 0);
        names_.assign(channels, "");
        const char* name = SDL_GetCurrentAudioDriver();
        driver_ = name ? name : "";
        open_ = deviceTaken = true;
    }

    // Only the instance that holds the mixer gets past the first line, so destroying a silent one
    // leaves the other's device open. Playback stops before any samples are freed.
    void close() {
        if (!open_) return;
        Mix_HaltChannel(-1);
        releaseMusic();
        // Offset chunks share the samples of their base chunk, so they go first.
        for (auto& [key, chunk] : offsetChunks_) Mix_FreeChunk(chunk);
        for (auto& [key, chunk] : chunks_)
            if (chunk) Mix_FreeChunk(chunk);
        offsetChunks_.clear();
        chunks_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        open_ = deviceTaken = false;
    }

    bool validChannel(int ch) const { return ch >= 0 && ch < static_cast<int>(serials_.size()); }

    // The decoded effect, or a view into it that starts `startMs` later.
    Mix_Chunk* chunkAt(const std::string& name, double startMs) {
        auto found = chunks_.find(name);
        if (found == chunks_.end()) {
            // A failed load is stored as null, so it is not tried again on later plays.
            found = chunks_.emplace(name, Mix_LoadWAV(pathOf(name).c_str())).first;
        }
        Mix_Chunk* base = found->second;
        if (!base) return nullptr;
        // Rounds down to whole frames before going to bytes, since an offset inside a frame would
        // misalign the samples. At 44100 Hz and 4 bytes a frame, 250 ms is 11025 frames, or byte
        // 44100.
        const auto frames = static_cast<Uint32>(std::max(startMs, 0.0) * frequency_ / 1000.0);
        const Uint32 offset = frames * static_cast<Uint32>(frameBytes_);
        if (offset == 0) return base;
        if (offset >= base->alen) return nullptr;
        // Keyed by byte offset, not by time, so starts that fall in the same frame share one view.
        auto key = std::make_pair(name, offset);
        auto view = offsetChunks_.find(key);
        if (view == offsetChunks_.end()) {
            // Mix_QuickLoad_RAW copies no samples: the view points into base, which must outlive
            // it.
            Mix_Chunk* chunk = Mix_QuickLoad_RAW(base->abuf + offset, base->alen - offset);
            if (!chunk) return nullptr;
            view = offsetChunks_.emplace(std::move(key), chunk).first;
        }
        return view->second;
    }

    // A silent channel, or else the one whose effect started first, cut short. Start order
    // comes from our own play numbers: the mixer's start times tie within a millisecond.
    int freeChannel() {
        int oldest = -1;
        for (int ch = 0; ch < static_cast<int>(serials_.size()); ++ch) {
            if (Mix_Playing(ch) == 0) return ch;
            if (oldest < 0 || serials_[ch] < serials_[oldest]) oldest = ch;
        }
        if (oldest < 0) return -1;
        // Logged while names_ still holds the effect being cut; play() overwrites it afterwards.
        record({SoundEvent::Kind::Steal, names_[oldest], oldest});
        Mix_HaltChannel(oldest);
        return oldest;
    }

    void releaseMusic() {
        if (!music_) return;
        // Freeing a fading track would wait for its fade; halting first makes it immediate.
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }

    // Mute is applied here and never written to master_, so unmuting brings back the level set
    // last, even one set while muted.
    double outputLevel() const { return muted_ ? 0.0 : master_; }
    void applyMaster() {
        if (!open_) return;
        // The mixer's master volume reaches effects only; the music is scaled by hand.
        Mix_MasterVolume(mixerVolume(outputLevel()));
        applyMusicVolume();
    }
    // Clamps the track's own volume before scaling it: a volume of 2 under a master of 0.5 gives
    // 0.5, or 64 for the mixer, and not full volume.
    void applyMusicVolume() {
        if (!open_) return;
        const double v = std::min(musicVolume_ > 0 ? musicVolume_ : 0.0, 1.0);
        Mix_VolumeMusic(mixerVolume(v * outputLevel()));
    }

    SoundChannelRef refuse(SoundEvent::Kind kind, SoundEvent event) {
        event.kind = kind;
        record(event);
        return nullptr;
    }
    void record(SoundEvent event) {
        // Needed besides the size test, which with a limit of 0 would pop from an empty deque.
        if (options_.logLimit == 0) return;
        if (log_.size() >= options_.logLimit) log_.pop_front();
        log_.push_back(std::move(event));
    }

    SoundOptions options_;
    bool open_ = false;
    std::string driver_;
    int frequency_ = 44100;
    int frameBytes_ = 4;
    std::map<std::string, std::string, std::less<>> paths_;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks_;
    std::map<std::pair<std::string, Uint32>, Mix_Chunk*> offsetChunks_;
    // Indexed by mixer channel, like names_: the serial of the last play there, kept after it
    // ends.
    std::vector<std::uint64_t> serials_;
    std::vector<std::string> names_;
    std::uint64_t nextSerial_ = 0;
    Mix_Music* music_ = nullptr;
    std::string musicName_;
    std::uint64_t musicSerial_ = 0;
    double musicVolume_ = 1;
    double master_ = 1;
    bool muted_ = false;
    std::deque<SoundEvent> log_;
};

// ---- channel handles ----

bool SoundChannel::playing() const {
    auto core = core_.lock();
    if (!core) return false;
    return music_ ? core->musicIs(serial_) && core->musicPlaying()
                  : core->effectPlaying(channel_, serial_);
}

void SoundChannel::stop() {
    auto core = core_.lock();
    if (!core) return;
    if (!music_) return core->stopEffect(channel_, serial_);
    // Without this test an old handle would stop the track that replaced its own.
    if (core->musicIs(serial_)) core->stopMusic(0);
}

void SoundChannel::setVolume(double volume) {
    auto core = core_.lock();
    if (!core) return;
    if (music_) return core->setMusicVolume(serial_, volume);
    core->effectVolume(channel_, serial_, volume);
}

// ---- the facility ----

Sound::Sound(SoundOptions options) : core_(std::make_shared<SoundCore>(std::move(options))) {}
// Drops the only lasting strong reference to the core, whose destructor closes the mixer; channel
// handles hold weak ones and do not delay it.
Sound::~Sound() = default;

bool Sound::audible() const {
    return core_->audible();
}
std::string Sound::driver() const {
    return core_->driver();
}
int Sound::mixChannels() const {
    return core_->mixChannels();
}

SoundClipRef Sound::make(const std::string& className) const {
    return std::make_shared<SoundClip>(className);
}
// Shares the lookup cache with play(), remembered misses included.
bool Sound::has(const std::string& className) const {
    return !core_->pathOf(className).empty();
}

SoundChannelRef Sound::play(const std::string& className, double startMs, double volume,
                            int count) {
    return core_->play(className, startMs, volume, count, core_);
}
int Sound::playingCount() const {
    return core_->playingCount();
}
void Sound::stopAllEffects() {
    core_->stopAllEffects();
}

SoundChannelRef Sound::playMusic(const std::string& className, double startMs, double volume,
                                 int count, double fadeInMs) {
    return core_->playMusic(className, startMs, volume, count, fadeInMs, core_);
}
void Sound::stopMusic(double fadeOutMs) {
    core_->stopMusic(fadeOutMs);
}
bool Sound::musicPlaying() const {
    return core_->musicPlaying();
}
std::string Sound::musicName() const {
    return core_->musicName();
}

void Sound::setMasterVolume(double volume) {
    core_->setMaster(volume);
}
double Sound::masterVolume() const {
    return core_->master();
}
void Sound::mute() {
    core_->setMuted(true);
}
void Sound::unmute() {
    core_->setMuted(false);
}
bool Sound::muted() const {
    return core_->muted();
}

std::vector<SoundEvent> Sound::log() const {
    return core_->log();
}
void Sound::clearLog() {
    core_->clearLog();
}

}  // namespace plat
