// The game's data tables: their counts, given rows and the rules their content keeps.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/GameMain.h"
#include "harness/harness.h"

namespace {

// Checks the content of the game's tables against fixed rows, counts and ranges. The Tables tests
// share one harness, built before the first of them, and read its game through game(), so whatever
// a test writes to a row or to the store stays for the tests after it unless it is erased. The
// English titles are checked on a separate harness started in that language. The array here is
// indexed by linkage_id and holds the highest frame a picture row may name for that id, counting
// from 1.
constexpr int kMascotFrames[30] = {280, 557, 528, 390, 247, 432, 359, 261, 344, 191,
                                   240, 228, 194, 224, 157, 212, 191, 152, 211, 213,
                                   169, 215, 138, 119, 115, 140, 111, 122, 116, 272};

// Counts a UTF-8 string in UTF-16 units: a kana is one unit here but three bytes in size().
std::size_t utf16Units(const std::string& s) {
    return plat::utf16Length(s);
}

// Keeps one harness for the whole suite, so the tables are filled once and not before each test.
class Tables : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        h = new test::Harness();
        auto& g = h->game();
        // The start script's table steps, in its order (also when start-up already ran them).
        g.initSkillLevelTables();
        g.initFriendTables();
        g.initVarsData();
        g.initRareWeponTables();
        g.initGachaTables();
    }
    static void TearDownTestSuite() { delete h, h = nullptr; }
    GameMain& game() { return h->game(); }
    static test::Harness* h;
};
// The static member needs this definition outside the class; it stays null until SetUpTestSuite
// runs.
test::Harness* Tables::h = nullptr;

TEST_F(Tables, PowerUpPicturesKeepTheirCountsRowsAndRepeats) {
    const auto& rows = game()._gachaKyaraArray;
    ASSERT_EQ(rows.size(), 1226u);
    constexpr int kCounts[30] = {50, 39, 40, 58, 34, 35, 62, 33, 41, 20, 72, 35, 43, 38, 35,
                                 56, 40, 55, 58, 55, 48, 37, 28, 14, 38, 30, 30, 37, 32, 33};
    std::map<int, int> perPackage;
    std::map<std::pair<int, int>, int> pictures;
    for (const auto& r : rows) {
        // These are ASSERTs because linkage_id indexes kMascotFrames below: a bad id ends the test
        // before it can read outside the array.
        ASSERT_GE(r.linkage_id, 0);
        ASSERT_LE(r.linkage_id, 29);
        ASSERT_GE(r.frame, 1);
        ASSERT_LE(r.frame, kMascotFrames[r.linkage_id]);
        ++perPackage[r.linkage_id];
        ++pictures[{r.linkage_id, r.frame}];
    }
    // Indexing the map gives 0 for an id that no row used, so a missing package fails with a count
    // of 0.
    for (int p = 0; p < 30; ++p) EXPECT_EQ(perPackage[p], kCounts[p]) << "package " << p;
    // 1,223 different pictures, three of them used twice, make up the 1,226 rows.
    EXPECT_EQ(pictures.size(), 1223u);
    std::set<std::pair<int, int>> repeated;
    for (auto& [pic, n] : pictures)
        if (n > 1) {
            EXPECT_EQ(n, 2);
            repeated.insert(pic);
        }
    EXPECT_EQ(repeated, (std::set<std::pair<int, int>>{{10, 22}, {17, 89}, {18, 34}}));
    const std::pair<int, std::pair<int, int>> given[] = {
        {0, {7, 221}},  {1, {13, 223}}, {2, {12, 113}}, {3, {9, 116}},    {4, {6, 198}},
        {14, {14, 91}}, {15, {29, 48}}, {16, {23, 28}}, {1224, {1, 549}}, {1225, {1, 556}}};
    for (auto& [i, pic] : given) {
        EXPECT_EQ(rows[i].linkage_id, pic.first) << "row " << i;
        EXPECT_EQ(rows[i].frame, pic.second) << "row " << i;
    }
    // Level L shows row L mod 1,226: 15 is the first card, 1,226 wraps to row 0.
    EXPECT_EQ(rows[1241 % 1226].frame, rows[15].frame);
    EXPECT_EQ(rows[1226 % 1226].linkage_id, 7);
}

