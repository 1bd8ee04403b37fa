// Going to the background and coming back: the freeze and the thaw, what reaches the disk,
// the backup throttle, the offline-bonus request, the follow reward, the back key, and a kill
// or a closed window right after leaving.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "harness/harness.h"
#include "platform/notify.h"
#include "platform/platform.h"
#include "platform/store.h"

namespace {

using test::onDisk;
using test::storeFile;

// A later boot with the battle running (no name screen, no hint).
class Lifecycle : public ::testing::Test {
  protected:
    // Writes a store file before the game exists, so that the harness boots from it. It is static
    // because it runs while the fixture's member h is still being initialised.
    static test::HarnessOptions laterBoot() {
        test::HarnessOptions o;
        o.dataDir = test::makeTempDir("lifecycle");
        plat::Store store(storeFile(o.dataDir));
        store.data()->set("bootCount", 1);
        store.data()->set("isNotice", true);
        store.data()->set("isBGM", true);
        store.data()->set("isSE", true);
        store.data()->set("resumeStartTime", 1.0);
        // The harness opens the same file by its path, so the values must be on disk before this
        // returns.
        store.flush();
        return o;
    }
    // The body of a destructor runs before the members are destroyed, so h can still be asked for
    // its directory here.
    ~Lifecycle() override { std::filesystem::remove_all(h.dataDir()); }

    // These two go through the device events, as the platform would, and so run the whole freeze
    // and thaw. Calling Deactivate() directly is a different path with its own test below.
    void leave() { h.platform().device().fireDeactivate(); }
    void comeBack() { h.platform().device().fireActivate(); }
    // Time passes (the app has run `ms` since the process started) without frames to draw.
    void runUntil(double ms) {
        // The argument is a point in run time, not a duration: going to 11000 when the app has run
        // 9000 advances the clock by about 2000. The single frame lets the game notice the jump.
        h.platform().virtualClock()->advance(ms - h.platform().clock().runMs());
        h.frames(1);
    }

