// The ranking send against the loopback server: the history row and high score, today's
// progress, the send limit with its one deferred send, the missed score, retries, the
// background flush, the moved-phone flag, and what the game server keeps of a send.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "harness/game_on_server.h"
#include "harness/harness.h"
#include "platform/http.h"
#include "platform/loop.h"
#include "platform/platform.h"
#include "server/GameServer.h"
#include "service.h"

namespace {

using plat::Value;
using test::GameOnServer;

constexpr const char* kSave = "api/ranking/saveRanking.php";

// A booted game whose record is empty, so a small score such as 3 is already a new high. Three
// kinds of time are kept apart: setLocalTime shifts the wall clock that decides the hour, wait
// moves the app clock that drives limits and retries, and net spends real time on the loopback
// network.
struct SendGame {
    SendGame() {
        g().saveLocal("highScore", 0);
        g().saveLocal("myScoreArray", Value(plat::list()));
    }
    GameMain& g() { return game.g(); }
    // The cast is to a reference, so a platform running on another kind of clock throws
    // std::bad_cast here instead of letting a test run on real time.
    plat::VirtualClock& clock() { return dynamic_cast<plat::VirtualClock&>(game.P().clock()); }
    // Moves the device's local clock to hour:minute today, keeping the app clock.
    void setLocalTime(int hour, int minute) {
        const double dayMs = 86400000.0;
        // epochMs counts in UTC, so the zone offset goes in before rounding down to a day; without
        // it the result would be UTC midnight. For 14:00 the target is local midnight plus 840
        // minutes, or 50,400,000 ms. The shift is negative when that hour has already passed, and
        // the local date stays the same.
        const double offset = clock().utcOffsetMinutes() * 60000.0;
        const double local = clock().epochMs() + offset;
        const double target = std::floor(local / dayMs) * dayMs + (hour * 60 + minute) * 60000.0;
        clock().shiftWallClock(target - local);
    }
    // Lets every request in flight reach the server and its answer arrive, without moving
    // the game's clock.
    void net() {
        auto& http = game.P().http();
        // The deadline runs on the real steady clock because the game's clock stands still here. A
        // request that never finishes therefore costs 3 s instead of hanging the test. The loop
        // body runs at least once, so there is a poll even when nothing is in flight.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        do {
            http.wait(5);
            http.poll();
        } while (http.inFlight() > 0 && std::chrono::steady_clock::now() < end);
    }
    // Moves the app clock on, in frames, letting answers arrive on the way.
    void wait(double ms) {
        // Steps are at most 250 ms, with the network drained after each. An answer, and any retry
        // timer it starts, then lands near its proper app time; one big advance would deliver it
        // after the whole wait. The last step is the remainder, so the total is exact.
        for (double done = 0; done < ms; done += 250) {
            game.h->advance(std::min(250.0, ms - done));
            net();
        }
    }
    // The scores the server was sent, in order.
    std::vector<double> sent() {
        // Drains the network first, so a send posted just before the call is counted. Requests
        // count whatever the server answered, which is why retries show up as repeated scores.
        net();
        std::vector<double> out;
        // std::stod throws when the decrypted text does not begin with a number, so a malformed
        // score stops the test instead of being read as some value.
        for (const auto& r : game.server.requestsTo(kSave))
            out.push_back(std::stod(g().Decrypt(r.formValue("score").value_or(""))));
        return out;
    }
    GameOnServer game;
};

TEST(RankingSend, TheLimitDefersOneSendAndAFurtherHighReplacesIt) {
    SendGame s;
    GameMain& g = s.g();
    s.setLocalTime(14, 0);
    // Puts the last send a minute before the run clock's zero, further back than the 25 s limit.
    g._scoreLastSendMSec = -60000;
    g.sendRanking(10);
    EXPECT_EQ(s.sent(), std::vector<double>{10}) << "the first high after a start goes at once";

    s.wait(5000);
    g.sendRanking(11);  // 5 s after the send: (25,000 - 5,000) / 1,000 + 1 = 21 s
    s.wait(5000);
    g.sendRanking(12);  // 10 s after: replaces it, 16 s from now
    // Both deferrals come due at the same moment, 26 s after the first send: 5 + 21 and 10 + 16.
    // This wait stops at 25.5 s and the next one at 26.5 s, so the pair brackets the due time.
    s.wait(15500);
    EXPECT_EQ(s.sent(), std::vector<double>{10});
    s.wait(1000);
    EXPECT_EQ(s.sent(), (std::vector<double>{10, 12}));
    s.wait(30000);
    EXPECT_EQ(s.sent(), (std::vector<double>{10, 12})) << "the replaced send never goes";

    // A score equal to the high adds no row and sends nothing.
    const std::size_t rows = g.loadLocal("myScoreArray").list()->size();
    // Nothing but the missing history row shows at once that an equal score was ignored; the 30 s
    // wait below then rules out a deferred send as well.
    g.sendRanking(12);
    EXPECT_EQ(g.loadLocal("myScoreArray").list()->size(), rows);
    s.wait(30000);
    EXPECT_EQ(s.sent().size(), 2u);
}

