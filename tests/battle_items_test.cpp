// The battle screen's drink icon: the stored continue drinks show on it from boot, after a
// server push and after a refresh, and a damaged count reads 0; presses go through it.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "harness/game_on_server.h"

namespace {

using plat::Value;
using test::GameOnServer;

std::string drinkText(test::Harness& h) {
    auto txt = std::dynamic_pointer_cast<plat::TextField>(h.find("Game2.Drink._txt"));
    return txt ? txt->text() : "(no drink count)";
}

TEST(DrinkIcon, ShowsTheStoredCountFromBootAfterAPushAndReadsADamagedCountAs0) {
    GameOnServer game;
    GameMain& g = game.g();
    game.h->closeFirstBootScreens();
    EXPECT_EQ(drinkText(*game.h), "x1") << "a new install starts with one drink";

    // A time answer whose push line sets the drinks refreshes the icon.
    const double phone = std::round(game.P().clock().epochMs() / 1000);
    game.server.on("api/time.php", testsupport::text(g.Encrypt(Value(phone)) + "\nitem_drink=7\n"));
    g.saveLocal("lastLoadTime", plat::Null{});
    bool answered = false;
    g.loadTime(Value::fn([&] { answered = true; }));
    ASSERT_TRUE(game.pumpUntil([&] { return answered; }, 8000));
    EXPECT_EQ(g.loadLocal("item_drink").toNumber(), 7);
    EXPECT_EQ(drinkText(*game.h), "x7");

    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        Value stored;
        const char* shown;
    } cases[] = {{0, "x0"},      {"12", "x12"},       {999, "x999"}, {1000, "x999+"},
                 {-2, "x0"},     {2.5, "x0"},         {inf, "x0"},   {std::nan(""), "x0"},
                 {"junk", "x0"}, {plat::Null{}, "x0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toText());
        g.saveLocal("item_drink", c.stored);
        g.updateDrink();
        EXPECT_EQ(drinkText(*game.h), c.shown);
    }

    // A second boot shows the stored count before anything refreshes it.
    g.saveLocal("item_drink", 4);
    g.flushLocal();
    game.reboot();
    EXPECT_EQ(drinkText(*game.h), "x4");
}

TEST(DrinkIcon, APressOnItReachesTheTapArea) {
    test::Harness h;
    h.closeFirstBootScreens();
    GameMain& g = h.game();
    auto shots = [&] {
        return g._myShellCache1_index + g._myShellCache2_index + g._myShellCache3_index;
    };
    const plat::Rect icon = h.find("Game2.Drink")->getBounds(nullptr);
    ASSERT_GT(icon.w, 0);
    const auto before = shots();
    h.tap(icon.x + icon.w / 2, icon.y + icon.h / 2);
    h.frames(2);
    EXPECT_GT(shots(), before) << "the press fired a shot";
}

// The icon and the announcement of drinks won, for a look in both languages.
TEST(DrinkIcon, ScreenshotOfADrinkRewardInBothLanguages) {
    for (const char* lang : {"ja-JP", "en-US"}) {
        test::HarnessOptions o;
        o.language = lang;
        test::Harness h(o);
        h.closeFirstBootScreens();
        h.game().saveLocal("item_drink", 3);
        h.game().addedDrinkReward(0, 2);
        h.advance(500);
        EXPECT_EQ(drinkText(h), "x3");
        h.screenshot(std::string("drink_reward_") + lang);
    }
}

}  // namespace