TEST_F(Tables, SkillPrizesHaveTheirTitlesAndPercents) {
    const auto& prizes = game()._gachaInfoArray;
    ASSERT_EQ(prizes->size(), 14u);
    const int per[14] = {50, 35, 30, 25, 20, 15, 14, 13, 12, 11, 10, 9, 8, 7};
    for (int r = 0; r < 14; ++r) EXPECT_EQ(prizes->at(r)["per"].toNumber(), per[r]);
    // The harness runs in Japanese: skill 1 has the full-width digit, skill 10 ASCII digits.
    ASSERT_FALSE(game()._isE);
    EXPECT_EQ(prizes->at(0)["name"].toText(), "スキルNo１\n「ぽむりんボム」");
    EXPECT_EQ(prizes->at(5)["name"].toText(), "スキルNo6\n「自動タップ」");
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the rest of the title open.
    EXPECT_EQ(prizes->at(9)["name"].toText().rfind("スキルNo10\n", 0), 0u);
}

TEST(TablesEnglish, SkillPrizeTitlesInEnglish) {
    test::HarnessOptions options;
    options.language = "en-US";
    test::Harness h(options);
    h.game().initGachaTables();
    EXPECT_EQ(h.game()._gachaInfoArray->at(5)["name"].toText(), "Skill6\"Auto Tap\"");
    EXPECT_EQ(h.game()._gachaInfoArray->at(9)["name"].toText(), "Skill10\"777 attack\"");
    EXPECT_EQ(h.game()._friendDataArray0->at(0)["charaName"].toText(), "Tiny Pomrin");
}

TEST_F(Tables, CooldownsAndStripRows) {
    ASSERT_EQ(game()._skillSecArray.size(), 14u);
    EXPECT_EQ(game()._skillSecArray[0], 600);
    EXPECT_EQ(game()._skillSecArray[9], 4620);
    EXPECT_EQ(game()._skillSecArray[11], 7200);
    ASSERT_EQ(game()._SKILL_NAME_ARRAY->size(), 14u);
    for (const auto& row : game()._SKILL_NAME_ARRAY->items)
        EXPECT_FALSE(row["name"].toText().empty());
}

TEST_F(Tables, PartySlotsShareTheFirst33Rows) {
    const auto& all = game()._friendDataArray0;
    const auto& slots = game()._friendDataArray;
    ASSERT_EQ(all->size(), 79u);
    ASSERT_EQ(slots->size(), 33u);
    std::set<std::string> names;
    for (int r = 0; r < 79; ++r) {
        // Rows 0 to 74 use frame r + 1; the last four jump, so row 75 has frame 77 and row 78 has
        // frame 90.
        int frame = r < 75 ? r + 1 : std::vector<int>{77, 78, 80, 90}[r - 75];
        EXPECT_EQ(all->at(r)["frame"].toNumber(), frame) << "row " << r;
        // The insert reports false for a name already in the set, so a repeated name fails at its
        // second row.
        EXPECT_TRUE(names.insert(all->at(r)["charaName"].toText()).second);
    }
    EXPECT_EQ(slots->at(32)["frame"].toNumber(), 33);
    // Shared rows: a field added to a slot is seen in the catalogue.
    slots->at(5).object()->set("lv", 9);
    EXPECT_EQ(all->at(5)["lv"].toNumber(), 9);
}

TEST_F(Tables, RareWeaponsAndTheirPower) {
    EXPECT_EQ(game().rareWepon4Array->at(0)["key"].toText(), "item_wepon_gun2");
    EXPECT_EQ(game().rareWepon4Array->at(0)["frame"].toNumber(), 424);
    // Holds only while the store has no weapon counts, which is why the keys set below are erased
    // at the end.
    EXPECT_EQ(game().getTotalWeponPow(), 1);
    game()._so_data->set("item_wepon_knife", 2);
    game()._so_data->set("item_wepon_gun1", 1);
    // Two knives and one gun raise the total from 1 to 19.
    EXPECT_EQ(game().getTotalWeponPow(), 19);
    game()._so_data->erase("item_wepon_knife");
    game()._so_data->erase("item_wepon_gun1");
}

