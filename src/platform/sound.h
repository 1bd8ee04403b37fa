#pragma once
// Sound: effects and voices by class name, one music track, the master volume and mute.
//
// A sound class is a file in the sounds folder, <Name>.wav or <Name>.ogg. Effects are decoded on
// their first play and kept; music streams from its file. Without an audio device (or when the
// device cannot be opened) the facility still answers every call, resolves names and keeps its
// log, but nothing is heard. Running out of mixer channels never fails a play: the oldest
// effect gives up its channel.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/object.h"

namespace plat {

class SoundCore;

// A sound class made by name. Cheap to make: the samples behind it are shared and loaded on the
// first play.
class SoundClip : public Object {
  public:
    explicit SoundClip(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

  private:
    std::string name_;
};
using SoundClipRef = std::shared_ptr<SoundClip>;

// One play of an effect or of the music. The handle stays safe to use after its sound has ended,
// after its mixer channel went to another sound and after the facility closed: it then does
// nothing and reports that it is not playing.
class SoundChannel : public Object {
  public:
    SoundChannel(std::weak_ptr<SoundCore> core, bool music, int channel, std::uint64_t serial,
                 std::string name)
        : core_(std::move(core)),
          music_(music),
          channel_(channel),
          serial_(serial),
          name_(std::move(name)) {}

    bool isMusic() const { return music_; }
    const std::string& name() const { return name_; }
    // The mixer channel (-1 for music and for plays on a silent facility).
    int channel() const { return channel_; }
    bool playing() const;
    void stop();
    // 1 is full volume; values above 1 are accepted and heard as 1.
    void setVolume(double volume);

  private:
    std::weak_ptr<SoundCore> core_;
    bool music_;
    int channel_;
    std::uint64_t serial_;
    std::string name_;
};
using SoundChannelRef = std::shared_ptr<SoundChannel>;

// What the facility was asked to do, for tests and for looking into a session.
struct SoundEvent {
    enum class Kind {
        Play,          // an effect started (channel -1 on a silent facility)
        Stop,          // an effect was stopped through its handle
        Volume,        // an effect's volume was changed through its handle
        Steal,         // every channel was busy: the oldest effect was cut for a new one
        Dropped,       // an effect could not start (no channel at all, or offset past its end)
        Missing,       // no file for the name
        MusicPlay,     // a music track started
        MusicStop,     // the music was stopped
        MusicVolume,   // the music's volume was changed through its handle
        MasterVolume,  // the master volume was set
        Mute,
        Unmute,
    };
    Kind kind;
    std::string name;
    int channel = -1;
    double startMs = 0;
    double volume = 1;
    int loops = 1;
    double fadeMs = 0;
};

struct SoundOptions {
    std::string folder;      // where the <Name>.wav and <Name>.ogg files are
    bool openDevice = true;  // false: a silent facility that never touches the audio device
    int mixChannels = 32;    // effects that can sound at once
    int frequency = 44100;
    std::size_t logLimit = 4096;  // the log keeps this many newest events
};

class Sound {
  public:
    // Play counts: 1 plays once, 2 twice in a row and so on; kForever repeats until stopped.
    static constexpr int kForever = -1;

    explicit Sound(SoundOptions options);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Whether sound reaches a device (false when it could not be opened).
    bool audible() const;
    // The audio driver in use ("" when silent).
    std::string driver() const;
    int mixChannels() const;

    SoundClipRef make(const std::string& className) const;
    // Whether a file exists for the class.
    bool has(const std::string& className) const;

    // Effects and voices. `startMs` skips into the sound; `count` is the number of plays in a
    // row (kForever to repeat); volume 1 is full. Returns the play's handle, or null when
    // nothing plays (no file, or the offset lies past the end).
    SoundChannelRef play(const std::string& className, double startMs = 0, double volume = 1,
                         int count = 1);
    SoundChannelRef play(const SoundClip& clip, double startMs = 0, double volume = 1,
                         int count = 1) {
        return play(clip.name(), startMs, volume, count);
    }
    // Effects sounding now.
    int playingCount() const;
    void stopAllEffects();

    // Music: one track at a time; a new one stops the one before. Returns null when the track
    // has no file.
    SoundChannelRef playMusic(const std::string& className, double startMs = 0, double volume = 1,
                              int count = kForever, double fadeInMs = 0);
    void stopMusic(double fadeOutMs = 0);
    bool musicPlaying() const;
    // The track started last and not stopped since ("" when there is none), also on a silent
    // facility and after a track with a finite count has run out.
    std::string musicName() const;

    // The master volume scales effects and music alike, also those started later. Mute sets
    // the output to silence without forgetting the master volume; the music keeps running.
    void setMasterVolume(double volume);
    double masterVolume() const;
    void mute();
    void unmute();
    bool muted() const;

    std::vector<SoundEvent> log() const;
    void clearLog();

  private:
    std::shared_ptr<SoundCore> core_;
};

}  // namespace plat
