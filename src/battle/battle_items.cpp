// The battle screen's item counters: the continue drinks shown on the drink icon, and the
// magic circles, which no screen shows.

#include <cmath>
#include <string>

#include "battle/battle.h"

namespace {

// A stored item count as the icon shows it: anything but a finite whole number of at least 0
// (a damaged or hand-edited store) reads 0, so the icon never shows a fraction, a minus or
// "NaN".
double storedCount(const plat::Value& v) {
    const double n = v.toNumber();
    return std::isfinite(n) && n >= 0 && n == std::floor(n) ? n : 0;
}

}  // namespace

// The amount just won is already in the store when this runs, so only the stored total is
// shown; the heal button's form and cap keep the two counters of the field alike.
void GameMain::updateDrink(double /*amount*/) {
    auto txt = battle::part<plat::TextField>(_p, "Drink._txt");
    if (!txt) return;
    const double n = storedCount(loadLocal("item_drink"));
    txt->setText("x" + (n > 999 ? std::string("999+") : std::to_string(static_cast<int>(n))));
}

// Magic circles are stored ("item_mahouzin") and spent, but no screen shows their count:
// nothing to refresh after a server push.
void GameMain::updateMahouzin() {}