TEST(RankingSend, LateHoursHaveTheShorterLimitAndTheEdgeIsDeferred) {
    SendGame s;
    GameMain& g = s.g();
    s.setLocalTime(23, 30);
    g.sendRanking(5);
    // 12 s lies between the two limits: at 14:00 this send would still be deferred by the 25 s
    // limit, at 23:30 the 10 s one has passed.
    s.wait(12000);
    g.sendRanking(6);
    EXPECT_EQ(s.sent(), (std::vector<double>{5, 6})) << "12 s is over the late limit";

    // Time equal to the limit still counts as too soon. The deferral is then (10,000 - 10,000) /
    // 1,000 + 1 = 1 s, which is the wait below.
    g._scoreLastSendMSec = s.game.P().clock().runMs() - 10000;  // exactly at the limit
    g.sendRanking(7);
    EXPECT_EQ(s.sent().size(), 2u);
    s.wait(1000);
    EXPECT_EQ(s.sent(), (std::vector<double>{5, 6, 7}));
}

TEST(RankingSend, TheBackgroundFlushesThePendingSendOnly) {
    SendGame s;
    GameMain& g = s.g();
    s.setLocalTime(14, 0);
    g.sendRanking(3);
    s.wait(1000);
    g.sendRanking(4);  // pending
    // The deferral made 1 s after the first send has 25 s to run, so a post within the next 2.5 s
    // can come only from going to the background.
    s.game.P().device().fireDeactivate();
    s.wait(2500);
    EXPECT_EQ(s.sent(), (std::vector<double>{3, 4}));
    s.game.P().device().fireActivate();
    // 40 s runs well past the deferral's original due time, so a timer left alive after the flush
    // would show up as a third send.
    s.wait(40000);
    EXPECT_EQ(s.sent().size(), 2u) << "the deferral's own timer no longer sends";

    // With nothing pending, going to the background posts nothing.
    s.game.P().device().fireDeactivate();
    s.wait(3000);
    EXPECT_EQ(s.sent().size(), 2u);
}

