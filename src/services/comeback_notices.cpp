// The come-back notifications: most tell how much experience the auto fire has earned while
// the player was away, every fourth how far the collection has come.

#include <array>

#include "app/GameMain.h"
#include "platform/notify.h"
#include "platform/platform.h"
#include "progress/ZukanData.h"

namespace {
// Hours after leaving; the first becomes 2 minutes on a developer's phone.
constexpr std::array<double, 15> kDelayHours = {10.0 / 60, 1,   3,   8,   12,  24,   48,  72,
                                                120,       168, 336, 480, 720, 1440, 2400};
}  // namespace

void GameMain::initNotifications() {
    P.notifications().requestPermission();
}

plat::ListRef GameMain::updateLoginBonusArray() {
    const bool developer = isMyPhone();
    const std::string percent = getZukanPer();
    const std::string owned = std::to_string(getGetCharaCount());
    const std::string all = std::to_string(ZukanData::_allCharaCount);
    const std::string doubled = loadLocal("item_resume").isSet() ? "x2" : "";

    _loginBonusArray = plat::list();
    for (std::size_t i = 0; i < kDelayHours.size(); ++i) {
        const double hours = i == 0 && developer ? 2.0 / 60 : kDelayHours[i];
        const bool collection = (i + 1) % 4 == 0;
        std::string msg;
        if (collection) {
            msg = _isEnglish
                      ? "Now your collection is " + percent + " percent (" + owned + "/" + all + ")"
                      : "現在のぽむりん図鑑" + percent + "％ (" + owned + "/" + all + ")";
        } else {
            // Just under the delay, so the figure never promises more than has been earned.
            const std::string value = addComma(getResumeBonusValue(hours * 60 - 0.1), !_isE);
            msg = _isEnglish ? "Your auto tap earned " + value + doubled + "Exp!"
                             : "ぽむりんが" + value + doubled + "EXP稼ぎました！";
        }
        _loginBonusArray->push(
            Value(plat::record({{"notice_msg", Value(msg)}, {"time", Value(hours * 3600)}})));
    }
    return _loginBonusArray;
}

void GameMain::initLocalNotification() {
    plat::ListRef notices = updateLoginBonusArray();
    plat::Notifications& service = P.notifications();
    if (!service.registered()) return;
    service.cancelAll();
    // The leaving time (milliseconds since 1970) that the come-back notices count from.
    const double nowMs = P.clock().epochMs();
    saveLocal("logoutTime", nowMs);
    const double nowSec = nowMs / 1000.0;
    if (!loadLocal("isNotice").isSet()) return;
    for (std::size_t i = 0; i < notices->size(); ++i) {
        Value notice = notices->at(i);
        plat::ScheduledNotice n;
        n.id = static_cast<int>(i + 1);
        n.fireAtEpochSec = nowSec + notice["time"].toNumber();
        n.title = _TITLE;
        n.body = notice["notice_msg"].toText();
        n.message = n.body;
        service.schedule(n);
    }
}

void GameMain::removeAllLocalNotification(Value) {
    if (P.notifications().registered()) P.notifications().cancelAll();
}
