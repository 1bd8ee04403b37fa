// Stages: the boss stages, the stage caption, counter and gauge, the between-stages banner, the
// boss warning and count-down, retire mode and the re-match, and the battle music.

#include <cmath>

#include "battle/battle.h"

namespace {

using plat::record;
using plat::Value;

// The stored stage, or 1 when it is not a finite number.
double storedStage(const GameMain& g) {
    const double stage = g.loadLocal(GameMain::_stageNo_key).toNumber();
    // isBoss does not use this fallback: it reads the raw value and answers false when that is not
    // finite.
    return std::isfinite(stage) ? stage : 1;
}

// A whole remainder from 0 to n - 1, also for negative numbers.
int mod(double value, int n) {
    // fmod keeps the sign of its first operand: -1 with n = 6 gives -1, which becomes 5.
    const double r = std::fmod(std::floor(value), n);
    return static_cast<int>(r < 0 ? r + n : r);
}

}  // namespace

// k looks ahead or back from the stored stage: at stage 5, isBoss(1) is true. While isRetire is
// set the answer is false, which also keeps the boss background and boss music away.
bool GameMain::isBoss(double k) {
    if (loadLocal("isRetire").isSet()) return false;
    const double stage = loadLocal(_stageNo_key).toNumber() + k;
    return std::isfinite(stage) && std::fmod(stage, 6) == 0;
}

void GameMain::updateStageTxt() {
    if (!battle || !_p) return;
    Battle& b = *battle;
    for (const char* name : {"coin_txt", "exp_txt", "StageTxtMc", "limit_txt", "Line"})
        if (auto part = battle::part(_p, name)) part->brightness = 0;

    const bool isRetire = loadLocal("isRetire").isSet();
    const double stage = storedStage(*this);
    auto limit = battle::part<plat::TextField>(_p, "limit_txt");
    if (b.btnRetire) {
        b.btnRetire->visible = isBoss() || isRetire;
        setLang(b.btnRetire);
        // Frames 3 and 4 are the re-match face. onBtnRetire decides by the frame what a press
        // does, so the frame has to match the mode.
        if (isRetire) b.btnRetire->gotoAndStop(_isE ? 4 : 3);
        if (limit) limit->visible = !b.btnRetire->visible;
    }
    setLang(b.btnHeal);

    // The gauge counts in fives, full at 5, 10, 15...
    const int fifth = mod(stage, 5);
    if (auto gauge = battle::part(_p, "GaugeStage.Body"))
        T(Value(plat::ObjectRef(gauge)), record({{"sx", fifth == 0 ? 1.0 : fifth / 5.0}}));
    if (auto bg = battle::part<plat::MovieClip>(_p, "Bg"))
        bg->gotoAndStop(isBoss() ? (_isE ? 3 : 2) : 1);

    // The counter runs in sixes, apart from the gauge: stage 8 reads 2/6 and stage 12 reads BOSS!.
    const int sixth = mod(stage, 6);
    if (limit)
        limit->setHtmlText(sixth == 0 ? std::string("<font size='20' color='#000000'>BOSS!</font>")
                                      : std::to_string(sixth) + "/6");
    if (auto label = battle::part<plat::TextField>(_p, "StageTxtMc.stage_txt")) {
        std::string text = (_isE ? "Stage" : "ぽむりん") + Value(stage).toText();
        if (isRetire) text = (_isE ? "WaitingRetry@" : "ボス再戦待ち＠") + text;
        label->setHtmlText(escapeHtml(text));
    }
}

void GameMain::showStageInterval(double offset) {
    auto banner = battle::part<plat::MovieClip>(_p, "IntervalTxtMc");
    if (!banner) return;
    if (isBoss() || loadLocal("isRetire").isSet()) {
        banner->visible = false;
        return;
    }
    banner->visible = true;
    // English uses the frames six further on: stage 8 with offset 0 gives 2 + 1 = 3, or 9 in
    // English. A negative offset still lands in range because mod never returns a negative.
    banner->gotoAndStop(mod(storedStage(*this) + offset, 6) + 1 + (_isE ? 6 : 0));
    RT(Value(plat::ObjectRef(banner)));
    banner->scaleX = banner->scaleY = 0;
    GameMain* self = this;
    std::weak_ptr<plat::MovieClip> weak = banner;
    const Value target{plat::ObjectRef(banner)};
    // Both steps are queued at once and rely on their delays: the banner grows from 1 s to 1.4 s,
    // stands, and shrinks from 2.6 s to 3 s. Changing the first timing means checking the second.
    T(target,
      record(
          {{"d", 1}, {"t", 0.4}, {"s", 0.8}, {"tr", "easeOutBack"}, {"st", Value::fn([self, weak] {
                                                                         if (auto b = weak.lock())
                                                                             self->HD(b);
                                                                     })}}));
    T(target, record({{"d", 2.6}, {"t", 0.4}, {"s", 0}, {"tr", "easeNone"}}));
}

