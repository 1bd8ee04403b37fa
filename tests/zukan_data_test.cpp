// The collection book's pages and cards, and the per-tier progress records on disk.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "harness/booted_suite.h"
#include "progress/ZukanData.h"

namespace {

class ZukanDataSuite : public test::BootedSuite<ZukanDataSuite> {};

TEST_F(ZukanDataSuite, PagesAndCardsCoverEveryCharacterThenTheCertificates) {
    ASSERT_EQ(ZukanData::zukan_page_max, 1676);
    ASSERT_EQ(ZukanData::zukanMaster.size(), 1676u);
    ASSERT_EQ(ZukanData::_allArray.size(), 10038u);
    struct PageCase {
        int page;
        int firstFrame;  // 0: a certificate page
        const char* certificate;
    } cases[] = {{0, 1, ""},
                 {1, 7, ""},
                 {1672, 10033, ""},
                 {1673, 0, "Syouzyou"},
                 {1674, 0, "Syouzyou2"},
                 {1675, 0, "Syouzyou3"}};
    for (const PageCase& c : cases) {
        const ZukanPage& page = ZukanData::zukanMaster[c.page];
        SCOPED_TRACE(c.page);
        EXPECT_EQ(page.isSyouzyou, c.firstFrame == 0);
        EXPECT_EQ(page._this, c.certificate);
        if (c.firstFrame == 0) {
            EXPECT_TRUE(page.a.empty());
            continue;
        }
        ASSERT_EQ(page.a.size(), 6u);
        for (int slot = 0; slot < 6; ++slot) {
            EXPECT_EQ(page.a[slot].frame, c.firstFrame + slot);
            EXPECT_EQ(page.a[slot].id, c.firstFrame + slot);
            EXPECT_EQ(page.a[slot].msg, "");
            EXPECT_FALSE(page.a[slot].isFavo.has_value());
        }
    }
    for (int n = 1; n <= 10038; ++n) {
        const ZukanCard& card = *ZukanData::_allArray[n - 1];
        ASSERT_EQ(card.id, n);
        ASSERT_EQ(card.frame, n);
        // Card k lies on page (k - 1) div 6, slot (k - 1) mod 6.
        ASSERT_EQ(&ZukanData::zukanMaster[(n - 1) / 6].a[(n - 1) % 6], &card);
    }
}

TEST_F(ZukanDataSuite, TierIndexesRiseOnlyAndLandOnDiskWithTheNextFlush) {
    // A first boot starts every tier at 0.
    for (int tier = 1; tier <= 3; ++tier) EXPECT_EQ(ZukanData::loadCharaSaveData(tier), 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Step {
        plat::Value before;  // the tier's stored value first (undefined: leave it)
        double index, tier;
        const char* key;
        double after;
    } steps[] = {
        {plat::Value(), 3, 1, "zukanNormalIndex", 3},
        {plat::Value(), 2, 1, "zukanNormalIndex", 3},  // never lowered
        {plat::Value(), 4, 0, "zukanNormalIndex", 4},  // tier 0 counts as normal
        {plat::Value(), 4, 5, "zukanSRareIndex", 4},   // any other tier is super-rare
        {plat::Value(), 7, 2, "zukanRareIndex", 7},
        {plat::Null{}, 5, 2, "zukanRareIndex", 5},          // an absent key takes the index
        {plat::Value("junk"), 2, 3, "zukanSRareIndex", 2},  // so does a damaged one
        {plat::Value(nan), 1, 1, "zukanNormalIndex", 1},
        {plat::Value(), nan, 1, "zukanNormalIndex", 1},  // a NaN index is ignored
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        if (!s.before.isUndefined()) g().saveLocal(s.key, s.before);
        ZukanData::saveChara(s.index, s.tier);
        EXPECT_EQ(g().loadLocal(s.key).toNumber(), s.after);
        EXPECT_EQ(ZukanData::loadCharaSaveData(s.tier), s.after);
    }
    g().saveLocal("zukanRareIndex", "junk");
    EXPECT_EQ(ZukanData::loadCharaSaveData(2), 0) << "a damaged index reads 0";
    ZukanData::saveChara(9, 3);
    g().flushLocal();
    EXPECT_EQ(test::onDisk(h().dataDir())->get("zukanSRareIndex").toNumber(), 9);
}

}  // namespace