TEST(RankingSend, TodaysProgressAsATable) {
    SendGame s;
    GameMain& g = s.g();
    auto row = [](double stage, const char* dateKey) {
        return Value(plat::record({{"stage", stage}, {"dateKey", dateKey}}));
    };
    struct Case {
        const char* name;
        std::vector<Value> rows;
        double progress, start;
        double top;  // the first stored row's stage afterwards
    };
    // With an earlier day in the list, progress is today's best less the best before today: 105 -
    // 100 = 5. With rows from today alone, the lowest is the start and counts itself: 10 - 2 + 1 =
    // 9. With no row from today, progress is 0 and the start is the highest stored stage. The rows
    // are deliberately out of order, since the call has to sort them.
    const std::vector<Case> cases = {
        {"a day before",
         {row(100, "12_25"), row(105, "12_26"), row(103, "12_26"), row(104, "12_26")},
         5,
         100,
         105},
        {"all today",
         {row(2, "12_26"), row(3, "12_26"), row(4, "12_26"), row(5, "12_26"), row(6, "12_26"),
          row(7, "12_26"), row(8, "12_26"), row(9, "12_26"), row(10, "12_26")},
         9,
         2,
         10},
        {"none today", {row(50, "11_2"), row(40, "11_1")}, 0, 50, 50},
        {"a stage that is not a number sorts last",
         {row(NAN, "12_26"), row(20, "12_26")},
         1,
         20,
         20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g.saveLocal("myScoreArray", Value(plat::list(c.rows)));
        // The day key is passed in, so the table does not depend on the clock's date; the call
        // without an argument further down takes today from the clock.
        auto p = g.getTodaysProgressAndStartScore("12_26");
        EXPECT_EQ(p.progress, c.progress);
        EXPECT_EQ(p.startScore, c.start);
        EXPECT_EQ(g.loadLocal("todaysProgress").toNumber(), c.progress);
        // Stored highest first afterwards.
        auto list = g.loadLocal("myScoreArray").list();
        EXPECT_EQ(list->at(0).get("stage").toNumber(), c.top);
    }

    // The day roll carries today's progress over as yesterday's.
    g.saveLocal("progressDate", "20/1/1");
    // 42 is a value the stored rows cannot produce. It reaches yesterday's field only if the old
    // progress is moved before today's is computed and written over it.
    g.saveLocal("todaysProgress", 42);
    g.getTodaysProgressAndStartScore();
    EXPECT_EQ(g.loadLocal("yesterdaysProgress").toNumber(), 42);
    EXPECT_EQ(g.loadLocal("progressDate").toText(), g.getSimpleDate(s.game.P().clock().epochMs()));
}

TEST(RankingSend, AMissedScoreGoesInsteadOfALowerHighUntilConfirmed) {
    SendGame s;
    GameMain& g = s.g();
    // The missed 120 is above the new high of 101, so 120 is what goes to the server, while the
    // high score and the history row still record 101.
    g.saveLocal("sendMissScore", 120);
    g.saveLocal("highScore", 100);
    s.game.server.on(kSave, testsupport::text("busy"));
    g.sendRanking(101);
    EXPECT_EQ(s.sent(), std::vector<double>{120});
    EXPECT_EQ(g.loadLocal("highScore").toNumber(), 101);
    auto rows = g.loadLocal("myScoreArray").list();
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(rows->at(0).get("stage").toNumber(), 101);
    EXPECT_EQ(rows->at(0).get("no").toNumber(), 1);
    EXPECT_EQ(g.loadLocal("sendMissScore").toNumber(), 120) << "no marker, no confirmation";

    s.game.server.on(kSave, testsupport::text("success_qoru"));  // a single line
    // Without this the second high would fall inside the send limit and be deferred, and the check
    // below would find a single send.
    g._scoreLastSendMSec = -60000;
    g.sendRanking(102);
    EXPECT_EQ(s.sent(), (std::vector<double>{120, 120}));
    // -1 means no score is waiting. The marker in the answer is what clears it; until then a lower
    // high keeps sending 120.
    EXPECT_EQ(g.loadLocal("sendMissScore").toNumber(), -1);
}

// The tries fall at 0 s, 9 s and 9 + 13 = 22 s. The waits stop half a second either side of each
// retry, at 8.5 and 9.5 s, then at 21.5 and 22.5 s, and the last minute shows there is no fourth.
TEST(RankingSend, ThreeFailuresAreTheFirstTryAndTwoRetries) {
    SendGame s;
    GameMain& g = s.g();
    s.game.server.on(kSave, testsupport::htmlPage("<title>Error</title>", 500));
    g.sendRanking(8);
    EXPECT_EQ(s.sent().size(), 1u);
    s.wait(8500);
    EXPECT_EQ(s.sent().size(), 1u);
    s.wait(1000);
    EXPECT_EQ(s.sent().size(), 2u) << "9 s after the first failure";
    s.wait(12000);
    EXPECT_EQ(s.sent().size(), 2u);
    s.wait(1000);
    EXPECT_EQ(s.sent().size(), 3u) << "13 s after the second";
    s.wait(60000);
    EXPECT_EQ(s.sent(), (std::vector<double>{8, 8, 8}));
}

TEST(RankingSend, ARetryLeavesTheLaterDeferredSendToItsTime) {
    SendGame s;
    GameMain& g = s.g();
    s.setLocalTime(14, 0);
    s.game.server.on(kSave, testsupport::htmlPage("<title>Error</title>", 500));
    g.sendRanking(8);
    s.wait(3000);
    // The server is mended before the retry at 9 s, so that retry succeeds and no third try of the
    // older score mixes with the deferred send.
    s.game.server.on(kSave, testsupport::text("success_qoru"));
    g.sendRanking(9);  // deferred: 23 s from now
    s.wait(6500);
    EXPECT_EQ(s.sent(), (std::vector<double>{8, 8})) << "the retry posts the older score";
    // This reaches 25.5 s, just short of the due time at 3 + 23 = 26 s. The retry at 9 s must
    // neither bring the deferred send forward nor restart its limit.
    s.wait(16000);
    EXPECT_EQ(s.sent().size(), 2u);
    s.wait(1000);
    EXPECT_EQ(s.sent(), (std::vector<double>{8, 8, 9}));
}

TEST(RankingSend, AMovedPhoneRecordsButNeverSends) {
    struct Case {
        Value flag;
        bool sends;
    };
    // The text "false" counts as not moved, so the flag cannot be tested as a plain non-empty
    // string.
    const std::vector<Case> cases = {
        {Value(), true},        {Value(false), true}, {Value(0), true},       {Value(""), true},
        {Value("false"), true}, {Value(true), false}, {Value("true"), false}, {Value(1), false},
    };
    SendGame s;
    GameMain& g = s.g();
    double stage = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag.toText());
        g.saveLocal("isModelChanged", c.flag);
        // Takes the send limit out of play, so the flag alone decides whether a score goes out.
        g._scoreLastSendMSec = -1e9;
        const std::size_t before = s.sent().size();
        g.sendRanking(stage);
        EXPECT_EQ(s.sent().size(), before + (c.sends ? 1 : 0));
        EXPECT_EQ(g.loadLocal("highScore").toNumber(), stage) << "recorded all the same";
        // One game serves the whole table, so the stage has to rise with each case; an equal score
        // would not be recorded at all.
        ++stage;
    }
}