void GameMain::startWarning(Value callBack) {
    // One warning at a time: a second call while one runs would bring two bosses.
    if (!battle || battle->warningOn) return;
    GameMain* self = this;
    // The count-down begins only once the warning is over, so the warning takes nothing off a
    // fresh time limit. The caller's step comes last, when enemy and count-down are set up.
    showWarning(1, Value::fn([self, callBack] {
                    self->callBack_enemyStart();
                    self->startBossCountDown();
                    callBack();
                }));
}

// Without a panel the end step runs at once, so the boss still comes. Otherwise it is stored in
// battle for endWarning, whichever way the warning ends. A direct call during a warning would
// replace the stored step; startWarning checks for that, this method does not.
void GameMain::showWarning(int frame, Value callBack) {
    auto panel = battle::part<plat::MovieClip>(_p, "Warning");
    if (!battle || !panel) {
        callBack();
        return;
    }
    Battle& b = *battle;
    _isWarning = true;
    if (auto name = battle::part<plat::TextField>(_p, "enemyName_txt")) name->setText("????");
    if (_p->visible) stopBGM();

    RT(Value(plat::ObjectRef(panel)));
    panel->gotoAndStop(frame);
    panel->alpha = 0;
    panel->visible = true;
    setLang(battle::part(panel, "Body"));

    b.warningOn = true;
    b.warningEnd = callBack;
    b.warningPresses = 0;
    // The skip: from stage 11 on, the third press on the battle screen ends the warning.
    if (!b.pressHookBound) {
        // The listener is added once and stays, so outside a warning it relies on the warningOn
        // test to ignore presses.
        b.pressHookBound = true;
        GameMain* self = this;
        _p->addEventListener(plat::events::MouseDown, [self](plat::Event&) {
            Battle& b = *self->battle;
            if (!b.warningOn || !(self->_stageNo > 10)) return;
            if (++b.warningPresses >= 3) self->endWarning();
        });
    }

    // Four blinks: to 1, 0, 1, 0, each after 0.1 s over 0.7 s.
    GameMain* self = this;
    std::weak_ptr<plat::MovieClip> weak = panel;
    auto step = std::make_shared<std::function<void(int)>>();
    // A strong pointer captured in the function's own body would form a cycle and never be freed.
    // Instead each completion step holds a strong copy, which carries the chain to the next blink.
    std::weak_ptr<std::function<void(int)>> weakStep = step;
    *step = [self, weak, weakStep](int k) {
        auto p = weak.lock();
        auto next = weakStep.lock();
        if (!p || !next) return;
        self->T(Value(plat::ObjectRef(p)), record({{"d", 0.1},
                                                   {"t", 0.7},
                                                   {"a", k % 2 == 0 ? 1 : 0},
                                                   {"tr", "easeNone"},
                                                   {"st", Value::fn([self, weak, k] {
                                                        if (auto p = weak.lock()) self->HD(p);
                                                        if (k == 0) self->SndVO("VO_warning");
                                                    })},
                                                   {"comp", Value::fn([self, next, k] {
                                                        if (k < 3)
                                                            (*next)(k + 1);
                                                        else
                                                            self->endWarning();
                                                    })}}));
    };
    // The panel's tweens keep the steps alive until the last one ends.
    panel->set("blinkSteps", Value::fn([step] { (void)step; }));
    (*step)(0);
}

// The last blink, the third press and startRetire all end here; startRetire passes false so that
// no boss appears. The warningOn test turns a second call into nothing, so the end step runs at
// most once per warning.
void GameMain::endWarning(bool runEndStep) {
    if (!battle || !battle->warningOn) return;
    Battle& b = *battle;
    b.warningOn = false;
    _isWarning = false;
    if (auto panel = battle::part<plat::MovieClip>(_p, "Warning")) {
        panel->visible = false;
        RT(Value(plat::ObjectRef(panel)));
        panel->erase("blinkSteps");
    }
    // Copied out and cleared before the call, since the end step may itself start a warning and
    // store a new step, which clearing afterwards would wipe.
    Value end = b.warningEnd;
    b.warningEnd = Value();
    b.warningPresses = 0;
    if (runEndStep) end();
}

