// The character table and the lookup from a character index to a clip class and frame.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/GameMain.h"

namespace {

// Checks the character table's 7128 rows and the lookup that turns a numeric index into a clip
// class name and a frame. The table tests compare rows with fixed bounds, fixed samples and an
// ordering rule; the lookup tests fetch the same table and pass it to linkageFrameOf with each
// index. The frame counts below are the upper bounds, one for each package from 0 to 29, and they
// add up to 7128.
constexpr int kMascotFrames[30] = {280, 557, 528, 390, 247, 432, 359, 261, 344, 191,
                                   240, 228, 194, 224, 157, 212, 191, 152, 211, 213,
                                   169, 215, 138, 119, 115, 140, 111, 122, 116, 272};

TEST(CharacterTable, HoldsEveryMascotFrameExactlyOnce) {
    auto table = GameMain::enemyDataTable();
    ASSERT_EQ(table.size(), 7128u);
    std::set<std::pair<int, int>> seen;
    for (const auto& row : table) {
        // The package range must be asserted before the frame check, because row.package indexes
        // kMascotFrames there. An ASSERT leaves the test at once, so a bad package never reaches
        // the array.
        ASSERT_GE(row.package, 0);
        ASSERT_LE(row.package, 29);
        ASSERT_GE(row.frame, 1);
        ASSERT_LE(row.frame, kMascotFrames[row.package]) << "package " << row.package;
        EXPECT_TRUE(seen.insert({row.package, row.frame}).second)
            << "twice: " << row.package << ", " << row.frame;
    }
    EXPECT_EQ(seen.size(), 7128u);  // with the bounds above: every (package, frame) once
}

TEST(CharacterTable, KeepsTheGivenRows) {
    auto table = GameMain::enemyDataTable();
    const std::pair<int, GameMain::EnemyDataRow> given[] = {
        {0, {2, 206}},  {1, {20, 69}},   {2, {2, 170}},    {3, {2, 224}},    {4, {0, 180}},
        {5, {2, 389}},  {6, {2, 207}},   {7, {2, 193}},    {8, {15, 102}},   {9, {19, 51}},
        {10, {2, 231}}, {11, {14, 110}}, {7125, {12, 33}}, {7126, {1, 413}}, {7127, {3, 286}}};
    for (const auto& [i, row] : given) {
        EXPECT_EQ(table[i].package, row.package) << "row " << i;
        EXPECT_EQ(table[i].frame, row.frame) << "row " << i;
    }
}

TEST(CharacterTable, MixesPackagesOverTheWholeTable) {
    // No long runs of one package and no package kept in frame order.
    auto table = GameMain::enemyDataTable();
    // Both counters start at 1 because a single row is already a run of one. Packages 2, 2, 1 give
    // runs of 1, 2, 1 and a longest run of 2; seven equal neighbours still pass, eight fail.
    int longestRun = 1, run = 1;
    for (std::size_t i = 1; i < table.size(); ++i) {
        run = table[i].package == table[i - 1].package ? run + 1 : 1;
        longestRun = std::max(longestRun, run);
    }
    EXPECT_LT(longestRun, 8);
    for (int p = 0; p < 30; ++p) {
        // Frames start at 1, so 0 lets the first row of a package count as ascending. Frames 5, 9,
        // 3 clear the flag at 3. A package without rows would leave it true and fail as well.
        int previous = 0;
        bool ascending = true;
        for (const auto& row : table)
            if (row.package == p)
                ascending = ascending && row.frame > previous, previous = row.frame;
        EXPECT_FALSE(ascending) << "package " << p << " is in frame order";
    }
}

TEST(CharacterLookup, GivesTheRangeEdges) {
    auto table = GameMain::enemyDataTable();
    struct Case {
        double index;
        const char* linkageName;
        int frame;
    };
    // The edges come from adding up block sizes: 7128 + 1590 = 8718, + 258 = 8976, + 231 = 9207, +
    // 831 = 10038. Index 8717 is therefore frame 8717 - 7128 + 1 = 1590.
    const Case cases[] = {
        {0, "MC_pomrin2", 206},
        {4, "MC_pomrin0", 180},
        {7127, "MC_pomrin3", 286},
        {7128, "MC_chara_zephal", 1},
        {8717, "MC_chara_zephal", 1590},
        {8718, "MC_chara2", 1},
        {8975, "MC_chara2", 258},
        {8976, "MC_zephal_chara_3", 1},
        {9206, "MC_zephal_chara_3", 231},
        {9207, "MC_chara_mona", 1},
        {10037, "MC_chara_mona", 831},
        // Indexes past the end and below 0 fold into range like any other.
        {10038, "MC_pomrin2", 206},
        {10038 + 5, "MC_pomrin2", 389},
        {-1, "MC_chara_mona", 831},
        {-10038, "MC_pomrin2", 206},
        {-10038 * 3 + 7128, "MC_chara_zephal", 1},
        // Values that are no number count as 0.
        {NAN, "MC_pomrin2", 206},
        {INFINITY, "MC_pomrin2", 206},
    };
    for (const auto& c : cases) {
        auto lf = GameMain::linkageFrameOf(table, c.index);
        EXPECT_EQ(lf.linkageName, c.linkageName) << "index " << c.index;
        EXPECT_EQ(lf.frame, c.frame) << "index " << c.index;
    }
}

TEST(CharacterLookup, NamesEveryCharacterOnce) {
    auto table = GameMain::enemyDataTable();
    std::set<std::pair<std::string, int>> seen;
    // One full cycle of indexes, without folding.
    for (int i = 0; i < 10038; ++i) {
        auto lf = GameMain::linkageFrameOf(table, i);
        EXPECT_TRUE(seen.insert({lf.linkageName, lf.frame}).second) << "index " << i;
    }
    EXPECT_EQ(seen.size(), 10038u);
}

}  // namespace