TEST(RankingSend, TheFormAndWhatTheGameServerKeeps) {
    SendGame s;
    GameMain& g = s.g();
    g.saveLocal("avatar", 0);
    g.saveLocal("rare2", "junk");
    g.saveLocal("userName", "ぽむ<b>");
    g.sendRanking(1234);
    s.net();
    auto r = s.game.server.last(kSave);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->queryValue("r"), "1");
    EXPECT_EQ(r->formValue("save"), "1");
    EXPECT_EQ(r->formValue("avatar"), "1");
    EXPECT_EQ(r->formValue("avatarBodyFrame"), "1");
    EXPECT_EQ(r->formValue("userHash"), g.loadLocal("uid").toText());
    EXPECT_EQ(g.Decrypt(r->formValue("todaysProgress").value_or("")), "1");
    EXPECT_EQ(g.Decrypt(r->formValue("score2").value_or("")), g.addComma(1234, true));
    EXPECT_FALSE(r->formValue("uid")) << "no identity fields";
    // The app clears the missed score here on the game server's own answer, so this also ties the
    // server's reply to the marker the app looks for.
    EXPECT_TRUE(s.game.pumpUntil([&] { return g.loadLocal("sendMissScore") == Value(-1); }));

    std::int64_t stage = 0, progress = 0;
    std::string name;
    s.game.server.service().withDatabase([&](gameserver::Database& db) {
        auto row = db.prepare(
            "SELECT s.stage, s.progress, p.user_name FROM scores s JOIN players p USING (uid)");
        // A failed ASSERT leaves only this lambda, not the test. The zeros set above then make the
        // comparisons below fail too.
        ASSERT_TRUE(row.step());
        stage = row.integer(0);
        progress = row.integer(1);
        name = row.text(2);
    });
    EXPECT_EQ(stage, 1234);
    EXPECT_EQ(progress, 1);
    // The name is stored exactly as typed, markup included; escaping belongs to the pages that
    // print it.
    EXPECT_EQ(name, "ぽむ<b>");

    // A score that does not unscramble to a whole number is refused and kept nowhere.
    gameserver::Request junk{"POST",
                             kSave,
                             {},
                             {{"userHash", "x"},
                              {"score", "bm90IGEgbnVtYmVy"},
                              {"todaysProgress", g.Encrypt(Value(1))}}};
    EXPECT_EQ(s.game.server.service().handle(junk).status, 400);
    // This score unscrambles properly to a whole number, so it is the sign alone that gets it
    // refused.
    gameserver::Request minus{"POST",
                              kSave,
                              {},
                              {{"userHash", "x"},
                               {"score", g.Encrypt(Value(-5))},
                               {"todaysProgress", g.Encrypt(Value(1))}}};
    EXPECT_EQ(s.game.server.service().handle(minus).status, 400);
    std::int64_t count = 0;
    s.game.server.service().withDatabase([&](gameserver::Database& db) {
        auto n = db.prepare("SELECT COUNT(*) FROM scores");
        if (n.step()) count = n.integer(0);
    });
    EXPECT_EQ(count, 1);
}

}  // namespace

