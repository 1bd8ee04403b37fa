// Number, date and text utilities of the game object, in both languages.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>

#include "harness/harness.h"
#include "services/local_time.h"

namespace {

using plat::record;
using plat::Value;

// The harness is told not to boot, so a test can call the utilities as soon as this returns. Keep
// the pointer alive for as long as a reference from game() is in use.
std::unique_ptr<test::Harness> startIn(const std::string& language) {
    test::HarnessOptions o;
    o.boot = false;
    o.language = language;
    return std::make_unique<test::Harness>(o);
}

// Moves the device clock to a moment given in milliseconds since 1970 UTC.
void setClock(test::Harness& h, double epochMs, int utcOffsetMinutes = 540) {
    auto* clock = h.platform().virtualClock();
    // The shift is relative, so the current time is subtracted first; that lets one test set the
    // clock twice, as the move from May 2024 to January 2025 does.
    clock->shiftWallClock(epochMs - clock->epochMs());
    clock->setUtcOffsetMinutes(utcOffsetMinutes);
}

constexpr double Thursday9May2024At140507Jst = 1715231107000;  // 05:05:07 UTC
// 22:00 UTC on 1 January plus 540 minutes is 07:00 on 2 January, so a text built from the UTC day
// would show the wrong date.
constexpr double Thursday2Jan2025At0700Jst = 1735768800000;

TEST(AddComma, BothLanguagesAndBothFlags) {
    struct Row {
        double n;
        const char* commas;
        const char* units;  // Japanese with the units flag
    };
    // Units split the digits into groups of four, and a group of zeros is written out in full:
    // 100000000 gives 1億0000万0000. 京 is the largest unit here, so the digits above it stay in one
    // leading group: 1e21 / 1e16 is 100000, hence 100000京. Signs and fractions stay outside the
    // grouping.
    const Row rows[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {1234, "1,234", "1234"},
        {12345, "12,345", "1万2345"},
        {10000, "10,000", "1万0000"},
        {1000000, "1,000,000", "100万0000"},
        {123456789, "123,456,789", "1億2345万6789"},
        {100000000, "100,000,000", "1億0000万0000"},
        {1234.5, "1,234.5", "1234.5"},
        {12345.67, "12,345.67", "1万2345.67"},
        {-123, "-123", "-123"},
        {-1234, "-1,234", "-1234"},
        {-123456, "-123,456", "-12万3456"},
        {1234567890123456.0, "1,234,567,890,123,456", "1234兆5678億9012万3456"},
        // Beyond 2^53 and 1e21: the shortest digits, in plain digits, never an exponent.
        {12345678901234567890.0, "12,345,678,901,234,567,000", "1234京5678兆9012億3456万7000"},
        {1e21, "1,000,000,000,000,000,000,000", "100000京0000兆0000億0000万0000"},
        {1.5e25, "15,000,000,000,000,000,000,000,000", "1500000000京0000兆0000億0000万0000"},
        {0.0000001, "0.0000001", "0.0000001"},
        {NAN, "NaN", "NaN"},
    };
    {
        // The inner block ends the Japanese harness before the English one below is built.
        auto h = startIn("ja-JP");
        ASSERT_FALSE(h->game()._isE);
        for (const Row& r : rows) {
            EXPECT_EQ(h->game().addComma(r.n, true), r.units) << r.commas;
            EXPECT_EQ(h->game().addComma(r.n, false), r.commas);
            // Leaving the flag out must act like false, in Japanese too.
            EXPECT_EQ(h->game().addComma(r.n), r.commas);
        }
    }
    auto h = startIn("en-US");
    ASSERT_TRUE(h->game()._isE);
    for (const Row& r : rows) {
        // English shows commas even when the units flag is given.
        EXPECT_EQ(h->game().addComma(r.n, true), r.commas);
        EXPECT_EQ(h->game().addComma(r.n, !h->game()._isE), r.commas);
    }
}

// The width is a minimum for the digits before the decimal point: 5 in six places gains five
// zeros, while 123 in two places comes back whole.
TEST(AddZero, PadsButNeverCuts) {
    auto h = startIn("ja-JP");
    const GameMain& g = h->game();
    EXPECT_EQ(g.addZero(7, 2), "07");
    EXPECT_EQ(g.addZero(0, 2), "00");
    EXPECT_EQ(g.addZero(12, 2), "12");
    EXPECT_EQ(g.addZero(123, 2), "123");
    EXPECT_EQ(g.addZero(5, 6), "000005");
    EXPECT_EQ(g.addZero(7.5, 3), "007.5");  // counted by the whole part
}

TEST(Dates, TextsAndKeysInBothLanguages) {
    struct Expect {
        const char* language;
        const char* ymd;
        const char* dateStr3;
    };
    // Minutes and seconds are not padded in dateStr3: 14:05:07 reads "14:5 7", with a blank before
    // the seconds.
    for (const Expect& e : {Expect{"ja-JP", "2024年05月09日", "5/9 (木) 14:5 7"},
                            Expect{"en-US", "2024/05/09", "5/9 (Thr) 14:5 7"}}) {
        SCOPED_TRACE(e.language);
        auto h = startIn(e.language);
        const GameMain& g = h->game();
        setClock(*h, Thursday9May2024At140507Jst);
        EXPECT_EQ(g.getDateStr(), "240509");
        // The first two texts separate year, month and day; the third is put after the day.
        EXPECT_EQ(g.getDateStr("/", "/", "!"), "24/05/09!");
        EXPECT_EQ(g.getDateYMD(), e.ymd);
        EXPECT_EQ(g.getHourStr(), "240509 14");
        EXPECT_EQ(g.getDateStr3(false, false), e.dateStr3);
        const double now = h->platform().clock().epochMs();
        EXPECT_EQ(g.getSimpleDate(now), "24/5/9");
        // The last flag cuts the time to the hour; without it the minutes follow, unpadded.
        EXPECT_EQ(g.getSimpleDate(now, true, true), "24/5/9 14");
        EXPECT_EQ(g.getSimpleDate(now, true), "24/5/9 14:5");

        setClock(*h, Thursday2Jan2025At0700Jst);
        // The date part is padded to six digits but the hour is not, so 07:00 gives "7".
        EXPECT_EQ(g.getHourStr(), "250102 7");
        EXPECT_EQ(g.getSimpleDate(h->platform().clock().epochMs()), "25/1/2");
    }
}

TEST(Dates, DayKeysFollowTheDevicesLocalClock) {
    auto h = startIn("ja-JP");
    const GameMain& g = h->game();
    // 05:05 UTC is still 8 May six hours west of UTC, and already 9 May in Japan.
    setClock(*h, Thursday9May2024At140507Jst, -360);
    EXPECT_EQ(g.getSimpleDate(h->platform().clock().epochMs()), "24/5/8");
    EXPECT_EQ(g.getDateStr3(), "5/8 (水) 23:5 7");
    // The moment is the same as before, so only the offset can account for the change of day.
    setClock(*h, Thursday9May2024At140507Jst, 540);
    EXPECT_EQ(g.getSimpleDate(h->platform().clock().epochMs()), "24/5/9");
}

TEST(LocalTime, CalendarEdges) {
    struct Case {
        double epochMs;
        // Months and days count from 1, and weekdays from Monday as 1: 1 January 1970 was a
        // Thursday, so 4.
        int offset, year, month, day, weekday, hour;
    };
    // One millisecond before 1970 has to round down to 23h on 31 December, not towards zero. The
    // last row is 16:00 UTC on 31 December 2024; nine hours more make it 1h on New Year's Day.
    const Case cases[] = {
        {0, 0, 1970, 1, 1, 4, 0},
        {-1, 0, 1969, 12, 31, 3, 23},
        {951782400000, 0, 2000, 2, 29, 2, 0},  // leap day of a century year
        {4107542400000, 0, 2100, 3, 1, 1, 0},  // 2100 is no leap year
        {1735660800000, 540, 2025, 1, 1, 3, 1},
    };
    for (const Case& c : cases) {
        auto t = services::localTimeOf(c.epochMs, c.offset);
        EXPECT_EQ(t.year, c.year) << c.epochMs;
        EXPECT_EQ(t.month, c.month) << c.epochMs;
        EXPECT_EQ(t.day, c.day) << c.epochMs;
        EXPECT_EQ(t.weekday, c.weekday) << c.epochMs;
        EXPECT_EQ(t.hour, c.hour) << c.epochMs;
    }
}

TEST(LocalTime, TimesOutsideTheYears0To9999AreInvalid) {
    // 253402300800000 is the first millisecond of year 10000 and -62167219200001 the last one
    // before year 0. With 540 minutes added the latter would fall in year 0, yet it must be
    // refused, so the range applies to the moment before the offset.
    const double invalid[] = {9223372036854775808.0,
                              1e300,
                              -1e300,
                              253402300800000.0,
                              -62167219200001.0,
                              std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    for (double ms : invalid) {
        auto t = services::localTimeOf(ms, 540);
        EXPECT_FALSE(t.valid) << ms;
        // A refused time still has readable fields, with the year at 1970, so a caller needs valid
        // to tell it from a real date in that year.
        EXPECT_EQ(t.year, 1970) << ms;
    }
    auto last = services::localTimeOf(253402300799999.0, 0);
    EXPECT_TRUE(last.valid);
    EXPECT_EQ(last.year, 9999);
    EXPECT_EQ(last.month, 12);
    EXPECT_EQ(last.day, 31);
    auto first = services::localTimeOf(-62167219200000.0, 0);
    EXPECT_TRUE(first.valid);
    EXPECT_EQ(first.year, 0);
    EXPECT_EQ(first.month, 1);
}

TEST(CountDowns, TimeToDate) {
    auto h = startIn("ja-JP");
    // Milliseconds are cut, not rounded, and leading units that are zero are left out while later
    // ones stay: 59999 gives "59", 86400000 gives "1:0:0:0". 90061000 is 86400 + 3600 + 60 + 1
    // seconds, one of each unit.
    const std::pair<double, const char*> cases[] = {
        {999, "0"},
        {59999, "59"},
        {60000, "1:0"},
        {3723000, "1:2:3"},
        {10799999, "2:59:59"},
        {86400000, "1:0:0:0"},
        {90061000, "1:1:1:1"},
        {0, "0"},
    };
    for (auto [ms, text] : cases) EXPECT_EQ(h->game().getTimeToDate(ms), text) << ms;
}

TEST(TextCleaning, TrimRemovalAndNames) {
    auto h = startIn("ja-JP");
    const GameMain& g = h->game();
    EXPECT_EQ(g.trim(" \r\n ok go \n"), "ok go");
    // Only blanks, carriage returns and line feeds are trimmed; a tab or an ideographic space at
    // the ends stays, unlike in RemBlank below.
    EXPECT_EQ(g.trim("\tok\t"), "\tok\t");
    EXPECT_EQ(g.trim("\u3000ok"), "\u3000ok");
    EXPECT_EQ(g.trim(" \n "), "");
    EXPECT_EQ(g.RemStr("a-b_c-d", {"-", "_"}), "abcd");
    // Matches do not overlap and the result is not searched again: one "aa" goes and the last "a"
    // remains.
    EXPECT_EQ(g.RemStr("aaa", {"aa"}), "a");
    EXPECT_EQ(g.RemStr("keep", {""}), "keep");
    EXPECT_EQ(g.RemBlank(" ぽ\tむ\r\nり\u3000ん "), "ぽむりん");
    // Angle brackets and the colon turn into their full-width forms, the line feed and tab at the
    // end are dropped, and the inner blank stays.
    EXPECT_EQ(g.getValidName("a<b>:c d\n\t"), "a＜b＞：c d");
    EXPECT_EQ(g.getValidName("<<>>"), "＜＜＞＞");
}

TEST(ListPicks, SearchAndRandomPicks) {
    auto h = startIn("ja-JP");
    GameMain& g = h->game();
    auto rows = plat::list({record({{"date", "5/9"}, {"n", 1}}), record({{"date", 3}, {"n", 2}}),
                            record({{"date", "3"}, {"n", 3}})});
    // The second and third rows both match, and the earlier one in the list wins.
    EXPECT_EQ(g.getArrayData(rows, "date", "3").get("n").number(), 2);  // 3 == "3"
    EXPECT_EQ(g.getArrayData(rows, "date", "5/9").get("n").number(), 1);
    EXPECT_TRUE(g.getArrayData(rows, "date", "x").isNull());
    EXPECT_TRUE(g.getArrayData(nullptr, "date", "x").isNull());

    auto one = plat::list({"only"});
    for (int i = 0; i < 20; ++i) EXPECT_EQ(g.RadArray(one).text(), "only");
    EXPECT_TRUE(g.RadArray(plat::list()).isNull());
    EXPECT_TRUE(g.RadArray(nullptr).isNull());
    for (int i = 0; i < 200; ++i) {
        // The first bound can be drawn and the second cannot, whichever is larger: 2 to 5 excludes
        // 5, and 5 to 2 excludes 2.
        double up = g.Rad3(2, 5), down = g.Rad3(5, 2);
        EXPECT_TRUE(up >= 2 && up < 5);
        EXPECT_TRUE(down <= 5 && down > 2);
    }
}

TEST(ListPicks, ShuffleIsUniformAndInPlace) {
    auto h = startIn("ja-JP");
    GameMain& g = h->game();
    std::map<std::string, int> orders;
    // Three items have six orders, so each is expected 10000 times, give or take 500. The spread
    // of a fair shuffle is about 91, so chance hardly ever fails this, while swapping each place
    // with any of the three would give some orders about 11111.
    constexpr int Rounds = 60000;
    for (int i = 0; i < Rounds; ++i) {
        auto l = plat::list({"a", "b", "c"});
        EXPECT_EQ(g.Shuffle(l), l);
        orders[l->at(0).text() + l->at(1).text() + l->at(2).text()]++;
    }
    ASSERT_EQ(orders.size(), 6u);
    for (auto& [order, count] : orders) EXPECT_NEAR(count, Rounds / 6, Rounds / 6 * 0.05) << order;
    auto empty = plat::list();
    EXPECT_EQ(g.Shuffle(empty)->size(), 0u);
}

}  // namespace
