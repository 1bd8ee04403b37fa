#pragma once
// The calendar fields of a moment on the device's local clock.

namespace services {

struct LocalTime {
    int year = 1970;
    int month = 1;    // 1..12
    int day = 1;      // 1..31
    int weekday = 4;  // 0 Sunday .. 6 Saturday
    int hour = 0, minute = 0, second = 0;
    // False for a time that is not finite or lies outside the years 0-9999: the fields then
    // hold 1 January 1970, 00:00.
    bool valid = true;
};

// `epochMs` milliseconds since 1970 UTC, seen `utcOffsetMinutes` east of UTC.
LocalTime localTimeOf(double epochMs, int utcOffsetMinutes);

}  // namespace services
