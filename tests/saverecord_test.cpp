// The save record: a first boot's record, the fix-ups of every boot and the boot count, read
// back from the store file on disk; the player id and the default names.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "harness/harness.h"
#include "platform/store.h"
#include "services/local_time.h"

namespace {

using test::onDisk;
using test::storeFile;

// Writes a save as an older version or a restore might have left it.
void writeSave(const std::string& dataDir,
               std::initializer_list<std::pair<std::string_view, plat::Value>> entries) {
    // Writes straight to the file the game will load, so it must run before the harness starts.
    // The store reads what the file already holds, so a second call adds keys to the first one's
    // save.
    plat::Store store(storeFile(dataDir));
    for (auto& [key, value] : entries) store.data()->set(key, value);
    store.flush();
}

// The keys of the first-boot record (the player's id, name and boot time aside).
const char* const kRecordKeys[] = {"isNotice",
                                   "isBGM",
                                   "isSE",
                                   "SRCount",
                                   "highScore",
                                   "playCount",
                                   "yesterdaysProgress",
                                   "highestClearStage",
                                   "avatar",
                                   "bodyFrame",
                                   "rare2",
                                   "coin",
                                   "stageNo",
                                   "tapLv",
                                   "evoLv",
                                   "gem",
                                   "exp",
                                   "lv1",
                                   "lv2",
                                   "lv3",
                                   "gem2",
                                   "stageDiff",
                                   "isPowerSafe",
                                   "isPowerSafe2",
                                   "loginBonusCount",
                                   "item_mahouzin",
                                   "item_drink",
                                   "c1",
                                   "zukanNormalIndex",
                                   "zukanRareIndex",
                                   "zukanSRareIndex",
                                   "gacyaLv",
                                   "gacyaNoitceLv",
                                   "gacyaPerHosei",
                                   "lastVersion"};

// Both boots use the same folder. The inner blocks end each game before the next step, so the
// second boot knows nothing but what the first left on disk.
TEST(SaveRecord, AFirstBootWritesTheRecordAndALaterBootOnlyCountsAndRepairs) {
    const std::string dir = test::makeTempDir("save-record");
    plat::ObjectRef first;
    double bootTime = 0;
    {
        test::HarnessOptions o;
        o.dataDir = dir;
        test::Harness h(o);
        bootTime = h.game().loadLocal("resumeStartTime").number();
        EXPECT_TRUE(h.game()._isFirstBoot);
        EXPECT_TRUE(h.game()._isBGM);
        EXPECT_TRUE(h.game()._isSE);
        // The music tells the two kinds of boot apart: a first one stays in the menu, a later one
        // goes straight to the battle.
        EXPECT_EQ(h.platform().sound().musicName(), "BGM_ranking")
            << "the menu music of a first boot";
        EXPECT_EQ(h.game()._uid, h.game().loadLocal("uid").text());
        EXPECT_TRUE(h.game()._RANKING_WEBVIEW_API.ends_with("&myID=" + h.game()._uid));
        // Read while the game is still running, so the record cannot owe its presence on disk to a
        // save made at shutdown.
        first = onDisk(dir);  // initCom has flushed
    }
    EXPECT_EQ(first->get("bootCount").number(), 1);
    EXPECT_EQ(first->get("stageNo").number(), 1);
    EXPECT_EQ(first->get("gem").number(), 1);
    EXPECT_EQ(first->get("exp").number(), 0);
    EXPECT_EQ(first->get("avatar").number(), 79);
    EXPECT_EQ(first->get("lastVersion").number(), 100);
    EXPECT_EQ(first->get("isBGM").toBool(), true);
    EXPECT_EQ(first->get("isPowerSafe").isBool(), true);
    EXPECT_EQ(first->get("resumeStartTime").number(), bootTime);
    // The seven skills start at level 0, and the check after the loop makes sure that no eighth
    // key is written.
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(first->get("wazaLv" + std::to_string(n)).number(), 0);
    EXPECT_FALSE(first->has("wazaLv8"));
    // Of the 33 friends the first starts at level 1 and the others at 0.
    for (int n = 1; n <= 33; ++n)
        EXPECT_EQ(first->get("friendLv" + std::to_string(n)).number(), n == 1 ? 1 : 0) << n;
    EXPECT_TRUE(first->get("myScoreArray").list() &&
                first->get("myScoreArray").list()->items.empty());
    // The every-boot fix-ups of an empty save.
    EXPECT_EQ(first->get("rankinRewardIndex").number(), 0);
    EXPECT_EQ(first->get("gemPlayCount").number(), 0);
    EXPECT_TRUE(first->get("gachaKyaraPosFrameArray").list());
    // The second half rules out a list, the very thing the line above asks of its key.
    EXPECT_TRUE(first->get("favoMap").object() && !first->get("favoMap").list());
    EXPECT_TRUE(first->get("friendRequestMap").object());
    // Digits shown as 9, so a text's shape can be compared.
    auto shapeOf = [](std::string s) {
        // Going byte by byte does not harm a Japanese name: in UTF-8 no byte of a longer character
        // falls between '0' and '9'.
        for (auto& c : s)
            if (c >= '0' && c <= '9') c = '9';
        return s;
    };
    EXPECT_EQ(shapeOf(first->get("uid").text()), "999999-9999-9999");
    // The size is tested first because size() - 2 on a shorter name would wrap round to a huge
    // position and make substr throw.
    const std::string name = shapeOf(first->get("userName").text());
    EXPECT_TRUE(name.size() >= 2 && name.substr(name.size() - 2) == "99") << name;
    EXPECT_TRUE(first->get("progressDate").isText());

    {
        test::HarnessOptions o;
        o.dataDir = dir;
        test::Harness h(o);
        EXPECT_FALSE(h.game()._isFirstBoot);
        EXPECT_EQ(h.platform().sound().musicName(), "BGM_game9")
            << "no menu music after the first boot: the battle's, of stage 1";
        EXPECT_FALSE(h.find("NameSetting")->visible);
    }
    auto second = onDisk(dir);
    EXPECT_EQ(second->get("bootCount").number(), 2);
    // strictEquals compares the type as well, so a number that came back as text would fail here.
    for (const char* key : kRecordKeys)
        EXPECT_TRUE(second->get(key).strictEquals(first->get(key))) << key;
    for (const char* key : {"uid", "userName", "resumeStartTime", "progressDate"})
        EXPECT_EQ(second->get(key).toText(), first->get(key).toText()) << key;
    std::filesystem::remove_all(dir);
}

struct FixUpCase {
    plat::Value stageNo;  // undefined: no key
    plat::Value gem;
    double wantStage, wantGem;
};

TEST(SaveRecord, EveryBootRepairsTheStageTheGemsAndMissingKeys) {
    // The stage is at least 1 and the gems at least 0. Missing, zero, negative and unreadable
    // stages all become 1. The gem text "-2" is read as a number first and then raised to 0. The
    // last row holds good values, which must come through unchanged.
    const FixUpCase cases[] = {
        {-3, -5, 1, 0}, {plat::Value(), 0, 1, 0}, {0, 3, 1, 3}, {"abc", "-2", 1, 0}, {7, 1, 7, 1},
    };
    for (const auto& c : cases) {
        const std::string dir = test::makeTempDir("fix-up");
        // A boot count of 4 makes this a later boot, so missing keys are left to the repairs and
        // the first-boot record stays out of it.
        writeSave(dir, {{"bootCount", 4},
                        {"gem", c.gem},
                        {"uid", "260101-0900-0012"},
                        {"favoMap", plat::record({{"12", true}})}});
        // Written in a second step because the key has to be absent altogether in the undefined
        // case; storing an undefined value would not be the same test.
        if (!c.stageNo.isUndefined()) writeSave(dir, {{"stageNo", c.stageNo}});
        {
            test::HarnessOptions o;
            o.dataDir = dir;
            test::Harness h(o);
            // The repaired stage must also be the one the running game uses, not just the one in
            // the file.
            EXPECT_EQ(h.game()._stageNo, c.wantStage) << c.stageNo.toText();
        }
        // Read after the block has ended the game, so this is what the next boot would find.
        auto saved = onDisk(dir);
        EXPECT_EQ(saved->get("bootCount").number(), 5);
        EXPECT_EQ(saved->get("stageNo").toNumber(), c.wantStage) << c.stageNo.toText();
        EXPECT_EQ(saved->get("gem").toNumber(), c.wantGem) << c.gem.toText();
        EXPECT_TRUE(saved->get("favoMap").get("12").toBool()) << "a set map is kept";
        EXPECT_TRUE(saved->get("friendRequestMap").object()) << "a missing map is made";
        EXPECT_FALSE(saved->has("avatar")) << "a later boot writes no first-boot record";
        std::filesystem::remove_all(dir);
    }
}

TEST(SaveRecord, AnIdWithLineBreaksIsCleanedButTheRankingAddressOfThatBootCarriesThem) {
    const std::string dir = test::makeTempDir("uid-breaks");
    writeSave(dir, {{"bootCount", 1}, {"uid", "260101-0900-0012\r\n"}});
    {
        test::HarnessOptions o;
        o.dataDir = dir;
        test::Harness h(o);
        EXPECT_EQ(h.game()._uid, "260101-0900-0012");
        const std::string& url = h.game()._RANKING_WEBVIEW_API;
        // %0D%0A is the percent-encoded form of the carriage return and line feed: this address is
        // made from the id as it was loaded, while _uid already has the cleaned one.
        EXPECT_TRUE(url.ends_with("&myID=260101-0900-0012%0D%0A")) << url;
        // The cleaned id is written back, so the next boot loads it without the line breaks.
        EXPECT_EQ(h.game().loadLocal("uid").text(), "260101-0900-0012");
    }
    std::filesystem::remove_all(dir);
}

TEST(SaveRecord, ThePlayerIdIsTheLocalClockWithTwoDigitsOfItsMilliseconds) {
    test::Harness h;
    auto* clock = h.platform().virtualClock();
    // 540 minutes are nine hours. The instant below is 00:05:03 UTC, and the id must show 0905,
    // the hour on the player's clock.
    clock->setUtcOffsetMinutes(540);
    // 2024-03-07 09:05:03 in Japan.
    const double second = 1709769903000.0;
    // The last two digits are the milliseconds filled up to two places and then cut after two: 5
    // gives 05, 45 stays, and 123 gives 12. So 70 and 700 both end in 70.
    for (auto [ms, nn] : {std::pair{0, "00"},
                          {5, "05"},
                          {45, "45"},
                          {70, "70"},
                          {123, "12"},
                          {700, "70"},
                          {999, "99"}}) {
        // shiftWallClock takes a difference, so the current time is subtracted to land on the
        // exact millisecond whatever the clock showed before.
        clock->shiftWallClock(second + ms - clock->epochMs());
        EXPECT_EQ(h.game().generateUserID(), std::string("240307-0905-03") + nn) << ms;
    }
}

TEST(SaveRecord, DefaultNamesAreAWordOfTheLanguageAndTwoDigits) {
    for (const char* language : {"en-US", "ja-JP"}) {
        test::HarnessOptions o;
        o.language = language;
        test::Harness h(o);
        GameMain& g = h.game();
        std::vector<std::string> words = g._isE ? g._KEYWORDS_en : g._KEYWORDS_jp;
        // A Japanese name may come from either of two lists, an English one from its single
        // keyword list.
        if (!g._isE)
            words.insert(words.end(), g.defaultNameWordsJp().begin(), g.defaultNameWordsJp().end());
        // The bounds start the wrong way round so that the first name drawn already moves them.
        int lowest = 99, highest = 1;
        // With 99 numbers drawn evenly, the chance that 2000 names miss a given one is about 2 in
        // a billion, so the checks on 1 and 99 are steady although the names are random.
        for (int i = 0; i < 2000; ++i) {
            const std::string name = g.getRandomUserName();
            // An ASSERT, because the cuts below need at least one byte of word before the two
            // digits.
            ASSERT_GE(name.size(), 3u);
            // The last two bytes are plain digits, so cutting by bytes cannot split a Japanese
            // character.
            const std::string word = name.substr(0, name.size() - 2);
            const int n = std::stoi(name.substr(name.size() - 2));
            EXPECT_NE(std::find(words.begin(), words.end(), word), words.end()) << name;
            lowest = std::min(lowest, n);
            highest = std::max(highest, n);
        }
        // Together with the highest this fixes the range at 1 to 99; a 00 would show here as 0.
        EXPECT_EQ(lowest, 1);
        EXPECT_EQ(highest, 99);
        // With false the name is the bare word, so it must match a list entry without any cutting.
        EXPECT_EQ(std::find(words.begin(), words.end(), g.getRandomUserName(false)) != words.end(),
                  true);
    }
    const auto& jp = GameMain::defaultNameWordsJp();
    EXPECT_EQ(jp.size(), 112u);
    for (const auto& w : jp) {
        // The length is counted in UTF-16 units, not bytes: a kana is one unit but three bytes in
        // UTF-8, so size() would give three times the length.
        EXPECT_GE(plat::utf16Length(w), 1u);
        EXPECT_LE(plat::utf16Length(w), 12u) << w;
    }
}

}  // namespace
