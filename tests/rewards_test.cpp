// The rewards that come with the server time: the offline bonus with its video offer, the login
// bonus and version check, the event-ranking reward and the daily gift.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "harness/dialog_probe.h"
#include "harness/game_on_server.h"
#include "platform/display.h"
#include "platform/platform.h"
#include "platform/sound.h"

namespace {

using test::dialogMessage;
using test::pressDialog;
using test::timesPlayed;

using plat::Value;
using test::GameOnServer;
using test::GameSetup;

// Reads the saved points as a finite number. A key that is missing or holds no number counts as 0,
// so the tests can subtract a value taken before a payment from one taken after it.
double exp(GameMain& g) {
    const double e = g.loadLocal("exp").toNumber();
    return std::isfinite(e) ? e : 0;
}

// ---------------------------------------------------------------- offline bonus

TEST(OfflineBonus, AmountsByTimeAway) {
    GameOnServer game;
    GameMain& g = game.g();
    struct Case {
        double stage, awaySec;
        bool item;
        double paid;  // "exp" gained in all (the item pays twice)
    };
    // The rate for ten minutes away is floor(stage^1.1 * 5): 5 at stage 1, and 42 at stage 7,
    // where the product is about 42.5.
    const double gold1 = 5, gold7 = std::floor(std::pow(7, 1.1) * 5);
    // The pay is the rate times minutes / 10, rounded. 60 s at stage 1 give 5 * 0.1 = 0.5, which
    // rounds up to 1, while 59 s fall short of the one-minute minimum. Time away stops counting at
    // three days, which is 4320 minutes or 432 units, so five days pay no more than three. A start
    // that lies after the current time pays nothing.
    for (Case c : {Case{1, 59, false, 0}, Case{1, 60, false, 1}, Case{1, -600, false, 0},
                   Case{7, 600, false, gold7}, Case{1, 5 * 86400, false, gold1 * 432},
                   Case{1, 3 * 86400, false, gold1 * 432}, Case{7, 600, true, 2 * gold7}}) {
        SCOPED_TRACE(std::to_string(c.stage) + " " + std::to_string(c.awaySec));
        g.saveLocal("stageNo", Value(c.stage));
        g.saveLocal("item_resume", Value(c.item));
        // The stored start is in milliseconds and getResumeBonus takes seconds, so the start is
        // second 1; hence the 1 + awaySec below.
        g.saveLocal("resumeStartTime", Value(1000.0));
        const double before = exp(g);
        g.getResumeBonus(1 + c.awaySec, 0);
        // The stage was written through saveLocal alone, so this shows that the member has
        // followed the save by the time the bonus is worked out.
        EXPECT_EQ(g._stageNo, c.stage);
        // At 60 frames a second this is about 2.7 s, which stays short of the 3 s after which the
        // video offer would come.
        game.h->frames(160);  // both payments and their texts
        EXPECT_EQ(exp(g) - before, c.paid);
        // Paid: the next time away counts from now; not paid: the start stays.
        EXPECT_EQ(g.loadLocal("resumeStartTime").toNumber() != 1000.0, c.paid > 0);
        // The offer dialog draws on this amount, so a leftover could open a dialog during the next
        // case.
        g._lastResumeBonuse = 0;  // no offer
    }
    // The come-back notice for one hour promises 59.9 minutes' worth.
    g._stageNo = 1;
    // 59.9 minutes are 5.99 units of ten: 5 * 5.99 = 29.95, rounded to 30.
    EXPECT_EQ(g.getResumeBonusValue(59.9), std::round(gold1 * 5.99));
}

TEST(OfflineBonus, TheVideoOfferDoublesItOnce) {
    GameOnServer game;
    GameMain& g = game.g();
    for (bool item : {false, true}) {
        SCOPED_TRACE(item);
        g.saveLocal("stageNo", Value(1));
        g.saveLocal("item_resume", Value(item));
        const double before = exp(g);
        // The test above passes 0 as the second argument and stores the start itself. This one
        // passes a start of one millisecond, which leaves 599.999 s and still rounds to 5.
        g.getResumeBonus(600, 0.001);  // ten minutes: 5 points
        game.h->frames(60 * 4);        // the offer comes 3 s after the payment
        ASSERT_NE(dialogMessage(g).find("動画でさらに2倍にする？"), std::string::npos)
            << dialogMessage(g);
        // Showing the offer uses the amount up, so the direct call on the next line finds nothing
        // and one payment cannot be doubled twice.
        EXPECT_EQ(g._lastResumeBonuse, 0);
        g.showDialogResumeBonusex2();  // nothing left to offer
        pressDialog(*game.h, "Body.BtnOK");
        game.h->frames(90);  // a desktop pays the video 1 s later
        // The text names the single amount, 5, in both passes; the item's second payment does not
        // show in it.
        EXPECT_NE(dialogMessage(g).find("+5exp x2"), std::string::npos) << dialogMessage(g);
        // Without the item 5 are paid and the video adds 5. With it the payment is 5 + 5 and the
        // video adds 10.
        EXPECT_EQ(exp(g) - before, item ? 20 : 10);
        pressDialog(*game.h, "BtnClose");
        game.h->frames(200);
    }
}

// ---------------------------------------------------------------- login bonus

TEST(LoginBonus, DaysVersionsAndBossStages) {
    GameOnServer game;
    GameMain& g = game.g();
    const double day1 = 1798243200;  // 2026-12-26 09:00 in the harness's time zone
    struct Step {
        const char* what;
        double serverSec;
        double highScore;
        double stage;
        bool pays;
        double countAdded;
    };
    // Starting from 10, the two paying steps must announce 10→11 and 11→12.
    g.saveLocal("gem", Value(10));
    // The steps run in order on one save, so each starts from the date, gems and count that the
    // one before left behind. On stage 12 a new day pays no gem and opens no dialog, yet the count
    // rises by 2 instead of 1.
    for (Step s :
         {Step{"no high score", day1, 0, 1, false, 0}, Step{"first day", day1, 3, 1, true, 1},
          Step{"same day", day1 + 3600, 3, 1, false, 0},
          Step{"next day on a boss", day1 + 86400, 3, 12, false, 2},
          Step{"the day after", day1 + 2 * 86400, 3, 13, true, 1}}) {
        SCOPED_TRACE(s.what);
        g.saveLocal("highScore", Value(s.highScore));
        g.saveLocal("stageNo", Value(s.stage));
        const double gem = g.loadLocal("gem").toNumber();
        const double count = g.loadNumLocal("loginBonusCount");
        // Cleared so that the null check below speaks for this step and not for a dialog of an
        // earlier one.
        g.dialog = nullptr;
        g.checkLoginBonus(s.serverSec);
        EXPECT_EQ(g.loadLocal("gem").toNumber() - gem, s.pays ? 1 : 0);
        EXPECT_EQ(g.loadNumLocal("loginBonusCount") - count, s.countAdded);
        EXPECT_EQ(g.dialog != nullptr, s.pays);
        if (s.pays) {
            EXPECT_NE(dialogMessage(g).find("ぽむりん玉：" + plat::numberToText(gem) + "→" +
                                            plat::numberToText(gem + 1)),
                      std::string::npos)
                << dialogMessage(g);
            pressDialog(*game.h, "BtnClose");
        }
        // Without a high score the day is not marked as taken. If it were, the next step, which
        // has the same server time, would find its bonus gone.
        if (s.highScore == 0) {
            EXPECT_FALSE(g.loadLocal("loginBonusDate").isSet());
        }
    }
    EXPECT_EQ(g.loadLocal("loginBonusDate").toText(), "2026/12/28");
}

TEST(LoginBonus, VersionsComparePartByPart) {
    GameOnServer game;
    GameMain& g = game.g();
    // The table below is worked out against this version, so any other one stops the test here.
    ASSERT_EQ(g.getAppVersion(), "1.0.0");
    struct Case {
        Value lastVersion, lastText;
        bool up;
    };
    // The running version is 1.0.0, or 100 without its dots. A saved text decides when there is
    // one: 0.9.12 is 912 without dots, which is above 100 as a number, but its first part 0 is
    // below 1, so the app counts as newer. Without a text the number decides: 99 is older, 100 is
    // not. A save that already holds 1.0.1 is no step up.
    for (Case c :
         {Case{Value(), Value(), true}, Case{Value(100), Value(), false},
          Case{Value(99), Value(), true}, Case{Value(912), Value("0.9.12"), true},
          Case{Value(100), Value("1.0.0"), false}, Case{Value(101), Value("1.0.1"), false}}) {
        SCOPED_TRACE(c.lastText.toText() + " " + c.lastVersion.toText());
        // isVersionUp writes to these keys, so both are removed before each case; an unset value
        // in the table then really means an absent key.
        g._so_data->erase("lastVersion");
        g._so_data->erase("lastVersionText");
        if (c.lastVersion.isSet()) g.saveLocal("lastVersion", c.lastVersion);
        if (c.lastText.isSet()) g.saveLocal("lastVersionText", c.lastText);
        EXPECT_EQ(g.isVersionUp(), c.up);
        if (c.up) {
            EXPECT_EQ(g.loadLocal("lastVersion"), Value(100));
        }
        // The text is written on a step up and also when it was missing. A later version's text,
        // 1.0.1, stays as it was.
        EXPECT_EQ(g.loadLocal("lastVersionText").toText(),
                  c.up || !c.lastText.isSet() ? "1.0.0" : c.lastText.toText());
    }
}

// ---------------------------------------------------------------- event reward

TEST(EventReward, LogNamesAndRows) {
    GameOnServer game;
    GameMain& g = game.g();
    // 3 March 2026 and 1 January 2026, noon in the harness's time zone (UTC+9).
    EXPECT_EQ(g.getEventLogFileName(1772506800), "26d60event.log");
    // The number is the day of the year counted from 0, less one: 31 + 28 + 2 - 1 = 60 for 3
    // March. On 1 January that gives -1, and the name keeps the new year's 26 instead of going
    // back to December.
    EXPECT_EQ(g.getEventLogFileName(1767236400), "26d-1event.log");
    EXPECT_EQ(g.getYearTotalDate(1772506800), 60);

    g._isFirstBoot = false;
    g.saveLocal("stageNo", Value(25));
    g.saveLocal("coin", Value(0));
    g.saveLocal("item_drink", Value(1));
    // At stage 25 the power is taken of 31: 31^1.1 * 5 is about 218.5, cut to 218, and ten of
    // these make 2180. The cut comes before the multiplication; the other way round it would be
    // 2185.
    const double coins = std::floor(std::pow(31, 1.1) * 5) * 10;
    EXPECT_EQ(g.getAverageEnemyCoin(10), coins);
    // The first row opens with the place, 3, and then has the same cells as the others: save key,
    // count, and the Japanese and English names split by >><<. The coin count is in average
    // enemies, so 10 means 2180 coins, while the drinks are simply added, 1 + 2 = 3. The last
    // three rows must be passed over: one lacks its names, one has a count that is no number, and
    // one points at a list.
    game.server.on("api/ranking/getEventRanker.php",
                   testsupport::text("3\tcoin\t10\tコイン>><<Coins\n"
                                     "item_drink\t2\tビール>><<Beer\n"
                                     "short\t1\n"
                                     "gem\tmany\tx>><<y\n"
                                     "names\t1\t<b>>><<b\n"));
    // Puts a list under the key of the last row, so that row has nothing a count could be added
    // to.
    g.saveLocal("names", Value(plat::list()));
    g.checkEventResult(1772506800);
    // Read before the answer has been pumped in: the log name is marked as checked when the
    // request goes out.
    EXPECT_EQ(g.loadLocal("checkedEventResultDate").toText(), "26d60event.log");
    ASSERT_TRUE(game.pumpUntil([&] { return g.dialog != nullptr; }));
    auto sent = game.server.last("api/ranking/getEventRanker.php");
    EXPECT_EQ(sent->formValue("logFileName"), "26d60event.log");
    EXPECT_EQ(sent->formValue("isValidMedal"), "true");
    EXPECT_EQ(g.loadLocal("coin").toNumber(), coins);
    EXPECT_EQ(g.loadLocal("item_drink").toNumber(), 3);
    const std::string text = dialogMessage(g);
    EXPECT_NE(text.find("おめでとう3位入賞"), std::string::npos) << text;
    EXPECT_NE(text.find("コイン\nビール\n"), std::string::npos) << text;
    // "x" is the Japanese name in the row with the count "many", so its absence shows that the row
    // was left out.
    EXPECT_EQ(text.find("x"), std::string::npos);
    const int cheers = timesPlayed(game.P(), "SE_cheer");
    pressDialog(*game.h, "Body.BtnOK");
    EXPECT_EQ(timesPlayed(game.P(), "SE_cheer") - cheers, 1);  // the drink announcement
    // The same log name is not asked again; a blank answer shows nothing.
    g.checkEventResult(1772506800 + 60);
    // Gives a request that should not be sent time to reach the server before the count is read.
    game.quietFor(50);
    EXPECT_EQ(game.server.count("api/ranking/getEventRanker.php"), 1u);
    game.server.on("api/ranking/getEventRanker.php", testsupport::text(" \n\t"));
    g.dialog = nullptr;
    // A day later the name becomes 26d61event.log, so the check asks again.
    g.checkEventResult(1772506800 + 86400);
    ASSERT_TRUE(
        game.pumpUntil([&] { return game.server.count("api/ranking/getEventRanker.php") == 2; }));
    // The wait above ends when the request is counted, so the answer still needs time to be
    // handled before the missing dialog means anything.
    game.quietFor(50);
    EXPECT_FALSE(g.dialog);
}

// ---------------------------------------------------------------- daily gift

TEST(DailyGift, PaysOnClosingOncePerId) {
    GameOnServer game;
    GameMain& g = game.g();
    g.saveLocal("bootCount", Value(2));
    g.saveLocal("gem", Value(10));
    auto gift = [&](const std::string& lines) { return g.Encrypt(Value(lines)); };
    const std::string two = "key=gem\ncount=2\neventCount=5\nmsg_jp=<b>おめでとう</b>\nmsg_en=Hi\n";
    g.checkDailyEvent(gift(two));
    EXPECT_NE(dialogMessage(g).find("10 → 12個"), std::string::npos) << dialogMessage(g);
    // The dialog already shows 10 → 12, but the gems are added when it is closed.
    EXPECT_EQ(g.loadLocal("gem").toNumber(), 10);
    pressDialog(*game.h, "BtnClose");
    EXPECT_EQ(g.loadLocal("gem").toNumber(), 12);
    // The rows after the first use ids of their own or none, so a repeated id cannot be the reason
    // they are refused. They lack the count, the key or the id, have a count that is no number, or
    // are no encrypted gift at all.
    for (const std::string& bad :
         {two /* the same id */, std::string("key=gem\neventCount=6\n"),
          std::string("count=2\neventCount=7\n"), std::string("key=gem\ncount=2\n"),
          std::string("key=gem\ncount=x\neventCount=8\n"), std::string(""), std::string("@@@")}) {
        g.dialog = nullptr;
        // The empty text and "@@@" go in as they are, to test answers that do not come from
        // Encrypt.
        g.checkDailyEvent(bad.empty() || bad == "@@@" ? bad : gift(bad));
        EXPECT_FALSE(g.dialog) << bad;
    }
    EXPECT_EQ(g.loadLocal("gem").toNumber(), 12);
    g.saveLocal("bootCount", Value(1));
    // The gift is complete and its id is new, which leaves the boot count of 1 as the reason for
    // showing nothing.
    g.checkDailyEvent(gift("key=gem\ncount=2\neventCount=9\n"));
    EXPECT_FALSE(g.dialog);
}

TEST(DailyGift, TheLocalServersStandingGiftIsOneGem) {
    GameOnServer game;
    GameMain& g = game.g();
    g.saveLocal("bootCount", Value(2));
    const double gems = g.loadLocal("gem").toNumber();
    bool done = false;
    g.loadTime(Value::fn([&](plat::Args) { done = true; }));
    // Waits for both, because the time callback and the gift's dialog need not come in the same
    // frame.
    ASSERT_TRUE(game.pumpUntil([&] { return done && g.dialog != nullptr; }));
    EXPECT_NE(dialogMessage(g).find("今日のプレゼント"), std::string::npos) << dialogMessage(g);
    pressDialog(*game.h, "BtnClose");
    EXPECT_EQ(g.loadLocal("gem").toNumber(), gems + 1);
}

}  // namespace

