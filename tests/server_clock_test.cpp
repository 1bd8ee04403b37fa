// The game clock and the day change against the loopback server: what each time answer does
// to the clock, the store and the callback, the 10-second rule, the day's gift request,
// the leaving time, and the hourly battle-friend list.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "harness/dialog_probe.h"
#include "harness/game_on_server.h"
#include "platform/sound.h"
#include "service.h"

namespace {

using test::timesPlayed;

using plat::Value;
using test::GameOnServer;
using test::GameSetup;
using testsupport::Answer;

GameSetup inLanguage(const std::string& language) {
    GameSetup setup;
    setup.harness.language = language;
    return setup;
}

// Each call of the loadTime callback: its arguments as numbers.
struct Calls {
    // One entry per call. The inner length matters: an answer in time gives two arguments, a
    // failure or a time-out gives one.
    std::vector<std::vector<double>> seen;
    Value fn() {
        // The callback keeps a pointer to this object, so a Calls must outlive the request it is
        // handed to.
        return Value::fn([this](plat::Args a) {
            std::vector<double> args;
            for (const auto& v : a) args.push_back(v.toNumber());
            seen.push_back(args);
        });
    }
};

double phoneSec(GameOnServer& game) {
    // Whole seconds, so 1500 ms gives 2. Checks against this value allow a second either way for
    // the rounding and for the time the request takes.
    return std::round(game.P().clock().epochMs() / 1000);
}

// One kind of answer and what it must leave behind. The three offsets are kept apart because
// English mode takes its first offset off: with a server 90 s ahead, the stored server time is 90
// ahead while the callback's time and the game clock are 0 ahead.
struct TimeCase {
    std::string name;
    std::string language;
    // The answer, given the phone's seconds now and the game (for its scramble).
    std::function<Answer(double phone, GameMain& g)> answer;
    bool inTime;           // the callback gets two arguments
    double serverAhead;    // expected server seconds minus the phone's (when in time)
    double callbackAhead;  // expected first argument minus the phone's seconds
    double clockAhead;     // expected getNowTime() minus the phone's clock, seconds
    bool pushApplied;      // "gem" became 5 from the push line
};

TEST(ServerClock, EachKindOfTimeAnswer) {
    // Gives a function and not an answer, since the scramble needs a running game and that game's
    // phone time. The rest follows the scrambled text unscrambled, so it begins with a newline to
    // form lines of its own.
    auto scrambled = [](double ahead, std::string rest = "") {
        return [ahead, rest](double phone, GameMain& g) {
            return testsupport::text(g.Encrypt(Value(phone + ahead)) + rest);
        };
    };
    auto plain = [](std::string body, int status = 200) {
        return [body, status](double, GameMain&) { return testsupport::text(body, status); };
    };
    // The rows with an unreadable first line, "Infinity" and zero are answers in time without a
    // usable time: the callback still gets two arguments, and the phone's own time stands in with
    // 0 ahead. Status 500 is the one row that counts as a failure.
    std::vector<TimeCase> cases = {
        {"japanese ahead 90 s", "ja-JP", scrambled(90), true, 90, 90, 90, false},
        {"english first offset", "en-US", scrambled(90), true, 90, 0, 0, false},
        {"one line", "ja-JP", scrambled(0), true, 0, 0, 0, false},
        {"empty remainder", "ja-JP", scrambled(0, "\n"), true, 0, 0, 0, false},
        {"blank remainder", "ja-JP", scrambled(0, "\n \r\n\t\n"), true, 0, 0, 0, false},
        {"push lines", "ja-JP", scrambled(30, "\ngem=5\nhoten_info=Hi\n"), true, 30, 30, 30, true},
        {"unreadable first line, push still applied", "ja-JP", plain("@@@\ngem=5"), true, 0, 0, 0,
         true},
        {"Infinity", "ja-JP",
         [](double, GameMain& g) { return testsupport::text(g.Encrypt(Value("Infinity"))); }, true,
         0, 0, 0, false},
        {"zero", "ja-JP",
         [](double, GameMain& g) { return testsupport::text(g.Encrypt(Value(0))); }, true, 0, 0, 0,
         false},
        {"500", "ja-JP", plain("<h1>Internal Server Error</h1>", 500), false, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game per row, because the first offset, the stored times and the push effects
        // would otherwise carry over into the next row.
        GameOnServer game(inLanguage(c.language));
        GameMain& g = game.g();
        // Starts at 1, so that a 5 at the end can only come from the push line.
        g.saveLocal("gem", Value(1));
        const double phone = phoneSec(game);
        game.server.on("api/time.php", c.answer(phone, g));
        Calls calls;
        // Compared as a difference, so a cheer played during the boot does not count.
        const int cheersBefore = timesPlayed(game.P(), "SE_cheer");
        g.loadTime(calls.fn(), Value(1234));
        ASSERT_TRUE(game.pumpUntil([&] { return !calls.seen.empty(); }, 8000));
        // Gives a second, unwanted call of the callback two frames in which to show itself.
        game.h->frames(2);
        ASSERT_EQ(calls.seen.size(), 1u);
        const auto& args = calls.seen[0];
        auto request = game.server.last("api/time.php");
        ASSERT_TRUE(request);
        EXPECT_EQ(request->formValue("uid"), g._uid);
        EXPECT_EQ(request->formValue("check_hoten"), "true");
        EXPECT_EQ(request->formValue("isEnd"), "true");
        // A failure hands over the phone's seconds alone and stores no server time. The clock and
        // push checks below are for answers in time, hence the continue.
        if (!c.inTime) {
            ASSERT_EQ(args.size(), 1u);
            EXPECT_NEAR(args[0], phoneSec(game), 1);
            EXPECT_FALSE(g.loadLocal("lastServerTime").isSet());
            continue;
        }
        ASSERT_EQ(args.size(), 2u);
        EXPECT_NEAR(args[0] - phone, c.callbackAhead, 1);
        EXPECT_EQ(args[1], 1234);
        EXPECT_NEAR(g.loadLocal("lastServerTime").toNumber() - phone, c.serverAhead, 1);
        // Both clocks are in milliseconds, while the table and the stored server time are in
        // seconds.
        const double ahead = (g.getNowTime() - game.P().clock().epochMs()) / 1000;
        EXPECT_TRUE(std::isfinite(ahead));
        EXPECT_NEAR(ahead, c.clockAhead, 1);
        // The first offset is stored in English mode only; after a Japanese answer the key must
        // still be missing.
        if (c.language == "en-US")
            EXPECT_NEAR(g.loadLocal("commonTimeDiff_sec").toNumber(), 90, 1);
        else
            EXPECT_FALSE(g.loadLocal("commonTimeDiff_sec").isSet());
        // These four go together. The row with the unreadable first line shows that "gem=5" is
        // enough for the sound, the stored id and the dialog, without a "hoten_info" line.
        EXPECT_EQ(g.loadLocal("gem").toNumber(), c.pushApplied ? 5 : 1);
        EXPECT_EQ(timesPlayed(game.P(), "SE_cheer") - cheersBefore, c.pushApplied ? 1 : 0);
        EXPECT_EQ(g.loadLocal("hotenID").isSet(), c.pushApplied);
        EXPECT_EQ(g.dialog != nullptr, c.pushApplied);
    }
}

TEST(ServerClock, TheEnglishFirstOffsetIsKeptAndLaterAnswersShiftByIt) {
    GameOnServer game(inLanguage("en-US"));
    GameMain& g = game.g();
    // A stored first offset that is not a finite number counts as missing.
    g.saveLocal("commonTimeDiff_sec", Value(NAN));
    Calls calls;
    // The first answer is 90 s ahead and becomes the offset, so the callback gets the phone's
    // time. The second is 150 s ahead and the offset stays 90, so the callback gets 150 - 90 = 60
    // s ahead.
    for (double ahead : {90.0, 150.0}) {
        const double phone = phoneSec(game);
        game.server.on("api/time.php", testsupport::text(g.Encrypt(Value(phone + ahead))));
        const std::size_t before = calls.seen.size();
        g.loadTime(calls.fn());
        ASSERT_TRUE(game.pumpUntil([&] { return calls.seen.size() > before; }));
        EXPECT_NEAR(calls.seen.back()[0] - phone, ahead - 90, 1);
        EXPECT_NEAR(g.loadLocal("commonTimeDiff_sec").toNumber(), 90, 1);
        // The 60 s of the second answer reach the callback and not the game clock, which stays
        // equal to the phone's.
        EXPECT_EQ(g.getNowTime(), game.P().clock().epochMs());
        // Past the 10-second rule; without this step the second loadTime would send nothing and
        // the wait would run out.
        game.P().virtualClock()->advance(11000);
    }
}

TEST(ServerClock, TheGameClockIsNeverNaN) {
    GameOnServer game;
    GameMain& g = game.g();
    // Written straight into the field, so getNowTime itself has to cope with it. An offset that is
    // not finite counts as none.
    g._timeDiffMSec = NAN;
    EXPECT_EQ(g.getNowTime(), game.P().clock().epochMs());
    g._timeDiffMSec = INFINITY;
    EXPECT_EQ(g.getNowTime(), game.P().clock().epochMs());
    // Japanese mode with a stored first offset that is text: no offset is taken off.
    g.saveLocal("commonTimeDiff_sec", Value("soon"));
    game.setServerAheadMs(30000);
    bool done = false;
    g.loadTime(Value::fn([&](plat::Args) { done = true; }));
    ASSERT_TRUE(game.pumpUntil([&] { return done; }));
    EXPECT_NEAR((g.getNowTime() - game.P().clock().epochMs()) / 1000, 30, 1);
}

TEST(ServerClock, AFailureOrALateAnswerCountsFromThePhonesClockAndIsDroppedWhole) {
    {
        GameOnServer game;
        // Stopped before the call, so this half covers a refused connection; the second half
        // covers an answer that comes too late.
        game.server.stop();  // refused
        Calls calls;
        game.g().loadTime(calls.fn());
        ASSERT_TRUE(game.pumpUntil([&] { return !calls.seen.empty(); }, 8000));
        EXPECT_EQ(calls.seen[0].size(), 1u);
        EXPECT_FALSE(game.g().loadLocal("lastServerTime").isSet());
    }
    GameOnServer game;
    GameMain& g = game.g();
    auto gate = std::make_shared<testsupport::Gate>();
    // The answer carries a time 500 s ahead and a push line, so any part of it that was still
    // applied would show in one of the checks below.
    game.server.on("api/time.php", testsupport::heldBack(
                                       g.Encrypt(Value(phoneSec(game) + 500)) + "\ngem=77", gate));
    Calls calls;
    g.loadTime(calls.fn());
    // The time-out runs on the game clock: 5 s of frames.
    ASSERT_TRUE(game.pumpUntil([&] { return !calls.seen.empty(); }, 10000));
    ASSERT_EQ(calls.seen[0].size(), 1u);
    gate->open();
    // The condition is never true, so the pump runs to its limit and the late answer has time to
    // arrive.
    game.pumpUntil([] { return false; }, 300);
    EXPECT_EQ(calls.seen.size(), 1u);
    EXPECT_FALSE(g.loadLocal("gem").toNumber() == 77);
    EXPECT_FALSE(g.loadLocal("lastServerTime").isSet());
    EXPECT_EQ(g.getNowTime(), game.P().clock().epochMs());
}

TEST(ServerClock, TheTenSecondRuleAndAClockSetBack) {
    GameOnServer game;
    GameMain& g = game.g();
    auto* clock = game.P().virtualClock();
    Calls calls;
    // Counted at the server, because a call that is held back by the rule gives no callback to
    // wait for.
    auto fetches = [&] { return game.server.count("api/time.php"); };
    g.loadTime(calls.fn());
    ASSERT_TRUE(game.pumpUntil([&] { return calls.seen.size() == 1; }));
    // The clock first runs on by advanceMs and is then set by shiftMs, so the third step lands 20
    // - 3600 = -3580 s from the call before it.
    struct Step {
        const char* what;
        double advanceMs, shiftMs;
        bool fetches;
    };
    // The rule counts from the last call, not from the last fetch: the second step is 19 s after
    // the first fetch but 10 s after the call in between, and 10 s is enough. Setting the clock
    // back fetches nothing, yet that call records the earlier time. That is why 10 s more are
    // enough in the last step, instead of an hour.
    for (Step s : {Step{"9 s on", 9000, 0, false}, Step{"10 s after that call", 10000, 0, true},
                   Step{"clock back an hour", 20000, -3600000, false},
                   Step{"10 s on from there", 10000, 0, true}}) {
        SCOPED_TRACE(s.what);
        clock->advance(s.advanceMs);
        clock->shiftWallClock(s.shiftMs);
        const std::size_t before = fetches(), callsBefore = calls.seen.size();
        // Read before the call, since pumping frames afterwards may move the clock.
        const double atCall = clock->epochMs();
        g.loadTime(calls.fn());
        // Every call records itself, whether it fetches or not.
        EXPECT_EQ(g.loadLocal("lastLoadTime").toNumber(), atCall);
        if (s.fetches) {
            ASSERT_TRUE(game.pumpUntil([&] { return calls.seen.size() > callsBefore; }));
            EXPECT_EQ(fetches(), before + 1);
        } else {
            game.quietFor(100);
            EXPECT_EQ(fetches(), before);
            EXPECT_EQ(calls.seen.size(), callsBefore);
        }
    }
    // A stored time that is not a number counts as missing: the time is fetched again.
    g.saveLocal("lastLoadTime", Value("soon"));
    const std::size_t before = fetches();
    g.loadTime(calls.fn());
    ASSERT_TRUE(game.pumpUntil([&] { return fetches() == before + 1; }));
}

TEST(ServerClock, ANewGameDayIsCountedOnceAndAsksForItsGiftOnce) {
    GameOnServer game;
    GameMain& g = game.g();
    auto* clock = game.P().virtualClock();
    Calls calls;
    // Each round steps past the 10-second rule, or no answer would come. The quiet time at the end
    // lets a gift request, which the callback does not wait for, reach the server before it is
    // counted.
    auto fetch = [&] {
        const std::size_t before = calls.seen.size();
        clock->advance(11000);
        g.loadTime(calls.fn());
        ASSERT_TRUE(game.pumpUntil([&] { return calls.seen.size() > before; }));
        game.quietFor(50);
    };
    // Taken before the first fetch, so the test depends on the growth of the count and not on what
    // the boot left in it.
    const double count0 = g.loadNumLocal("playDateCount");
    fetch();
    EXPECT_EQ(g.loadLocal("nowDateStr").toText(), g.getSimpleDate(g.getNowTime()));
    EXPECT_EQ(game.server.count("api/anniversary/anniversaryReward.php"), 1u);
    const double count1 = g.loadLocal("playDateCount").toNumber();
    EXPECT_EQ(count1, count0 + 1);
    fetch();  // the same day
    EXPECT_EQ(game.server.count("api/anniversary/anniversaryReward.php"), 1u);
    // Away three days: one day more, one request more.
    clock->shiftWallClock(3 * 24 * 3600 * 1000.0);
    fetch();
    EXPECT_EQ(g.loadLocal("playDateCount").toNumber(), count1 + 1);
    auto gift = game.server.requestsTo("api/anniversary/anniversaryReward.php");
    // Two in total: one from the first day and one for the three days away together.
    ASSERT_EQ(gift.size(), 2u);
    EXPECT_EQ(gift[1].method, "GET");
    EXPECT_TRUE(gift[1].queryValue("isEnglish"));
}

TEST(ServerClock, TheLeavingTimeFollowsALastServerTimeFarAhead) {
    GameOnServer game(inLanguage("en-US"));
    GameMain& g = game.g();
    const double now = g.getNowTime();
    struct Case {
        double aheadMin, first;  // "lastServerTime" ahead of the game clock; stored first offset
        bool takesServer;
    };
    // The server's lead is taken after the first offset is off: 70 minutes less 3600 s leaves 10,
    // so the phone's clock is stored; 90 less 60 leaves 30, so the server's time is. The rows
    // place the limit between 10 and 30 minutes and no closer.
    for (Case c : {Case{30, 0, true}, Case{10, 0, false}, Case{30, 0.001, true},
                   // An hour-behind phone: the server time less the first offset is the clock.
                   Case{60 + 10, 3600, false}, Case{60 + 30, 3600, true}}) {
        g.saveLocal("lastServerTime", Value(std::round(now / 1000) + c.aheadMin * 60));
        // A 0 stores nothing, so such rows must stay ahead of those that store an offset, which
        // would remain for the rows after them.
        if (c.first) g.saveLocal("commonTimeDiff_sec", Value(c.first));
        g.saveResumeTime();
        // In milliseconds, while "lastServerTime" and the first offset are in seconds; hence the
        // factor 1000 in the expected value.
        const double stored = g.loadLocal("resumeStartTime").toNumber();
        if (c.takesServer)
            EXPECT_NEAR(stored, (std::round(now / 1000) + c.aheadMin * 60 - c.first) * 1000, 1000)
                << c.aheadMin;
        else
            EXPECT_NEAR(stored, g.getNowTime(), 100) << c.aheadMin;
    }
}

TEST(ServerClock, BattleFriendsLoadOncePerHourAndAFailureChangesNothing) {
    GameOnServer game;
    GameMain& g = game.g();
    game.server.on("api/friend/loadBattleFriend.php",
                   testsupport::text("u1\tAlice\n\n  \nu2\tBob\textra\n"));
    g.checkBattleFriendLoad();
    ASSERT_TRUE(game.pumpUntil([&] { return g.loadLocal("loadBattleFriendArray").isSet(); }));
    auto rows = g.loadLocal("loadBattleFriendArray").list();
    // The empty line and the line of spaces give no row, which leaves Alice and Bob. Bob's third
    // cell does no harm.
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ(rows->at(1).list()->at(1).toText(), "Bob");
    // The stamp for the hour is made from the phone's clock, not from getNowTime.
    EXPECT_EQ(g.loadLocal("lastLoadBattleFriendHour").toText(),
              g.getSimpleDate(game.P().clock().epochMs(), true, true));
    g.checkBattleFriendLoad();  // the same hour
    game.quietFor(100);
    EXPECT_EQ(game.server.count("api/friend/loadBattleFriend.php"), 1u);
    // The next hour: a failure or an error page leaves the rows.
    for (auto answer : {testsupport::text("", 500),
                        testsupport::htmlPage("<h1>Service Temporarily Unavailable</h1>")}) {
        // A new hour for each answer; within the old one no request would go out and the wait
        // below would fail.
        game.P().virtualClock()->shiftWallClock(3600 * 1000.0);
        game.server.on("api/friend/loadBattleFriend.php", answer);
        const std::size_t before = game.server.count("api/friend/loadBattleFriend.php");
        g.checkBattleFriendLoad();
        ASSERT_TRUE(game.pumpUntil(
            [&] { return game.server.count("api/friend/loadBattleFriend.php") == before + 1; }));
        // The server counts a request before the game has handled its answer, so this wait must
        // come before the rows are checked.
        game.quietFor(50);
        EXPECT_EQ(g.loadLocal("loadBattleFriendArray").list()->size(), 2u);
    }
    // Two returns within the hour: one send.
    game.P().virtualClock()->shiftWallClock(3600 * 1000.0);
    // Empties the server's record, so the count at the end covers the two returns alone.
    game.server.clearRecord();
    for (int i = 0; i < 2; ++i) {
        game.P().device().fireDeactivate();
        game.P().device().fireActivate();
        game.pumpUntil([] { return false; }, 400);  // past the 3-s delay in game frames
        game.h->frames(200);
        game.quietFor(50);
    }
    EXPECT_EQ(game.server.count("api/friend/loadBattleFriend.php"), 1u);
}

}  // namespace
