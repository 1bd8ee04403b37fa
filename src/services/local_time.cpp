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
    // Years 0 to 9999 only: a time from outside or from the store beyond them is no date the
    // game can show (and past 2^63 ms no integer can hold it).
    constexpr double kFirstMs = -62167219200000.0;  // 0000-01-01T00:00:00Z
    constexpr double kEndMs = 253402300800000.0;    // 10000-01-01T00:00:00Z
    if (!(epochMs >= kFirstMs && epochMs < kEndMs)) {
        LocalTime invalid;
        invalid.valid = false;
        return invalid;
    }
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