// A stored 0 means that no start time is kept. Values that are neither number nor text become NaN
// and are refused too. On false, start is left untouched.
bool GameMain::loadBossStartTime(double& start) const {
    const plat::Value stored = loadLocal("bossStartTime");
    const double t = stored.isNumber() || stored.isText() ? stored.toNumber() : NAN;
    if (!std::isfinite(t) || t == 0) return false;
    start = t;
    return true;
}

// The start time is stored, so a count-down begun again goes on from the first start: with a limit
// of 30 s and a start 20 s ago, 10 s are left. A limit of 0, or one that is not finite, selects
// the default.
void GameMain::startBossCountDown(double limit) {
    if (!battle || !_p) return;
    Battle& b = *battle;
    stopBossCountDown();
    _boss_sec = limit != 0 && std::isfinite(limit)
                    ? limit
                    : _BOSS_SEC + (loadLocal("item_efz").isSet() ? 15 : 0);
    double start = 0;
    if (!loadBossStartTime(start)) start = getNowTime();
    saveLocal("bossStartTime", start);
    b.bossStart = start;
    b.timedOut = false;
    // No real count is -1, so the first update writes the field.
    b.secondsShown = -1;
    b.countDownOn = true;

    _bossCountMc = addTxt(_p,
                          std::string("<font color='#CCCCCC' size='28'>") +
                              (_isE ? "Limit" : "あと") + "<font color='#FFFF00'>" +
                              Value(_boss_sec).toText() + "</font>" + _SEC + "</font>",
                          0, -356);
    if (b.enemy) HD(b.enemy);

    if (getNowTime() - start > _boss_sec * 1000) {
        startTimeOut();
        return;
    }
    GameMain* self = this;
    // Both the clock test and the end of the animation can report the time-out; timedOut lets just
    // the first through. After stopBossCountDown, countDownOn is false and a late call does
    // nothing.
    auto timeOutOnce = [self] {
        Battle& b = *self->battle;
        if (b.timedOut || !b.countDownOn) return;
        b.timedOut = true;
        self->startTimeOut();
    };
    T(Value(_startBossCountDownAnime),
      record({{"t", _boss_sec},
              {"up", Value::fn([self, timeOutOnce] {
                   Battle& b = *self->battle;
                   // The clock decides, because the animation spans the full limit even when part
                   // of it was used up before. With 12.3 s passed of 30, the 17.7 left are cut to
                   // 17.
                   const double passed = self->getNowTime() - b.bossStart;
                   if (passed > self->_boss_sec * 1000) {
                       timeOutOnce();
                       return;
                   }
                   const int left = static_cast<int>(std::trunc(self->_boss_sec - passed / 1000));
                   if (left != b.secondsShown) self->showBossCount(left);
               })},
              {"comp", Value::fn(timeOutOnce)}}));
}

void GameMain::showBossCount(int seconds) {
    if (!battle || !_bossCountMc) return;
    battle->secondsShown = seconds;
    auto field = std::dynamic_pointer_cast<plat::TextField>(_bossCountMc->getChildByName("_txt"));
    if (!field) return;
    field->setHtmlText(_bossCount_str + std::to_string(seconds) + "</font>" + _SEC + "</font>");
    // The width changes with the digits, so the field is centred again after each new text.
    field->x = -field->width() / 2;
    field->y = -field->height() / 2;
}

// bossStartTime stays stored, so a later startBossCountDown goes on with the same start.
void GameMain::stopBossCountDown() {
    RT(Value(_startBossCountDownAnime));
    if (_bossCountMc) RMT(_bossCountMc);
    _bossCountMc = nullptr;
    if (battle) battle->countDownOn = false;
}

void GameMain::updateBossSec(double sec) {
    // Only a running count-down can be lengthened.
    if (!battle || !battle->countDownOn) return;
    // The start does not move: 30 s lengthened by 10 with 12 s passed leaves 28 s.
    startBossCountDown(_boss_sec + sec);
}

void GameMain::startTimeOut() {
    startRetire();
}