TEST_F(Tables, RareCharacters) {
    ASSERT_EQ(game()._rareAllArray->size(), 9u);
    ASSERT_EQ(game()._rareAllArray2->size(), 9u);
    EXPECT_EQ(game().rare4Array->size(), 3u);
    const int frames[18] = {81, 82, 83, 84, 85, 86, 87, 88, 89, 91, 92, 93, 94, 95, 96, 97, 99, 98};
    const double rates[9] = {0.5, 0.5, 1, 1, 2, 2, 10, 10, 10};
    const int rare2[9] = {7, 7, 8, 8, 9, 9, 10, 10, 10};
    for (int n = 0; n < 18; ++n) {
        // The 18 characters run on through two lists of nine, and the rates and rare2 values
        // repeat for the second. For n = 16 this is row 7 of the second list: no 17, key r17,
        // frame 99, rate 10.
        auto row = (n < 9 ? game()._rareAllArray : game()._rareAllArray2)->at(n % 9);
        EXPECT_EQ(row["no"].toNumber(), n + 1);
        EXPECT_EQ(row["key"].toText(), "r" + std::to_string(n + 1));
        // The last two frames are out of order: 99 comes before 98.
        EXPECT_EQ(row["frame"].toNumber(), frames[n]);
        EXPECT_EQ(row["baseRate"].toNumber(), rates[n % 9]);
        EXPECT_EQ(row["rare2"].toNumber(), rare2[n % 9]);
        EXPECT_EQ(row["nowAtk"].toNumber(), 1);
        EXPECT_FALSE(row["name"].toText().empty());
        EXPECT_FALSE(row["en"].toText().empty());
    }
}

TEST_F(Tables, SkillLevelRowsReadTheStoreWhenCalled) {
    const auto& rows = game()._meDataArray;
    ASSERT_EQ(rows->size(), 7u);
    EXPECT_EQ(game()._wazaUnlockLvs, (std::vector<int>{0, 2, 4, 6, 8, 10, 12, 14}));
    for (int i = 0; i < 7; ++i) EXPECT_EQ(rows->at(i)["frame"].toNumber(), 34 + i);
    // The rows were built before these levels were set, so Lv3 and Lv4 can show up only if
    // getNameTxt reads the store at each call.
    game()._so_data->set("tapLv", 3);
    game()._so_data->set("wazaLv2", 4);
    EXPECT_NE(rows->at(0)["getNameTxt"]().toText().find("Lv3"), std::string::npos);
    EXPECT_NE(rows->at(2)["getNameTxt"]().toText().find("Lv4"), std::string::npos);
    // Row 2 unlocks at tap level 4, row 1 at 2.
    EXPECT_TRUE(rows->at(2)["checkLock"]().toBool());
    // With tapLv at 3, row 1 (level 2) is open while row 2 (level 4) is locked.
    EXPECT_FALSE(rows->at(1)["checkLock"]().toBool());
    // Row 0 has unlock level 0, so the tap level cannot lock it; the case here is a coin count
    // exactly equal to the price.
    game()._so_data->set("coin", game().getWazaPrice(0, 3));
    EXPECT_TRUE(rows->at(0)["checkLock"]().toBool());
}

TEST_F(Tables, NameWordsKeepTheirForms) {
    const auto& en = game()._KEYWORDS_en;
    const auto& jp = game()._KEYWORDS_jp;
    ASSERT_EQ(en.size(), 128u);
    ASSERT_EQ(jp.size(), 144u);
    EXPECT_EQ(std::set<std::string>(en.begin(), en.end()).size(), 128u);
    for (const auto& w : en) {
        EXPECT_GE(w.size(), 3u) << w;
        EXPECT_LE(w.size(), 22u) << w;
        // The cast matters because a negative char passed to isupper or isalpha is undefined
        // behaviour.
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(w[0]))) << w;
        for (char c : w) EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(c))) << w;
    }
    for (const auto& w : jp) {
        EXPECT_GE(utf16Units(w), 1u) << w;
        EXPECT_LE(utf16Units(w), 13u) << w;
        // Looks for the ASCII space only; a full-width space would pass.
        EXPECT_EQ(w.find(' '), std::string::npos) << w;
    }
}

}  // namespace
