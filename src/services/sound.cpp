// Sound effects, voices, music and the sound ladders of the game.

#include "app/GameMain.h"
#include "platform/platform.h"

namespace {

// The entry of a ladder at `index`, or "" past its end.
std::string ladderEntry(const plat::ListRef& ladder, std::int32_t index) {
    // The "" returned for a missing ladder, a negative index or a non-text entry makes SndSE play
    // nothing.
    if (!ladder || index < 0) return "";
    const plat::Value v = ladder->at(static_cast<std::size_t>(index));
    return v.isText() ? v.text() : "";
}

}  // namespace

std::shared_ptr<plat::SoundChannel> GameMain::SndSE(const std::string& sound, double startMs,
                                                    double volume, int loops) {
    // Callers that use the channel must expect nullptr, both with effects off and for an empty
    // name.
    if (!_isSE || sound.empty()) return nullptr;
    return P.sound().play(sound, startMs, volume, loops);
}

void GameMain::SndVO(const std::string& sound) {
    SndSE(sound);
}

void GameMain::startBGM(const std::string& sound, const std::string& id, double startMs,
                        double volume, int loops) {
    if (!_isBGM) return;
    // The id, when given, stands for the track in _nowBgm. A repeated request with the same key
    // leaves the running music alone instead of restarting it.
    const std::string& key = id.empty() ? sound : id;
    if (_nowBgm == key) return;
    _nowBgm = key;
    // The false keeps the key stored just above; forgetting it here would make the next identical
    // request restart the track.
    stopBGM(false);
    _bgm_ch = P.sound().playMusic(sound, startMs, volume, loops);
}

void GameMain::stopBGM(bool forget) {
    if (_bgm_ch) _bgm_ch->stop();
    if (forget) _nowBgm.clear();
}

void GameMain::VolumeAll(double volume) {
    P.sound().setMasterVolume(volume);
}

void GameMain::initSoundLadders() {
    _SE_coins = plat::list({"SE_coin3_1", "SE_coin3_2", "SE_coin3_3", "SE_coin3_4", "SE_coin3_5",
                            "SE_coin3_6", "SE_coin3_7", "SE_coin3_8", "SE_coin3_9", "SE_coin3_10"});
    _SE_rensas = plat::list({"SE_rensa_1", "SE_rensa_2", "SE_rensa_3", "SE_rensa_4", "SE_rensa_5",
                             "SE_rensa_6", "SE_rensa_7", "SE_rensa_8"});
    _SE_atks = plat::list(
        {"SE_atk1", "SE_atk2", "SE_atk3", "SE_atk4", "SE_atk5", "SE_atk6", "SE_atk7", "SE_atk8"});
    _SE_coin_index = _SE_rensa_index = _SE_atk_index = 0;
}

void GameMain::climbSoundLadder(const plat::ListRef& ladder, std::int32_t& index, double volume) {
    if (!ladder) return;
    // The reset timer is a tween on the ladder itself, so a quick next step cancels it.
    RT(plat::Value(ladder));
    // The step comes before the sound: from 0 the first call plays entry 1, the next entry 2, and
    // from 7 on the same entry repeats until the reset puts the index back to 0.
    if (index < 7) ++index;
    SndSE(ladderEntry(ladder, index), 20, volume);
    // The slot points at an index inside this object, so the delayed reset must first check that
    // the object still exists.
    std::weak_ptr<plat::Object> alive = weak_from_this();
    std::int32_t* slot = &index;
    T(plat::Value(ladder), plat::record({{"d", 0.3}, {"st", plat::Value::fn([alive, slot] {
                                                          if (!alive.expired()) *slot = 0;
                                                      })}}));
}

void GameMain::sndSE_coin(const plat::Value&) {
    climbSoundLadder(_SE_coins, _SE_coin_index, 0.8);
}

void GameMain::sndSE_rensa(const plat::Value&, double vol, bool isForce) {
    // Without isForce the sound needs _p to exist and be visible.
    if (!isForce && !(_p && _p->visible)) return;
    climbSoundLadder(_SE_rensas, _SE_rensa_index, vol);
}

void GameMain::sndSE_atk(bool isForce) {
    if (!isForce && !(_isGameHD && _p && _p->visible)) return;
    // This ladder has no reset timer. It plays entry 0 first and wraps after entry 7, when the
    // stored index has become 8.
    if (_SE_atk_index > 7) _SE_atk_index = 0;
    SndSE(ladderEntry(_SE_atks, _SE_atk_index), 20, 0.8);
    ++_SE_atk_index;
}