namespace {

// The reward and restore dialogs as the player sees them, in both languages.
TEST(OnlineDialogs, ScreenshotsInBothLanguages) {
    for (std::string language : {"ja-JP", "en-US"}) {
        GameSetup setup;
        setup.harness.language = language;
        GameOnServer game(setup);
        GameMain& g = game.g();
        const std::string tag = language.substr(0, 2);
        g.saveLocal("gem", Value(10));
        g.showLoginGacha();
        game.h->frames(30);
        game.h->screenshot("online_login_bonus_" + tag);
        pressDialog(*game.h, "BtnClose");
        g._realID = "device-9";
        g.saveLocal("userName", Value("Mio"));
        // The game's own save serves as the restored data, so the name has to be saved before the
        // text is made.
        g.onRepairAllData(g.getAllSaveDataStr(), true);
        game.h->frames(30);
        game.h->screenshot("online_restore_name_" + tag);
        pressDialog(*game.h, "BtnClose");
        g.saveLocal("bootCount", Value(2));
        // The gift carries both messages, so the same text serves both passes and the game picks
        // the language.
        g.checkDailyEvent(
            g.Encrypt(Value("key=gem\ncount=1\neventCount=20261226\nmsg_jp=今日のプレゼント！\nmsg_"
                            "en=Today's present!\n")));
        game.h->frames(30);
        game.h->screenshot("online_daily_gift_" + tag);
        EXPECT_TRUE(g.dialog);
    }
}

}  // namespace