namespace {

std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // The search resumes one character further on, so overlapping matches would count too.
    // Searching for "<tr>" finds rows without attributes, since a tag carrying a class does not
    // match.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(MyRankingPage, EmptyFullAndHostileHistories) {
    SendGame s;
    GameMain& g = s.g();
    std::string page = g.getMyRankHtml();
    EXPECT_NE(page.find("<title>My Ranking</title>"), std::string::npos);
    EXPECT_NE(page.find("width=320"), std::string::npos);
    EXPECT_EQ(countOf(page, "<tr>"), 1u) << "the header row alone";

    auto rows = plat::list();
    // With the 9999 row added last there are 3,002 rows. Sorting has to come before the cut, or
    // that row would be lost. Afterwards index 0 holds 9999, index 1 holds 3001 and index 2999
    // holds 3; stages 2 and 1 are dropped.
    for (int i = 1; i <= 3001; ++i)
        rows->push(Value(plat::record({{"no", i}, {"date", "12/26 (Sat) 9:0 0"}, {"stage", i}})));
    rows->push(
        Value(plat::record({{"no", 3002}, {"date", "<script>x()</script>"}, {"stage", 9999}})));
    g.saveLocal("myScoreArray", Value(rows));
    // Building the page also writes the sorted and shortened list back to storage, as the checks
    // on the stored list show.
    page = g.getMyRankHtml();
    EXPECT_EQ(countOf(page, "<tr>"), 3001u) << "3,000 rows and the header";
    auto stored = g.loadLocal("myScoreArray").list();
    ASSERT_EQ(stored->size(), 3000u) << "the stored list is cut too";
    EXPECT_EQ(stored->at(0).get("stage").toNumber(), 9999) << "highest first";
    EXPECT_EQ(stored->at(2999).get("stage").toNumber(), 3001 - 2998);
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;"), std::string::npos);

    // A stage a push wrote as text stays text, after the numbers.
    g.saveLocal("myScoreArray", Value(plat::list({Value(plat::record({{"stage", "7</td><b>"}})),
                                                  Value(plat::record({{"stage", 3}}))})));
    page = g.getMyRankHtml();
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    EXPECT_NE(page.find("7&lt;/td&gt;&lt;b&gt;"), std::string::npos);
}

}  // namespace

namespace {

TEST(RankingPages, ANewHighShowsOnTheGameServersDailyPageWithTheRowMarked) {
    SendGame s;
    GameMain& g = s.g();
    g.saveLocal("userName", "<i>ぽむ</i>");
    g.sendRanking(321);
    s.net();
    const std::string me = g.loadLocal("uid").toText();
    for (const char* type : {"day", "week", "total", "event"}) {
        SCOPED_TRACE(type);
        gameserver::Request r{
            "GET", "api/ranking/showRanking.php", {{"type", type}, {"myID", me}}, {}};
        auto page = s.game.server.service().handle(r);
        ASSERT_EQ(page.status, 200);
        // The event page ranks by progress, which is 1 for a player's first score of the day,
        // while the other three show the stage itself.
        EXPECT_NE(page.body.find(std::string(type) == "event" ? "<td>1</td></tr>" : "<td>321</td>"),
                  std::string::npos)
            << page.body;
        EXPECT_NE(page.body.find("class='me'"), std::string::npos);
        EXPECT_NE(page.body.find("&lt;i&gt;"), std::string::npos);
        EXPECT_EQ(page.body.find("<script"), std::string::npos);
    }
    // The hall of fame: each past day's best progress.
    s.game.server.service().withDatabase([](gameserver::Database& db) {
        // The values are given by position, so a change to the columns of either table has to be
        // matched here. The second player has the higher stage, 60 against 50, but less progress,
        // 20 against 30, which shows that the day's winner is chosen by progress.
        db.exec(
            "INSERT INTO players VALUES ('w1', 'winner', 1, 1, 0), ('w2', 'second', 1, 1, 0);"
            "INSERT INTO scores VALUES ('w1', 50, 30, '2001-01-01', '2001-01-01', 0),"
            "('w2', 60, 20, '2001-01-01', '2001-01-01', 0);");
    });
    gameserver::Request fame{"GET", "api/ranking/showRanking.php", {{"type", "dendou"}}, {}};
    auto page = s.game.server.service().handle(fame).body;
    EXPECT_NE(page.find("<td>2001-01-01</td><td>winner</td><td>30</td>"), std::string::npos)
        << page;
    EXPECT_EQ(page.find("second"), std::string::npos);

    gameserver::Request other{"GET", "api/ranking/showRanking.php", {{"type", "x"}}, {}};
    EXPECT_EQ(s.game.server.service().handle(other).status, 404);
}

}  // namespace
