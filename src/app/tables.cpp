// Building the data tables the start script makes: skill-level rows, party, rare weapons and the
// lucky bag's tables.

#include <cmath>
#include <cstdio>

#include "app/GameMain.h"

namespace {

// A number with one decimal, as the skill buttons show gains.
std::string oneDecimal(double v) {
    // snprintf cuts the text at the buffer's size instead of writing past it. 1.26 gives 1.3, and
    // 2 gives 2.0.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

std::string blue(const std::string& s) {
    return "<font color='#0000FF'>" + s + "</font>";
}
std::string red(const std::string& s) {
    return "<font color='#FF0000'>" + s + "</font>";
}

// Both languages are kept side by side, so the text functions can choose at call time. The index
// into kRowTitles is the skill row, with 0 for the tap shot.
struct RowTitle {
    const char* ja;
    const char* en;
};
// The bracketed titles of the tap shot and the six skill levels.
constexpr RowTitle kRowTitles[7] = {
    {"【タップショット】", "[Tap Shot]"},         {"【おともショット】", "[Buddy Shot]"},
    {"【オートタップ】", "[Auto Tap]"},           {"【クリティカル】", "[Critical]"},
    {"【なかまブースト】", "[Party Boost]"},      {"【ついげき】", "[Follow-up]"},
    {"【ポイントきゅうしゅう】", "[Point Drain]"}};

// Skill row k's value with its unit.
std::string valueWithUnit(int k, const std::string& v, bool english) {
    // Takes rows 1 to 6, with 6 falling to the default. Row 0 never comes here, since getNameTxt
    // writes the tap shot's damage itself. Row 2 with a value of 3 gives "3 taps/sec".
    switch (k) {
        case 1:
            return english ? v + "x tap DMG" : "タップの" + v + "倍";
        case 2:
            return english ? v + " taps/sec" : "毎秒" + v + "タップ";
        case 3:
            return english ? v + "% critical" : "クリティカル" + v + "%";
        case 4:
            return english ? v + "% party speed" : "仲間の攻撃速度" + v + "%";
        case 5:
            return english ? v + "% of tap DMG" : "タップの" + v + "%";
        default:
            return english ? v + "% points per tap" : "1タップごとにポイント" + v + "%";
    }
}

}  // namespace

// Builds seven rows, the tap shot and six skills, each a record of functions rather than finished
// text. What they return therefore follows the levels, coins and language of the moment they are
// called.
void GameMain::initSkillLevelTables() {
    // Indexed by row and compared with tapLv, not with the skill's own level: for row 3 checkLock
    // is true while tapLv is below 6.
    _wazaUnlockLvs = {0, 2, 4, 6, 8, 10, 12, 14};
    _meDataArray = plat::list();
    auto* self = this;
    // The functions read the store and the language when they are called.
    auto stored = [self](const std::string& key) {
        double v = self->_so_data ? self->_so_data->get(key).toNumber() : 0;
        // An absent store or a value that is not a number counts as level 0. This matters for
        // checkLock, as a comparison with NaN is false and would make a row look unlocked.
        return std::isnan(v) ? 0.0 : v;
    };
    for (int row = 0; row <= 6; ++row) {
        // Captured by value below, together with row, because the functions outlive this loop.
        const std::string levelKey = row == 0 ? "tapLv" : "wazaLv" + std::to_string(row);
        auto getNameTxt = plat::Value::fn([self, stored, row, levelKey]() -> plat::Value {
            const bool en = self->_isE;
            std::string value =
                row == 0 ? oneDecimal(self->getTapPow()) + " " + self->_DAMGE
                         : valueWithUnit(row, self->getWazaPower(row, stored(levelKey)), en);
            return std::string(en ? kRowTitles[row].en : kRowTitles[row].ja) + "\n" +
                   blue("Lv" + plat::numberToText(stored(levelKey))) + "\n" + red(value);
        });
        auto getBtnTxt = plat::Value::fn([self, stored, row]() -> plat::Value {
            if (row != 0) return self->getSkillTxt(row);
            double price = self->getWazaPrice(0, stored("tapLv"));
            // The gain is the difference between two getTapPow results, shown with one decimal:
            // 3.5 against 3.0 reads +0.5DMG.
            return "  " + plat::numberToText(price) + "\n" + self->_LVUP + "\n" +
                   red("+" + oneDecimal(self->getTapPow(1) - self->getTapPow(0)) + "DMG");
        });
        auto checkLock = plat::Value::fn([self, stored, row]() -> plat::Value {
            if (row == 0) return stored("coin") >= self->getWazaPrice(0, stored("tapLv"));
            return stored("tapLv") < self->_wazaUnlockLvs[row];
        });
        // Frames run from 34 for the tap shot to 40 for row 6, so the rows must keep their order.
        _meDataArray->push(plat::record({{"getNameTxt", getNameTxt},
                                         {"getBtnTxt", getBtnTxt},
                                         {"checkLock", checkLock},
                                         {"frame", 34 + row}}));
    }
}

// Makes 79 rows and leaves _friendDataArray empty for initVarsData to fill. Names are taken in the
// language of this moment, so a change of language needs the table built again.
void GameMain::initFriendTables() {
    _friendDataArray0 = plat::list();
    for (int row = 0; row < 79; ++row) {
        static constexpr int kLastFrames[4] = {77, 78, 80, 90};
        // Rows 0 to 74 use frames 1 to 75 in step. The last four do not follow on and come from
        // the short list: row 75 gets 77 and row 78 gets 90.
        int frame = row < 75 ? row + 1 : kLastFrames[row - 75];
        _friendDataArray0->push(
            plat::record({{"charaName", partyCharaName(row, _isE)}, {"frame", frame}}));
    }
    _friendDataArray = plat::list();
}

void GameMain::initVarsData() {
    // The party rows come first in the start script; a script that has not built them yet
    // gets them here, so the slots are never filled from nothing.
    if (!_friendDataArray0 || !_friendDataArray) initFriendTables();
    // The first 33 of the 79 rows fill the party slots, matching friendLv1 to friendLv33 in the
    // save record. This appends, so a second call without initFriendTables before it would add the
    // same 33 again.
    for (int index = 0; index <= 32; ++index) _friendDataArray->push(_friendDataArray0->at(index));
}

void GameMain::initRareWeponTables() {
    // Each weapon becomes a list holding one record, so readers have to take element 0 to reach
    // its fields.
    auto weapon = [](const char* key, const char* name, const char* en, int frame, double rate) {
        return plat::list({plat::Value(plat::record(
            {{"key", key}, {"name", name}, {"en", en}, {"frame", frame}, {"baseRate", rate}}))});
    };
    rareWepon1Array = weapon("item_wepon_finger", "タップフィンガー", "Tap Finger", 1, 1);
    rareWepon2Array = weapon("item_wepon_knife", "タップナイフ", "Tap Knife", 15, 3);
    rareWepon3Array = weapon("item_wepon_gun1", "タップライフル", "Tap Rifle", 67, 12);
    rareWepon4Array = weapon("item_wepon_gun2", "タップマシンガン", "Tap Machine Gun", 424, 100);
}

void GameMain::initGachaTables() {
    struct Prize {
        const char* en;
        const char* ja;
        int per;
    };
    // The order is the skill number: entry 0 is skill 1. Moving a line renumbers the skills in the
    // names made below.
    static constexpr Prize kPrizes[14] = {
        {"Pomrin Bomb", "ぽむりんボム", 50}, {"Pow UP", "攻撃力UP", 35},
        {"Homing", "ホーミング", 30},        {"EXP rush", "経験値ラッシュ", 25},
        {"Speed UP", "速度UP", 20},          {"Auto Tap", "自動タップ", 15},
        {"Body attack", "体当たり", 14},     {"Mine", "地雷", 13},
        {"Reflec attack", "反射攻撃", 12},   {"777 attack", "スリーセブン", 11},
        {"Monster's dance", "百鬼夜行", 10}, {"HP1/4 attack", "HP1/4ダメージ", 9},
        {"Bonus EXP", "報酬増加", 8},        {"Time extend", "時間延長", 7}};
    _gachaInfoArray = plat::list();
    for (int r = 0; r < 14; ++r) {
        const std::string no = r == 0 ? "１" : std::to_string(r + 1);  // skill 1 full-width
        // Finished text, unlike the functions in the skill rows: the language is fixed when the
        // table is built. Row 0 reads Skill1"Pomrin Bomb" in English, and in Japanese has a line
        // break after the number.
        std::string name = _isE ? "Skill" + std::to_string(r + 1) + "\"" + kPrizes[r].en + "\""
                                : "スキルNo" + no + "\n「" + kPrizes[r].ja + "」";
        _gachaInfoArray->push(plat::record({{"name", name}, {"per", kPrizes[r].per}}));
    }
    _gachaKyaraArray = gachaKyaraTable();
}
