// Sound: the runtime's facility (its log, channels, music, master volume, life without a
// device, real output through SDL's disk driver) and the game's sound operations on the booted
// game.

#include "platform/sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "harness/harness.h"

namespace {

using Kind = plat::SoundEvent::Kind;

// Folder handed to each Sound in these tests; sounds are then asked for by bare name, without
// folder or extension.
const std::string kSounds = std::string(GAME_DEFAULT_ASSET_DIR) + "/sounds";

// Sets an environment variable for the life of the object, then puts the old value back.
class EnvOverride {
  public:
    // Keeps only the pointer to the name, so the name must outlive the object, as the literals
    // used here do. The old value is copied before setenv, which may invalidate what getenv
    // returned.
    EnvOverride(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~EnvOverride() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            // A variable that was unset before is removed again rather than left empty, because
            // code that reads it can tell the two apart.
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// Returns copies in log order, so the result stays valid and unchanged while later calls add to
// the log.
std::vector<plat::SoundEvent> eventsOf(const plat::Sound& s, Kind kind) {
    std::vector<plat::SoundEvent> out;
    for (const auto& e : s.log())
        if (e.kind == kind) out.push_back(e);
    return out;
}

std::vector<std::string> playedNames(const plat::Sound& s) {
    std::vector<std::string> out;
    for (const auto& e : eventsOf(s, Kind::Play)) out.push_back(e.name);
    return out;
}

void waitMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The disk driver writes signed 16-bit stereo frames.
std::vector<std::int16_t> readDiskOutput(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // An odd trailing byte is dropped: 5 bytes give 2 samples, and the copy below then takes 4
    // bytes, never more than was read.
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// The range counts single samples, not stereo frames, and is cut at the end of the data; an empty
// range gives 0. Widening to int before abs lets -32768 become 32768, which 16 bits cannot hold.
int loudest(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int m = 0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i)
        m = std::max(m, std::abs(int{s[i]}));
    return m;
}

// ---- the facility ----

TEST(SoundFacility, APlayIsLoggedAndReachesTheOutput) {
    const std::string out = test::makeTempDir("sound") + "/out.raw";
    {
        // Both variables must be set before the Sound is built. Leaving the scope destroys in
        // reverse order, so the Sound goes first and the environment is put back after it.
        EnvOverride driver("SDL_AUDIODRIVER", "disk"), file("SDL_DISKAUDIOFILE", out);
        plat::Sound s({kSounds});
        ASSERT_TRUE(s.audible());
        ASSERT_EQ(s.driver(), "disk");
        auto ch = s.play("SE_select", 0, 0.8);
        ASSERT_TRUE(ch);
        EXPECT_TRUE(ch->playing());
        const auto plays = eventsOf(s, Kind::Play);
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_EQ(plays[0].name, "SE_select");
        EXPECT_EQ(plays[0].channel, ch->channel());
        EXPECT_DOUBLE_EQ(plays[0].volume, 0.8);
        // Real time has to pass here, since the effect is mixed by SDL and not by the harness
        // clock.
        waitMs(300);
        EXPECT_FALSE(ch->playing()) << "a 0.1 s effect has ended";
    }
    // Read only after the scope has destroyed the Sound, so nothing is still writing to the file.
    const auto samples = readDiskOutput(out);
    // A tenth of a second at 44100 Hz is 4410 frames, or 8820 samples over two channels.
    ASSERT_GT(samples.size(), 44100u / 10 * 2);
    EXPECT_GT(loudest(samples, 0, samples.size()), 2000);
}

// Both ways to silence everything leave the music running; giving the volume back makes it
// heard again, and nothing sounded before.
TEST(SoundFacility, SilencedOutputKeepsTheMusicRunning) {
    struct Case {
        const char* what;
        void (*silence)(plat::Sound&);
        void (*restore)(plat::Sound&);
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointers of Case.
    const Case cases[] = {
        {"mute", [](plat::Sound& s) { s.mute(); }, [](plat::Sound& s) { s.unmute(); }},
        {"master volume 0", [](plat::Sound& s) { s.setMasterVolume(0); },
         [](plat::Sound& s) { s.setMasterVolume(1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string out = test::makeTempDir("sound") + "/out.raw";
        {
            EnvOverride driver("SDL_AUDIODRIVER", "disk"), file("SDL_DISKAUDIOFILE", out);
            plat::Sound s({kSounds});
            ASSERT_TRUE(s.audible());
            // Silencing comes before the first play, so even the opening samples must be exactly
            // zero; the other way round a few loud ones could slip out.
            c.silence(s);
            auto music = s.playMusic("BGM_ranking");
            ASSERT_TRUE(music);
            s.play("SE_cheer");  // started after the silence: silent too
            waitMs(300);
            EXPECT_TRUE(music->playing());
            EXPECT_TRUE(s.musicPlaying());
            c.restore(s);
            waitMs(300);
        }
        const auto samples = readDiskOutput(out);
        // 4410 stereo frames make 8820 samples. The two waits total 600 ms, so asking for more
        // than four tenths, 35280 samples, leaves slack for a slow start.
        const std::size_t tenthOfASecond = 44100 / 10 * 2;
        ASSERT_GT(samples.size(), 4 * tenthOfASecond);
        // The first tenth falls within the silent 300 ms and the last tenth within the restored
        // 300 ms, so the two checks do not touch the moment of change.
        EXPECT_EQ(loudest(samples, 0, tenthOfASecond), 0);
        EXPECT_GT(loudest(samples, samples.size() - tenthOfASecond, samples.size()), 500);
    }
}

TEST(SoundFacility, OneMusicTrackAtATime) {
    EnvOverride driver("SDL_AUDIODRIVER", "dummy");
    plat::Sound s({kSounds});
    ASSERT_TRUE(s.audible());
    auto shop = s.playMusic("BGM_shop");
    auto ranking = s.playMusic("BGM_ranking", 0, 0.5, 2);
    ASSERT_TRUE(shop && ranking);
    EXPECT_FALSE(shop->playing());
    EXPECT_TRUE(ranking->playing());
    EXPECT_EQ(s.musicName(), "BGM_ranking");
    // The old handle no longer reaches the music.
    shop->stop();
    shop->setVolume(0);
    EXPECT_TRUE(ranking->playing());
    // The volume set through the replaced handle changes nothing and is not logged either.
    EXPECT_TRUE(eventsOf(s, Kind::MusicVolume).empty());

    // The whole log is compared, not one kind of event: the old track's stop must come before the
    // new track's start, and nothing else may be recorded.
    std::vector<std::pair<Kind, std::string>> music;
    for (const auto& e : s.log()) music.emplace_back(e.kind, e.name);
    const std::vector<std::pair<Kind, std::string>> expected = {{Kind::MusicPlay, "BGM_shop"},
                                                                {Kind::MusicStop, "BGM_shop"},
                                                                {Kind::MusicPlay, "BGM_ranking"}};
    EXPECT_EQ(music, expected);

    // The current handle does reach the music: stopping through it also clears the track name.
    ranking->stop();
    EXPECT_FALSE(s.musicPlaying());
    EXPECT_EQ(s.musicName(), "");
    EXPECT_FALSE(s.playMusic("BGM_nothing_like_this"));
    EXPECT_EQ(eventsOf(s, Kind::Missing).size(), 1u);
}

TEST(SoundFacility, RunningOutOfChannelsCutsTheOldestEffect) {
    EnvOverride driver("SDL_AUDIODRIVER", "dummy");
    plat::SoundOptions o{kSounds};
    // A small limit makes the arithmetic plain: ten plays on 4 channels need 10 - 4 = 6 steals,
    // leaving plays 6 to 9 sounding.
    o.mixChannels = 4;
    plat::Sound s(o);
    ASSERT_TRUE(s.audible());
    ASSERT_EQ(s.mixChannels(), 4);
    std::vector<plat::SoundChannelRef> plays;
    // The plays start back to back, well within the effect's length, so none ends by itself and
    // frees a channel.
    for (int i = 0; i < 10; ++i) plays.push_back(s.play("SE_cheer"));  // about a second long
    for (const auto& p : plays) ASSERT_TRUE(p);
    EXPECT_EQ(s.playingCount(), 4);
    EXPECT_EQ(eventsOf(s, Kind::Steal).size(), 6u);
    EXPECT_FALSE(plays[0]->playing());
    EXPECT_TRUE(plays[9]->playing());
    // A handle whose channel went to a later play leaves that play alone.
    plays[0]->stop();
    plays[0]->setVolume(0.1);
    EXPECT_EQ(s.playingCount(), 4);
    // Stopping through a handle that lost its channel logs no Stop, and the count above stays at
    // 4.
    EXPECT_TRUE(eventsOf(s, Kind::Stop).empty());
    plays[9]->stop();
    EXPECT_EQ(s.playingCount(), 3);
}

TEST(SoundFacility, OffsetsAndMissingNames) {
    EnvOverride driver("SDL_AUDIODRIVER", "dummy");
    plat::Sound s({kSounds});
    EXPECT_TRUE(s.play("SE_coin3_2", 20, 0.8));
    EXPECT_TRUE(s.play("SE_coin3_2", 20, 0.8)) << "the offset view is made once and reused";
    EXPECT_FALSE(s.play("SE_select", 60000)) << "an offset past the end plays nothing";
    EXPECT_FALSE(s.play("SE_not_a_sound"));
    // This path would lead to an existing file, yet it counts as missing: names are not treated as
    // paths.
    EXPECT_FALSE(s.play("../sounds/SE_select"));
    // The offset past the end is logged as Dropped because the sound itself exists; the unknown
    // name and the path are the two Missing entries.
    EXPECT_EQ(eventsOf(s, Kind::Dropped).size(), 1u);
    EXPECT_EQ(eventsOf(s, Kind::Missing).size(), 2u);
}

// Without a device every call still answers, names still resolve and the log still fills;
// handles outlive the facility safely.
TEST(SoundFacility, WithoutADeviceEverythingIsSilentAndHarmless) {
    struct Case {
        const char* what;
        std::string driver;
        bool openDevice;
    };
    for (const Case& c : {Case{"no such driver", "no-such-driver", true},
                          Case{"device not wanted", "dummy", false}}) {
        SCOPED_TRACE(c.what);
        EnvOverride driver("SDL_AUDIODRIVER", c.driver);
        // Declared outside the inner scope so that both handles are still held once the Sound is
        // destroyed.
        plat::SoundChannelRef effect, music;
        {
            plat::SoundOptions o{kSounds};
            o.openDevice = c.openDevice;
            plat::Sound s(o);
            EXPECT_FALSE(s.audible());
            EXPECT_EQ(s.mixChannels(), 0);
            EXPECT_TRUE(s.has("SE_select"));
            effect = s.play("SE_select", 20, 2, 3);
            music = s.playMusic("BGM_shop", 0, 1, plat::Sound::kForever, 500);
            ASSERT_TRUE(effect && music);
            EXPECT_FALSE(effect->playing());
            EXPECT_FALSE(s.musicPlaying());
            // The track name is kept although no music is sounding, so code that asks for the
            // current track gets the same answer as with a device.
            EXPECT_EQ(s.musicName(), "BGM_shop");
            s.mute();
            s.setMasterVolume(0.5);
            s.unmute();
            effect->setVolume(0.3);
            music->setVolume(0.3);
            s.stopMusic(200);
            // The name is gone at once, with no wait for the 200 passed to stopMusic.
            EXPECT_EQ(s.musicName(), "");
            EXPECT_FALSE(s.play("SE_not_a_sound"));
            // Music is logged under its own kind and the unknown name as Missing, so only the one
            // effect is listed here.
            EXPECT_EQ(playedNames(s), std::vector<std::string>{"SE_select"});
            // Only setMasterVolume(0.5) counts: mute and unmute do not log a master volume change.
            EXPECT_EQ(eventsOf(s, Kind::MasterVolume).size(), 1u);
        }
        // The Sound no longer exists at this point; calls on its handles must do nothing and
        // playing() must answer false.
        effect->stop();
        music->stop();
        EXPECT_FALSE(music->playing());
    }
}

// ---- the game's operations ----

class GameSound : public ::testing::Test {
  protected:
    // Both settings are switched on so that effects and music are let through. The log is cleared
    // last, so that events from booting and from stopping the menu music do not count in a test.
    void SetUp() override {
        game()._isSE = true;
        game()._isBGM = true;
        game().stopBGM();  // a first boot starts the menu music
        game().initSoundLadders();
        sound().clearLog();
    }
    GameMain& game() { return h.game(); }
    plat::Sound& sound() { return h.platform().sound(); }

    test::Harness h;
};

TEST_F(GameSound, RisingLaddersClimbToTheSeventhEntryAndStartOverAfterAPause) {
    for (int i = 0; i < 10; ++i) {
        game().sndSE_coin();
        h.advance(100);
    }
    // Added to the last 100 ms step this makes a gap of 400 ms before the next play. Gaps of 100
    // ms keep the ladder climbing; this one sends it back to its first entry.
    h.advance(300);
    game().sndSE_coin();
    const std::vector<std::string> expected = {
        "SE_coin3_2", "SE_coin3_3", "SE_coin3_4", "SE_coin3_5", "SE_coin3_6", "SE_coin3_7",
        "SE_coin3_8", "SE_coin3_8", "SE_coin3_8", "SE_coin3_8", "SE_coin3_2"};
    EXPECT_EQ(playedNames(sound()), expected);
    for (const auto& e : eventsOf(sound(), Kind::Play)) {
        EXPECT_DOUBLE_EQ(e.startMs, 20);
        EXPECT_DOUBLE_EQ(e.volume, 0.8);
    }
}

TEST_F(GameSound, ChainLadderNeedsTheBattleScreenUnlessForced) {
    ASSERT_TRUE(game()._p);
    // While the battle screen is hidden an unforced call neither plays nor moves the ladder, so
    // the index stays 0.
    game()._p->visible = false;
    game().sndSE_rensa();
    EXPECT_TRUE(sound().log().empty());
    EXPECT_EQ(game()._SE_rensa_index, 0);
    // The forced play takes the given volume and does move the ladder, which is why the next
    // ordinary call plays SE_rensa_3.
    game().sndSE_rensa(plat::Null{}, 0.5, true);
    game()._p->visible = true;
    game().sndSE_rensa();
    EXPECT_EQ(playedNames(sound()), (std::vector<std::string>{"SE_rensa_2", "SE_rensa_3"}));
    EXPECT_DOUBLE_EQ(eventsOf(sound(), Kind::Play)[0].volume, 0.5);
}

TEST_F(GameSound, AttackLadderTakesTurnsAndWraps) {
    ASSERT_TRUE(game()._p);
    game()._p->visible = true;
    // Nine plays over eight entries: the ninth wraps round to SE_atk1 instead of staying on the
    // last entry as the coin ladder does.
    for (int i = 0; i < 9; ++i) game().sndSE_atk();
    const std::vector<std::string> expected = {"SE_atk1", "SE_atk2", "SE_atk3",
                                               "SE_atk4", "SE_atk5", "SE_atk6",
                                               "SE_atk7", "SE_atk8", "SE_atk1"};
    EXPECT_EQ(playedNames(sound()), expected);
    game()._p->visible = false;
    game().sndSE_atk();
    EXPECT_EQ(playedNames(sound()).size(), 9u);
    // The refused call before this one used up no turn, so the forced play continues with SE_atk2
    // after SE_atk1.
    game().sndSE_atk(true);
    EXPECT_EQ(playedNames(sound()).back(), "SE_atk2");
}

TEST_F(GameSound, EffectsFollowTheirSetting) {
    auto ch = game().SndSE("SE_soubi", 0, 1.5);
    ASSERT_TRUE(ch);
    EXPECT_DOUBLE_EQ(eventsOf(sound(), Kind::Play).at(0).volume, 1.5) << "passed on unchanged";
    EXPECT_FALSE(game().SndSE(""));
    game()._isSE = false;
    EXPECT_FALSE(game().SndSE("SE_select"));
    game().SndVO("VO_syan");
    // Still only the first play: with _isSE off, SndVO is silenced as well as SndSE.
    EXPECT_EQ(playedNames(sound()).size(), 1u);
}

TEST_F(GameSound, MusicKeepsOneTrackPerId) {
    auto musicPlays = [&] {
        std::vector<std::string> out;
        for (const auto& e : eventsOf(sound(), Kind::MusicPlay)) out.push_back(e.name);
        return out;
    };
    // If an id were recorded while music is off, the later start under the same id would be taken
    // as already running and skipped.
    game()._isBGM = false;
    game().startBGM("BGM_shop", "BGM_shop");
    EXPECT_EQ(game()._nowBgm, "") << "music off records no id";
    game()._isBGM = true;
    game().startBGM("BGM_shop", "BGM_shop");
    game().startBGM("BGM_shop", "BGM_shop");
    // The second start with the same id is ignored, so the track does not begin again.
    EXPECT_EQ(musicPlays(), std::vector<std::string>{"BGM_shop"});
    EXPECT_EQ(game()._nowBgm, "BGM_shop");
    ASSERT_TRUE(game()._bgm_ch);

    // Stage tracks share one id: the running one goes on.
    game().startBGM("BGM_game2", "BGM_game");
    game().startBGM("BGM_game9", "BGM_game");
    // The id decides, not the track: BGM_game9 is asked for under the id already running, so
    // BGM_game2 plays on.
    EXPECT_EQ(sound().musicName(), "BGM_game2");

    game().stopBGM();
    EXPECT_EQ(game()._nowBgm, "");
    EXPECT_FALSE(sound().musicPlaying());
    game().startBGM("BGM_game9", "BGM_game");
    // With false the id is left in place; a start under a different id still goes through, as the
    // next call shows.
    game().stopBGM(false);
    EXPECT_EQ(game()._nowBgm, "BGM_game");
    game().startBGM("BGM_ranking");  // the class name is the id
    EXPECT_EQ(game()._nowBgm, "BGM_ranking");
    // BGM_game9 appears once, from the start after stopBGM(); the earlier request under the
    // running id left no play.
    EXPECT_EQ(musicPlays(),
              (std::vector<std::string>{"BGM_shop", "BGM_game2", "BGM_game9", "BGM_ranking"}));
}

TEST_F(GameSound, VolumeAllSilencesEverythingUntilItComesBack) {
    game().startBGM("BGM_ranking");
    game().VolumeAll(0);
    EXPECT_DOUBLE_EQ(sound().masterVolume(), 0);
    EXPECT_TRUE(game().SndSE("SE_select")) << "later effects still play, silently";
    h.advance(200);
    EXPECT_EQ(sound().musicName(), "BGM_ranking");
    // VolumeAll(0) must leave _volume untouched, since that is the value used here to bring the
    // master volume back to 1.
    game().VolumeAll(game()._volume);
    EXPECT_DOUBLE_EQ(sound().masterVolume(), 1);
}

// Every sound the game names in its code, and every step of the ladders, has a file.
TEST_F(GameSound, EverySoundTheGameNamesExists) {
    // These serve as ids passed to startBGM beside a real track name, so no sound file is expected
    // for them.
    const std::set<std::string> idsOnly = {"BGM_game", "BGM_boss"};
    const std::filesystem::path src = std::filesystem::path(GAME_DEFAULT_ASSET_DIR) / ".." / "src";
    // Every quoted "SE_...", "VO_..." or "BGM_..." of letters, digits and underscores.
    auto quotedNames = [](const std::string& text) {
        std::vector<std::string> out;
        // Each quote is tried as an opening one, closing quotes included. What follows a closing
        // quote is rejected unless it is itself a prefixed word ending at a quote, so no pairing
        // of quotes is needed.
        for (std::size_t q = text.find('"'); q != std::string::npos; q = text.find('"', q + 1)) {
            std::size_t end = q + 1;
            // The cast matters because isalnum is undefined for negative values, which bytes of
            // non-ASCII text can be where char is signed.
            while (end < text.size() &&
                   (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
                ++end;
            const std::string word = text.substr(q + 1, end - q - 1);
            // The word must run right up to a closing quote, so text with spaces is passed over. A
            // bare prefix such as "SE_" is too: its size 3 is not greater than the underscore's
            // position 2 plus 1.
            if (end < text.size() && text[end] == '"' &&
                (word.rfind("SE_", 0) == 0 || word.rfind("VO_", 0) == 0 ||
                 word.rfind("BGM_", 0) == 0) &&
                word.size() > word.find('_') + 1)
                out.push_back(word);
        }
        return out;
    };
    std::set<std::string> named;
    for (const char* folder :
         {"app", "ui", "services", "catalogue", "battle", "progress", "online"}) {
        // The folder iterator would throw on a folder that is not there, so such a folder is
        // skipped.
        if (!std::filesystem::exists(src / folder)) continue;
        for (const auto& f : std::filesystem::recursive_directory_iterator(src / folder)) {
            if (!f.is_regular_file()) continue;
            std::ifstream in(f.path());
            const std::string text((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
            for (const auto& n : quotedNames(text))
                if (!idsOnly.count(n)) named.insert(n);
        }
    }
    // Without this floor a scan that found no files would pass, since the loop below would have
    // nothing to check.
    EXPECT_GE(named.size(), 26u) << "the scan found the ladders at least";
    for (const auto& n : named) EXPECT_TRUE(sound().has(n)) << n;
    // The ladders are checked from their live entries too, so a step counts even if its full name
    // is not quoted in the sources.
    for (const auto& ladder : {game()._SE_coins, game()._SE_rensas, game()._SE_atks}) {
        for (const auto& v : ladder->items) EXPECT_TRUE(sound().has(v.text())) << v.text();
    }
}

}  // namespace
