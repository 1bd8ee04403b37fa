// Date and time texts, and the day and hour keys kept in the store.

#include "app/GameMain.h"
#include "platform/platform.h"
#include "services/local_time.h"

namespace {

std::string whole(double n) {
    return plat::numberToText(n);
}

// The year's text from its third character on: 24 for 2024.
std::string twoDigitYear(int year) {
    std::string y = std::to_string(year);
    // substr(2) throws on a one-character text, so a short year such as 7 gives an empty text
    // instead.
    return y.size() > 2 ? y.substr(2) : std::string();
}

services::LocalTime now(plat::Platform& p) {
    return services::localTimeOf(p.clock().epochMs(), p.clock().utcOffsetMinutes());
}

}  // namespace

// Each text argument follows its own number: with "/", "/" and "", 5 March 2024 gives 24/03/05.
std::string GameMain::getDateStr(const std::string& afterYear, const std::string& afterMonth,
                                 const std::string& afterDay) const {
    const auto t = now(P);
    return twoDigitYear(t.year) + afterYear + addZero(t.month, 2) + afterMonth + addZero(t.day, 2) +
           afterDay;
}

std::string GameMain::getDateYMD() const {
    // getDateStr drops the century, so it is put back here: 24/03/05 becomes 2024/03/05.
    return "20" + (_isE ? getDateStr("/", "/", "") : getDateStr("年", "月", "日"));
}

std::string GameMain::getHourStr() const {
    return getDateStr() + _SPACE + whole(now(P).hour);
}

std::string GameMain::getDateStr3(bool /*flag1*/, bool /*flag2*/) const {
    static const char* const english[] = {"Sun", "Mon", "Tue", "Wed", "Thr", "Fri", "Sat"};
    static const char* const japanese[] = {"日", "月", "火", "水", "木", "金", "土"};
    const auto t = now(P);
    // weekday counts from 0 for Sunday, so both name tables must start there.
    return whole(t.month) + _SLASH + whole(t.day) + " (" + (_isE ? english : japanese)[t.weekday] +
           ") " + whole(t.hour) + _COLON + whole(t.minute) + _SPACE + whole(t.second);
}

std::string GameMain::getSimpleDate(double epochMs, bool withHour, bool withoutMinutes) const {
    // A time that localTimeOf turns down, such as NaN, shows as the date 1 January 1970.
    const auto t = services::localTimeOf(epochMs, P.clock().utcOffsetMinutes());
    std::string out = twoDigitYear(t.year) + _SLASH + whole(t.month) + _SLASH + whole(t.day);
    if (withHour) {
        out += _SPACE + whole(t.hour);
        if (!withoutMinutes) out += _COLON + whole(t.minute);
    }
    return out;
}

std::string GameMain::getTimeToDate(double ms) const {
    const double days = std::trunc(ms / 3600000 / 24);
    double hours = std::trunc(ms / 3600000);
    double minutes = std::trunc(ms / 60000);
    double seconds = std::trunc(ms / 1000);
    // The larger units must already be reduced when the next one is cut. For 93784000 ms the
    // totals are 1, 26, 1563 and 93784; they become 1 day, 2 hours, 1563 - 1440 - 120 = 3 minutes
    // and 4 seconds.
    hours -= days * 24;
    minutes -= days * 24 * 60 + hours * 60;
    seconds -= days * 24 * 60 * 60 + hours * 3600 + minutes * 60;
    // Zero units are dropped only from the left: 3600000 ms gives 1, 0 and 0, not 1 alone.
    if (days != 0)
        return whole(days) + _COLON + whole(hours) + _COLON + whole(minutes) + _COLON +
               whole(seconds);
    if (hours != 0) return whole(hours) + _COLON + whole(minutes) + _COLON + whole(seconds);
    if (minutes != 0) return whole(minutes) + _COLON + whole(seconds);
    return whole(seconds);
}