namespace {

// English mode keeps the phone's clock; a phone an hour behind the server still gets its ten
// minutes away paid (the leaving time is compared on the same clock as the callback's time).
TEST(OfflineBonus, EnglishModeWithAPhoneAnHourBehind) {
    GameSetup setup;
    setup.harness.language = "en-US";
    GameOnServer game(setup);
    GameMain& g = game.g();
    auto* clock = game.P().virtualClock();
    g.saveLocal("bootCount", Value(2));
    g.saveLocal("stageNo", Value(1));
    game.setServerAheadMs(3600 * 1000.0);
    auto leave = [&] { game.P().device().fireDeactivate(); };
    auto comeBack = [&] {
        // The count is taken before the app wakes, so the wait below is for the time request of
        // this return and not an earlier one.
        const std::size_t before = game.server.count("api/time.php");
        game.P().device().fireActivate();
        ASSERT_TRUE(
            game.pumpUntil([&] { return game.server.count("api/time.php") == before + 1; }));
        game.settle(90);
    };
    leave();
    comeBack();  // the first English answer: the offset of an hour is stored
    EXPECT_NEAR(g.loadLocal("commonTimeDiff_sec").toNumber(), 3600, 2);
    clock->advance(11000);
    leave();
    // The leaving time is the phone's own, without the stored hour added.
    EXPECT_NEAR(g.loadLocal("resumeStartTime").toNumber(), clock->epochMs(), 1000);
    const double before = exp(g);
    clock->advance(10 * 60 * 1000);
    comeBack();
    // Set against the server's clock, the phone's leaving time would make it 70 minutes, and the
    // pay would be 35.
    EXPECT_EQ(exp(g) - before, 5);  // ten minutes at stage 1
}

}  // namespace
