// The game clock and the day change. The game clock is the phone's clock plus the offset to the
// game server's clock in Japanese mode, the phone's clock alone in English mode; each return to
// the foreground asks the server for its time (api/time.php), whose answer can also carry store
// changes, starts the login-bonus and event checks, counts a new day and hands the time to the
// offline bonus.

#include "online/server_clock.h"

#include <cmath>

#include "online/online_text.h"
#include "platform/platform.h"

namespace {

// A stored number that is finite, or nothing.
bool finiteNumber(const plat::Value& v, double& out) {
    if (!v.isNumber() || !std::isfinite(v.number())) return false;
    out = v.number();
    return true;
}

}  // namespace

double GameMain::getNowTime() {
    const double offset = std::isfinite(_timeDiffMSec) ? _timeDiffMSec : 0;
    return P.clock().epochMs() + (_isE ? 0 : offset);
}

services::LocalTime GameMain::getNowTimeDate() {
    return services::localTimeOf(getNowTime(), P.clock().utcOffsetMinutes());
}

void GameMain::saveResumeTime() {
    double t = getNowTime();
    // The last server time, moved onto the clock the offline bonus measures with (the callback
    // of loadTime gets the server's seconds less the first English offset too).
    double server = 0, first = 0;
    if (finiteNumber(loadLocal("lastServerTime"), server)) {
        finiteNumber(loadLocal("commonTimeDiff_sec"), first);
        const double serverMs = (server - first) * 1000;
        if (t + ServerClock::kResumeLeadMs < serverMs) t = serverMs;
    }
    saveLocal("resumeStartTime", t);
}

void GameMain::loadTime(plat::Value callBack, plat::Value resumeStartTime) {
    if (!serverClock) serverClock = std::make_shared<ServerClock>();
    const double now = P.clock().epochMs();
    double last = 0;
    const bool hadLast = finiteNumber(loadLocal("lastLoadTime"), last);
    saveLocal("lastLoadTime", now);
    // A clock set back (a negative gap) stops the call too.
    if (hadLast && !(now - last >= ServerClock::kMinGapMs)) return;

    auto call = std::make_shared<ServerClock::Call>();
    serverClock->call = call;
    GameMain* self = this;
    auto close = [self, call] {
        call->open = false;
        if (call->timer) self->RT(plat::Value(call->timer));
        call->timer = nullptr;
    };
    auto fail = plat::Value::fn([self, call, close, callBack] {
        if (!call->open) return;
        close();
        callBack(std::round(self->P.clock().epochMs() / 1000));
    });
    call->timer = plat::record();
    T(plat::Value(call->timer), plat::record({{"d", ServerClock::kTimeOutSec}, {"comp", fail}}));

    auto answer = plat::Value::fn([self, call, close, callBack, resumeStartTime](plat::Args a) {
        if (!call->open) return;
        close();
        const std::string text = a.empty() ? "" : a[0].toText();
        const std::size_t lf = text.find('\n');
        const std::string firstLine = text.substr(0, lf);
        const std::string rest = lf == std::string::npos ? "" : text.substr(lf + 1);

        // A remainder of blank lines is no push: else every return said "data received".
        if (!online::isBlank(rest)) {
            const std::string message = self->saveHotenStr(rest);
            if (!message.empty()) {
                self->showDialog1Long(message);
                self->_stageNo = self->loadLocal(self->_stageNo_key).toNumber();
                self->flushLocal();
                self->updateCoinTxt();
                self->updateDrink();
                self->updateMahouzin();
                self->SndSE("SE_cheer");
                self->saveLocal("hotenID", plat::Value(self->getDateStr3()));
            }
        }

        const double phoneSec = std::round(self->P.clock().epochMs() / 1000);
        double serverSec = std::round(plat::Value(self->Decrypt(firstLine)).toNumber());
        // Only a finite time after 1970 counts: anything else keeps the phone's seconds.
        if (!(std::isfinite(serverSec) && serverSec > 0)) {
            serverSec = phoneSec;
        } else {
            self->checkLoginBonus(serverSec);
            self->checkEventResult(serverSec);
        }
        self->saveLocal("lastServerTime", serverSec);

        double offset = serverSec - phoneSec;
        double first = 0;
        const bool hasFirst = finiteNumber(self->loadLocal("commonTimeDiff_sec"), first);
        if (self->_isE && (!hasFirst || first == 0)) {
            self->saveLocal("commonTimeDiff_sec", offset);
            first = offset;
        } else if (!hasFirst) {
            first = 0;
        }
        offset -= first;
        self->_timeDiffMSec = offset * 1000;
        self->checkRewardMovieHoten();

        self->updateDateStr();
        callBack(serverSec - first, resumeStartTime);
    });

    auto form = plat::record({{"uid", plat::Value(_uid)},
                              {"check_hoten", plat::Value("true")},
                              {"isEnd", plat::Value("true")}});
    loadTxt(_DOMAIN + "api/time.php", answer, fail, plat::Value(form));
}

void GameMain::updateDateStr() {
    const std::string day = getSimpleDate(getNowTime());
    plat::Value stored = loadLocal("nowDateStr");
    if (stored.isText() && stored.text() == day) return;
    addLocal("playDateCount");
    saveLocal("nowDateStr", plat::Value(day));
    // The day is counted before the gift is asked for: a failed request is not asked again.
    GameMain* self = this;
    loadTxt(_DOMAIN + "api/anniversary/anniversaryReward.php",
            plat::Value::fn(
                [self](plat::Args a) { self->checkDailyEvent(a.empty() ? "" : a[0].toText()); }));
}

void GameMain::checkBattleFriendLoad() {
    const std::string stamp = getSimpleDate(P.clock().epochMs(), true, true);
    plat::Value last = loadLocal("lastLoadBattleFriendHour");
    if (last.isText() && last.text() == stamp) return;
    saveLocal("lastLoadBattleFriendHour", plat::Value(stamp));
    loadBattleFriend();
}

void GameMain::loadBattleFriend() {
    GameMain* self = this;
    loadTxt(_DOMAIN + "api/friend/loadBattleFriend.php", plat::Value::fn([self](plat::Args a) {
                const std::string text = a.empty() ? "" : a[0].toText();
                // An error page is a failure, not a list of rows.
                if (self->isServerError(text)) return;
                self->saveLocal("loadBattleFriendArray",
                                plat::Value(self->getLineTabArray(self->remBOM(text))));
            }),
            plat::Null{}, plat::Null{}, true);
}