void GameMain::startRetire() {
    if (!battle || !battle->enemy) return;
    Battle& b = *battle;
    // With 0 stored, the re-match begins with a full limit. isRetire must be stored before
    // updateStageTxt, which reads it to choose the caption and the button's face.
    saveLocal("bossStartTime", 0);
    saveLocal("isRetire", true);
    stopBGM();
    SndSE("SE_cancel");
    SndVO("VO_pomrin_gameover");

    // Nothing of the boss road goes on in retire mode: no next enemy pending, no warning.
    stopNextEnemy();
    endWarning(false);

    _isEnemyDead = true;
    stopBossCountDown();
    b.enemy->scaleX = b.enemy->scaleY = 0;
    b.enemy->y = b.enemy->get("dy").toNumber() - 50;

    resetEnemy();
    updateStageTxt();
    resetEnemyHp();
    if (b.btnRetire) b.btnRetire->gotoAndStop(_isE ? 4 : 3);

    // The long explanation comes back until retireCount is set, which the dialog's callbacks see
    // to; after that a passing caption is enough.
    if (!loadLocal("retireCount").isSet()) {
        const std::string msg = _isE ? "You can not defeat enemy in time.\nWhen you are "
                                       "ready,\nPlz tap \"BOSS remach\" Button."
                                     : "時間内にぽむりんを解決できませんでした。。\nレベルをあげた"
                                       "ら右上の\nBOSS再戦ボタンを押してね！";
        GameMain* self = this;
        const Value counted = Value::fn([self] { self->addLocal("retireCount"); });
        showDialog1("<font size='22'>" + msg + "</font>", counted, counted);
    } else {
        const std::string msg = _isE ? "Timeout!\nYou can retry upper right button.\nIf you become "
                                       "a little more strongly"
                                     : "時間切れ！ボスに逃げられてしまった。。\nパワーアップしたら"
                                       "右上ボタンから再戦してね★";
        animeTxtY("<font size='21' color='#FFFFFF'>" + msg + "</font>", W2, H2 - 100, 0x000000, 4,
                  -100, false);
    }
    showTweetBonusDialog();
}

// One button with two jobs: on frame 1 or 2 a press gives up the boss, on the others it starts the
// re-match.
void GameMain::onBtnRetire() {
    if (!battle || !battle->btnRetire || !battle->enemy) return;
    Battle& b = *battle;
    b.btnRetire->visible = false;
    const int frame = b.btnRetire->currentFrame();
    if (frame == 1 || frame == 2) {
        startRetire();
        return;
    }
    // The re-match.
    stopBGM();
    stopBossCountDown();
    stopNextEnemy();
    _isEnemyDead = true;
    // Stored before updateStageTxt runs, which reads isRetire both directly and through isBoss.
    saveLocal("isRetire", false);
    b.enemy->scaleX = b.enemy->scaleY = 0;
    b.enemy->y = b.enemy->get("dy").toNumber() - 50;
    resetEnemyHp();
    for (const DisplayRef& bar : {b.gaugeMask, b.gaugeMask2})
        if (bar) T(Value(plat::ObjectRef(bar)), record({{"d", 1}, {"t", 0.7}, {"sx", 1}}));
    updateStageTxt();
    // updateStageTxt shows the button again on a boss stage. It is hidden once more so that it
    // cannot be pressed during the warning, whose end step brings it back.
    b.btnRetire->visible = false;
    GameMain* self = this;
    startWarning(Value::fn([self] {
        if (self->battle->btnRetire) self->battle->btnRetire->visible = true;
    }));
}

void GameMain::startGameBGM() {
    if (auto naming = root2 ? root2->getChildByName("NameSetting") : nullptr;
        naming && naming->visible)
        return;
    const double stage = storedStage(*this);
    if (isBoss()) {
        // Boss stages are multiples of 6, so the two tracks alternate: 6 and 18 get BGM_boss8, 12
        // and 24 get BGM_boss1.
        startBGM(mod(stage, 12) == 0 ? "BGM_boss1" : "BGM_boss8", "BGM_boss");
        return;
    }
    static const char* const tracks[] = {"BGM_game2", "BGM_game9", "BGM_game11", "BGM_game12",
                                         "BGM_game13"};
    // Stage 5 takes index 0 and stage 7 index 2, BGM_game11. In retire mode isBoss is false, so a
    // boss stage waiting for its re-match gets one of these too.
    startBGM(tracks[mod(stage, 5)], "BGM_game");
}
