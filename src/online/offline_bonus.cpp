// The offline bonus: the current stage's base reward for every ten minutes away, for at most
// three days, paid at each return that fetched the time; "item_resume" pays it twice, and a
// rewarded video doubles it once more.

#include <cmath>

#include "app/GameMain.h"
#include "platform/platform.h"

namespace {
// 4320 minutes, so at most 432 times the base reward.
constexpr double kMaxMinutes = 60 * 24 * 3;
}  // namespace

// Rounds halves up: a base reward of 7 and 25 minutes make 17.5, which pays 18.
double GameMain::getResumeBonusValue(double minutes) {
    if (minutes > kMaxMinutes) minutes = kMaxMinutes;
    const double value = std::floor(getNowEnemyGold() * (minutes / 10) + 0.5);
    // Not a number (no time to measure) pays nothing, as a negative time away does.
    return value > 0 ? value : 0;
}

void GameMain::getResumeBonus(double serverSec, double resumeStartTime0) {
    // The server's time comes in seconds, while the start time is in milliseconds.
    const double now = serverSec * 1000;
    // A start time of 0 means none was passed, and the stored one is used.
    const double start =
        resumeStartTime0 != 0 ? resumeStartTime0 : loadLocal("resumeStartTime").toNumber();
    const double minutes = (now - start) / 60000;
    // Set before the bonus is worked out, because the base reward is that of the current stage.
    _stageNo = loadLocal(_stageNo_key).toNumber();
    const double bonus = std::ceil(getResumeBonusValue(minutes));
    _lastResumeBonuse = bonus;
    // Written as a negated test so that a time that is not a number also stops here. Under a
    // minute away, or with a bonus below 1, saveResumeTime is not called and nothing is paid.
    if (!(bonus >= 1 && minutes >= 1)) return;
    saveResumeTime();

    GameMain* self = this;
    // The exp is added at once, before the animation, so the payment does not wait for the text to
    // be shown.
    auto pay = [self, bonus](bool isDouble) {
        self->addLocal("exp", bonus);
        self->T(plat::Value(plat::record()),
                plat::record({{"d", 1},
                              {"comp", plat::Value::fn([self, bonus, isDouble] {
                                   const std::string title =
                                       self->_isE ? "Resume BONUS"
                                                  : "ぽむりん復帰ボーナスをもらってね！";
                                   self->animeTxtY(
                                       "<font size='30' color='#FFFFFF'>" + title +
                                           "\n<font color='#FFFF00'>+" + plat::numberToText(bonus) +
                                           "exp" + (isDouble ? "\nDouble!" : "") + "</font></font>",
                                       self->W2, self->H2 - 100, 0xFF0000, 4, -380, false, 2);
                                   self->updateExpTxt();
                                   // With "item_resume" this timer is set twice. The first run of
                                   // the offer clears _lastResumeBonuse, so the second finds
                                   // nothing to offer.
                                   self->P.loop().setTimeout(
                                       [self] { self->showDialogResumeBonusex2(); }, 2000);
                               })}}));
    };
    pay(false);
    // The second payment is the same amount again: a bonus of 300 comes to 600.
    if (loadLocal("item_resume").isSet())
        T(plat::Value(plat::record()),
          plat::record({{"d", 1.5}, {"comp", plat::Value::fn([pay] { pay(true); })}}));
}

void GameMain::showDialogResumeBonusex2() {
    if (!(_lastResumeBonuse >= 1)) return;
    // The copy is kept for the callbacks because the member is cleared next, which makes each
    // bonus good for one offer only.
    const double bonus = _lastResumeBonuse;
    _lastResumeBonuse = 0;
    const std::string amount =
        "<font color='#FFFF00'>+" + plat::numberToText(bonus) + (_isE ? "coin" : "点") + "</font>";
    const std::string msg =
        _isE ? "Resume BONUS<font color='#FFFF00'>" + amount + "</font>\nDouble the video?"
             : "復帰ボーナス<font color='#FFFF00'>" + amount + "</font>\n動画でさらに2倍にする？";
    GameMain* self = this;
    // Pays again what the return has already paid: for a bonus of 300, another 300, or 600 with
    // "item_resume", which then makes 1200 in all.
    auto success = plat::Value::fn([self, bonus] {
        self->endLoader();
        const bool hasItem = self->loadLocal("item_resume").isSet();
        self->addLocal("exp", bonus);
        if (hasItem) self->addLocal("exp", bonus);
        const std::string notice = "<font color='#FFFF00'>+" + plat::numberToText(bonus) +
                                   "exp x2" + (hasItem ? "x2" : "") + "</font>";
        self->showDialog1((self->_isE ? "The resume bonus has doubled!\n"
                                      : "復帰ボーナスがさらに2倍になりました！\n") +
                          notice);
        self->updateExpTxt();
    });
    // The loader is closed here as in success, before the notice opens.
    auto failure = plat::Value::fn([self] {
        self->endLoader();
        // The offer ends here: closing the notice pays nothing.
        auto noVideo = plat::Value::fn([] {});
        self->showDialog1(self->_isE ? "Movie is not found.." : "動画が見つかりませんでした。。",
                          noVideo, noVideo);
    });
    auto ok = plat::Value::fn([self, success, failure] {
        // Off mobile no video is asked for, and success runs as the comp callback of T.
        if (self->_isMobile) {
            self->showRewardVideoAdMob(success, failure);
            self->showMovieLoader(30, 0);
        } else {
            self->T(plat::Value(plat::record()), plat::record({{"d", 1}, {"comp", success}}));
        }
    });
    // Declining has no callback: the bonus already paid stays, and the offer is not made again for
    // it.
    showDialog2(msg, ok, plat::Null{}, true, "",
                _isE ? "NoVideo" : "<font size='22'>動画は見ない<size>");
}