    test::Harness h{laterBoot()};
};

TEST_F(Lifecycle, LeavingFreezesARunningTweenAndComingBackGoesOnWithItsRemainingTime) {
    auto counter = plat::record({{"n", 0}});
    // The counter runs evenly from 0 to 100 in 10 seconds, so its value divided by 10 is the
    // number of seconds the tween has run.
    h.game().T(plat::Value(counter), plat::record({{"t", 10}, {"n", 100}, {"tr", ""}}));
    h.advance(2000);
    const double atLeave = counter->get("n").number();
    EXPECT_NEAR(atLeave, 20, 1);

    leave();
    EXPECT_FALSE(h.game()._isActivate);
    EXPECT_EQ(h.platform().sound().masterVolume(), 0);
    EXPECT_EQ(h.platform().loop().frameRate(), 60) << "the desktop keeps its frame rate";
    // The absence is longer than the whole tween. If the time away counted, the value would jump
    // to 100 in these frames.
    h.platform().virtualClock()->advance(30000);
    h.frames(2);
    EXPECT_EQ(counter->get("n").number(), atLeave);

    comeBack();
    EXPECT_TRUE(h.game()._isActivate);
    EXPECT_EQ(h.platform().sound().masterVolume(), 1);
    // 2 seconds before leaving and 4 after coming back make 6, hence 60. Another 5 go past the
    // end, where the value must stop at exactly 100.
    h.advance(4000);
    EXPECT_NEAR(counter->get("n").number(), 60, 1) << "6 of its 10 seconds have run";
    h.advance(5000);
    EXPECT_EQ(counter->get("n").number(), 100);
}

TEST_F(Lifecycle, LeavingFlushesTheStoreWithTheLeavingTimeAndSchedulesTheComeBackNotices) {
    // After a minute of run time a backup is due, which is why lastBackupMSec is expected to carry
    // the leaving time too.
    runUntil(60000);
    h.game().saveLocal("exp", 1234);  // play since the last flush
    // The virtual clock does not move between this line and leave(), so the stamps can be compared
    // for equality.
    const double leftAt = h.platform().clock().epochMs();
    leave();
    // Read back from the file, because the values in memory would not show whether the flush took
    // place.
    auto saved = onDisk(h.dataDir());
    EXPECT_EQ(saved->get("exp").number(), 1234);
    EXPECT_EQ(saved->get("resumeStartTime").number(), leftAt);
    EXPECT_EQ(saved->get("lastBackupMSec").number(), leftAt);
    EXPECT_EQ(saved->get("logoutTime").number(), leftAt) << "the leaving time is kept";

    auto notices =
        plat::ScheduleFileNotifications::readScheduleFile(h.dataDir() + "/notifications.json");
    ASSERT_EQ(notices.size(), 15u);
    EXPECT_EQ(notices.front().id, 1);
    // The stamp is in milliseconds and the notices are in seconds. The first is due 600 seconds
    // (10 minutes) after leaving, the last 8,640,000 seconds (100 days) after.
    EXPECT_NEAR(notices.front().fireAtEpochSec, leftAt / 1000 + 600, 0.01);
    EXPECT_NEAR(notices.back().fireAtEpochSec, leftAt / 1000 + 8640000, 0.01);

    // The notices are meant for an absent player, so the return has to empty the schedule.
    comeBack();
    EXPECT_TRUE(
        plat::ScheduleFileNotifications::readScheduleFile(h.dataDir() + "/notifications.json")
            .empty());
}

TEST(LifecyclePhone, OnAPhoneTheFrameRateDropsToOneInTheBackground) {
    test::HarnessOptions o;
    // The platform kind is what makes the game take itself for a phone. On the desktop the rate
    // stays at 60, as the first test checks.
    o.platformKind = "android";
    test::Harness h(o);
    ASSERT_TRUE(h.game()._isMobile);
    h.platform().device().fireDeactivate();
    EXPECT_EQ(h.platform().loop().frameRate(), 1);
    h.platform().device().fireActivate();
    EXPECT_EQ(h.platform().loop().frameRate(), 60);
}

TEST_F(Lifecycle, TheBackupGoesUpOnceTheAppHasRunTenSecondsAndAtMostEveryThreeMinutes) {
    struct Step {
        double leaveAtMs;  // run time
        bool uploads;
    };
    // 9 s is under the ten seconds of run time and 11 s is over it. 131 s is only 120 s after that
    // upload, so it is refused, while 251 s is 240 s after it and goes up again.
    const Step steps[] = {{9000, false}, {11000, true}, {131000, false}, {251000, true}};
    // NaN stands for no upload so far. Until the first one the stamp must be unset, and afterwards
    // a refused backup must leave it at the last upload's time.
    double lastStamp = NAN;
    for (const auto& s : steps) {
        runUntil(s.leaveAtMs);
        leave();
        const plat::Value stamp = h.game().loadLocal("lastBackupMSec");
        if (s.uploads) {
            EXPECT_EQ(stamp.number(), h.platform().clock().epochMs()) << s.leaveAtMs;
            lastStamp = stamp.number();
        } else if (std::isnan(lastStamp)) {
            EXPECT_FALSE(stamp.isSet()) << s.leaveAtMs;
        } else {
            EXPECT_EQ(stamp.number(), lastStamp) << s.leaveAtMs;
        }
        // The game has to be active again for the next leave() to be a real change of state.
        comeBack();
    }
}

TEST_F(Lifecycle, TheOfflineBonusIsAskedForOnlyOnceThereIsSomethingToPay) {
    struct Case {
        double bootCount, stage, coin, runMs;
        bool asks;
    };
    // The first row has nothing to pay for. Each later row changes one value of it: the boots, the
    // stage, the coins or the run time. The long run comes last, because the rows share one game
    // and its clock would otherwise already be past 46 s for the others.
    const Case cases[] = {
        {1, 1, 0, 30000, false}, {3, 1, 0, 30000, true}, {1, 2, 0, 30000, true},
        {1, 1, 1, 30000, true},  {1, 1, 0, 46000, true},
    };
    GameMain& g = h.game();
    for (const auto& c : cases) {
        runUntil(c.runMs);
        g.saveLocal("bootCount", c.bootCount);
        g._stageNo = c.stage;
        g.saveLocal("coin", c.coin);
        leave();
        // Erased while the game is away, so that finding it after the return proves that this
        // return made the request.
        g._so_data->erase("lastLoadTime");
        comeBack();
        EXPECT_EQ(g.loadLocal("lastLoadTime").isSet(), c.asks)
            << c.bootCount << " " << c.stage << " " << c.coin << " " << c.runMs;
    }
}

TEST_F(Lifecycle, TheFollowRewardIsPaidOnceOnTheNextReturn) {
    GameMain& g = h.game();
    // A followCount of 1 is a reward still owed and 2 is one already paid, which is why the second
    // return below leaves the gems at 5.
    g.saveLocal("followCount", 1);
    g.saveLocal("gem", 4);
    leave();
    comeBack();
    EXPECT_EQ(g.loadLocal("gem").number(), 5);
    EXPECT_EQ(g.loadLocal("followCount").number(), 2);
    EXPECT_EQ(onDisk(h.dataDir())->get("gem").number(), 5) << "the reward is written at once";
    EXPECT_TRUE(g.dialog);
    leave();
    comeBack();
    EXPECT_EQ(g.loadLocal("gem").number(), 5);
}

TEST_F(Lifecycle, TheSavePointAfterARewardedVideoNeitherPausesNorMutes) {
    auto counter = plat::record({{"n", 0}});
    h.game().T(plat::Value(counter), plat::record({{"t", 10}, {"n", 100}, {"tr", ""}}));
    h.game().saveLocal("gem", 9);
    // Called directly and not through the device event, so it saves and schedules the notices
    // while the game stays active and audible.
    h.game().Deactivate();
    EXPECT_TRUE(h.game()._isActivate);
    EXPECT_EQ(h.platform().sound().masterVolume(), 1);
    EXPECT_EQ(onDisk(h.dataDir())->get("gem").number(), 9);
    EXPECT_EQ(h.platform().notifications().scheduled().size(), 15u);
    h.advance(1000);
    // A second of the 10 brings the counter to about 10. A paused tween would still be at 0.
    EXPECT_GT(counter->get("n").number(), 5);
}

TEST_F(Lifecycle, TheBackKeyChangesNothing) {
    h.advance(1000);
    // Leaving writes this stamp, so an unchanged value shows that the back key did not run the
    // leaving path.
    const auto before = h.game().loadLocal("resumeStartTime").number();
    h.platform().device().fireBackKey();
    h.frames(2);
    EXPECT_TRUE(h.game()._isActivate);
    EXPECT_FALSE(h.platform().loop().quitRequested());
    EXPECT_EQ(h.game().loadLocal("resumeStartTime").number(), before);
}

TEST(LifecycleKill, AKillRightAfterLeavingKeepsTheLeavingTime) {
    // The directory is chosen here so that it outlives the first harness and the second one can
    // boot from it.
    const std::string dir = test::makeTempDir("lifecycle-kill");
    double leftAt = 0;
    {
        test::HarnessOptions o;
        o.dataDir = dir;
        test::Harness h(o);
        // Moves the leaving time well away from the boot time, so the two cannot be confused.
        h.platform().virtualClock()->advance(90000);
        h.frames(1);
        leftAt = h.platform().clock().epochMs();
        h.platform().device().fireDeactivate();
        // The process is killed here: nothing more runs.
    }
    EXPECT_EQ(onDisk(dir)->get("resumeStartTime").number(), leftAt);
    {
        test::HarnessOptions o;
        o.dataDir = dir;
        test::Harness h(o);
        // The second boot must find the stamp as it was left and not replace it with its own time.
        // The bootCount of 2 confirms that it read the same store.
        EXPECT_EQ(h.game().loadLocal("resumeStartTime").number(), leftAt);
        EXPECT_EQ(h.game().loadLocal("bootCount").number(), 2);
    }
    std::filesystem::remove_all(dir);
}

TEST(LifecycleKill, ClosingTheWindowGoesToTheBackgroundFirstThenQuits) {
    const std::string dir = test::makeTempDir("lifecycle-close");
    double leftAt = 0;
    {
        test::HarnessOptions o;
        o.dataDir = dir;
        test::Harness h(o);
        h.game().saveLocal("exp", 77);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        // The event goes through SDL's own queue, and a single frame has to handle both the move
        // to the background and the request to quit.
        SDL_PushEvent(&quit);
        h.frames(1);
        EXPECT_TRUE(h.platform().loop().quitRequested());
        EXPECT_FALSE(h.game()._isActivate);
        leftAt = h.platform().clock().epochMs();
    }
    auto saved = onDisk(dir);
    EXPECT_EQ(saved->get("exp").number(), 77);
    EXPECT_EQ(saved->get("resumeStartTime").number(), leftAt);
    std::filesystem::remove_all(dir);
}

TEST(LifecycleBoot, AReturnBeforeStartUpHasEndedNeedsNoUi) {
    test::HarnessOptions o;
    // Without a boot root2 is still null, so the handlers for leaving and returning have no screen
    // to work on. The boot must then still reach its end with the game active.
    o.boot = false;
    test::Harness h(o);
    ASSERT_FALSE(h.game().root2);
    h.platform().device().fireDeactivate();
    h.platform().device().fireActivate();
    EXPECT_TRUE(h.bootToEnd());
    EXPECT_TRUE(h.game()._isActivate);
}

}  // namespace
