#include <gtest/gtest.h>

#include "harness/harness.h"
#include "progress/ZukanData.h"

namespace {

TEST(Startup, BootsToTheBattleScreenWithTheUiRoot) {
    test::Harness h;
    ASSERT_TRUE(h.game().isBooted());
    ASSERT_TRUE(h.game().root2);
    EXPECT_EQ(h.game().root2->parent(), &h.game());
    for (const char* screen : {"Game2", "Kyouka", "Gacha", "ZukanPanel", "Room", "Ranking",
                               "Setting", "Tab", "Share", "NameSetting", "BtnShare"}) {
        EXPECT_TRUE(h.find(screen)) << screen;
    }
    EXPECT_EQ(h.game()._p, h.find("Game2"));
    EXPECT_EQ(ZukanData::_allZukanPageCount, 1674);
}

}  // namespace
