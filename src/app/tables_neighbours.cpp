// The strengthening screen's prices and powers that the skill-level rows show. To be moved to
// battle/ with the strengthening screen (see app/GameMain_tables.inc).

#include <cmath>

#include "app/GameMain.h"

namespace {

// Computes prices, powers and tap strength from the numbers in _so_data. storedNumber turns a
// missing store or a NaN into 0, so the formulas start from a number. getSkillTxt joins level,
// price and power into one text, and getTapPow scales the level by getTotalWeponPow.
double storedNumber(const plat::ObjectRef& data, const std::string& key) {
    double v = data ? data->get(key).toNumber() : 0;
    return std::isnan(v) ? 0 : v;
}

}  // namespace

// The price grows with the square of level + 2: index 0 costs 80 at level 0 and 180 at level 1.
double GameMain::getWazaPrice(int index, double level) {
    static constexpr double kBase[7] = {5, 16, 64, 256, 512, 1024, 4096};
    if (index < 0 || index > 6) return 0;
    return std::ceil((level + 2) * (level + 2) * kBase[index] * 4);
}

// With step set, only the gain per level is returned and level is ignored. For k 3 at level 4 the
// power is 35 + 3 * 5 = 50 and the step 5.
std::string GameMain::getWazaPower(int k, double level, bool step) {
    static constexpr double kStart[6] = {100, 5, 35, 300, 50, 30};
    static constexpr double kStep[6] = {10, 3, 5, 100, 10, 10};
    if (k < 1 || k > 6) return "1";
    return plat::numberToText(step ? kStep[k - 1] : kStart[k - 1] + (level - 1) * kStep[k - 1]);
}

std::string GameMain::getSkillTxt(int k) {
    double level = storedNumber(_so_data, "wazaLv" + std::to_string(k));
    std::string price = plat::numberToText(getWazaPrice(k, level));
    // An index without an entry unlocks at 0.
    int unlock = k >= 0 && k < static_cast<int>(_wazaUnlockLvs.size()) ? _wazaUnlockLvs[k] : 0;
    std::string unlockLv = "<font color='#0000FF'>" + std::to_string(unlock) + "</font>";
    if (storedNumber(_so_data, "tapLv") >= unlock) {
        std::string word = level < 1 ? (_isE ? "GET!" : "スキルゲット") : _LVUP;
        return "  " + price + "\n" + word + "\n<font color='#FF0000'>+" +
               getWazaPower(k, level, true) + "</font>";
    }
    if (_isE) return "  " + price + "\nUnlocked\nTapLv" + unlockLv + "\n";
    return "  " + price + "\nショットLv" + unlockLv + "で\nアンロック";
}

double GameMain::getTapPow(double add) {
    double level = storedNumber(_so_data, "tapLv") + add;
    // Level 1 gives a factor of 1, level 10 gives 10 + 20 - 1 = 29.
    double pow = (level + std::round(std::pow(level, 1.3)) - 1) * getTotalWeponPow();
    double evo = storedNumber(_so_data, "evoLv");
    // An evoLv of 250 multiplies by 1 + 2.5 + 2 = 5.5.
    if (evo > 1) pow *= 1 + evo / 100 + std::floor(evo / 100);
    double resets = storedNumber(_so_data, "resetCount") + 1;
    if (resets >= 2) pow *= resets;
    return pow;
}

double GameMain::getTotalWeponPow() {
    double total = 1;
    for (const auto& list : {rareWepon1Array, rareWepon2Array, rareWepon3Array, rareWepon4Array}) {
        if (!list || list->size() == 0) continue;
        // Only the first row of each list counts.
        auto row = list->at(0).object();
        plat::Value owned = _so_data ? _so_data->get(row->get("key").toText()) : plat::Value();
        if (owned.isSet()) total += owned.toNumber() * row->get("baseRate").toNumber();
    }
    return std::floor(total);
}
