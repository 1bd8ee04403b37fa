#include "services/local_time.h"

#include <cmath>
#include <cstdint>

namespace services {

namespace {

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

LocalTime localTimeOf(double epochMs, int utcOffsetMinutes) {
    if (!std::isfinite(epochMs)) epochMs = 0;
    const auto ms = static_cast<std::int64_t>(std::floor(epochMs)) +
                    static_cast<std::int64_t>(utcOffsetMinutes) * 60000;
    const std::int64_t days = floorDiv(ms, 86400000);
    const std::int64_t inDay = ms - days * 86400000;

    LocalTime t;
    t.hour = static_cast<int>(inDay / 3600000);
    t.minute = static_cast<int>(inDay / 60000 % 60);
    t.second = static_cast<int>(inDay / 1000 % 60);
    t.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1 January 1970 was a Thursday

    // Days since 1970 to the proleptic Gregorian calendar, in eras of 400 years.
    const std::int64_t z = days + 719468;
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
    return t;
}

}  // namespace services
