// The damage of one hit, the hit-point loss with its gauge and text, and new hit points.

#include <algorithm>
#include <cmath>

#include "battle/battle.h"

namespace {

using plat::record;
using plat::Value;

// A number as the popups show it: plain digits, a fraction only when there is one.
std::string plainNumber(double n) {
    return Value(n).toText();
}

}  // namespace

double GameMain::loadLevel(const std::string& key) const {
    const double level = loadLocal(key).toNumber();
    return std::isfinite(level) && level >= 1 ? level : 1;
}

double GameMain::getNowDamage(double rate) {
    return loadLevel("lv1") * rate;
}

void GameMain::attackTap(const DisplayRef& shell, bool, double rate, bool remove) {
    if (_isEnemyDead || !battle || !battle->enemy) return;
    Battle& b = *battle;
    const ClipRef& enemy = b.enemy;

    // The experience rush: a small burst from the enemy's foot on every hit.
    if (_tapGoldRate > 0) {
        const double foot = enemy->getBounds(b.screen.get()).bottom();
        animeCoinSpread(1, nullptr, enemy->x, foot, false, 0.1, 0, 0.4);
    }
    sndSE_atk();

    // Without a shell the hit carries no flags.
    plat::ObjectRef flags = shell ? plat::ObjectRef(shell) : record();
    if (remove && shell) {
        RT(Value(plat::ObjectRef(shell)));
        shell->visible = false;
    }

    // The jolt: a tilt and a squash that spring back to the home scale.
    const double ds = enemy->get("ds").toNumber();
    const double home = std::isfinite(ds) ? ds : 1;
    const double tilt = -60 + 120 * P.random().next();
    T(Value(plat::ObjectRef(enemy)),
      record(
          {{"t", 0.25},
           {"tr", "easeOutBack"},
           {"r", 0},
           {"s", home},
           {"be", record({{"scaleX", 0.6 * home}, {"scaleY", 0.6 * home}, {"rotation", tilt}})}}));

    const bool isAuto = flags->get("isAuto").isSet();
    const bool isCharge = flags->get("isCharge").isSet();
    const bool isLarge = flags->get("isLarge").isSet();
    const bool isSpeed = flags->get("isSpeed").isSet();

    const double base = loadLevel(isAuto ? "lv2" : "lv1") * rate;
    double damage = std::ceil(base * _powRate);
    if (_speedRate >= 2) damage *= 2;
    const double bagLevel = loadLocal("gacyaLv").toNumber();
    if (bagLevel > 14) damage *= (bagLevel - 14) * 1.5;

    const double sx = shell ? shell->x : enemy->x;
    const double sy = shell ? shell->y : enemy->y;
    if (isCharge) {
        damage *= 2;
        addBakuhatu(nullptr, sx, sy, 0.4);
    } else {
        if (isLarge) {
            damage *= 3;
            addBakuhatu(nullptr, sx, sy, 0.8);
            FlashCol(enemy, 0xFF0000, 0.1);
        }
        if (isSpeed) {
            damage *= 3;
            if (!isLarge) addBakuhatu(nullptr, sx, sy, 0.4);
        }
        if (!isLarge && !isSpeed) addBakuhatu(nullptr, sx, sy, 0.2);
    }

    const bool strong = isLarge || isSpeed;
    const std::string colour = strong ? "FFFF00" : "FFFFFF";
    const std::string size = strong ? "44" : "22";
    // The display switch of the settings hides the damage texts.
    if (!_isPowerSafe)
        animeTxtY("<font color='#" + colour + "' size='" + size + "'>" + plainNumber(damage) +
                      _DMG + "</font>",
                  enemy->x, enemy->y + 100, 0xFF0000, 2.1, -250, false, 2, b.screen);

    updateEnemyHP(damage);
}

void GameMain::updateEnemyHP(double damage) {
    // A damage that is not a number takes nothing: hit points stay numbers.
    if (std::isnan(damage) || !battle) return;
    const double old = _enemy_hp;
    _enemy_hp -= damage;
    if (!(_enemy_hp > 0)) {
        _enemy_hp = 0;
        _isEnemyDead = true;
        deadEnemy();
    }
    animeGaugeBar();

    RT(Value(_enemyHp_anime));
    _enemyHp_anime->set("hp", old);
    GameMain* self = this;
    T(Value(_enemyHp_anime),
      record({{"t", 0.4}, {"hp", _enemy_hp}, {"tr", "easeOutQuad"}, {"up", Value::fn([self] {
                                                                         self->updateEnemyHpText();
                                                                     })}}));
}

void GameMain::animeGaugeBar() {
    if (!battle) return;
    // Full at most: hit points set by hand or by a skill may pass the maximum.
    const double ratio = _enemy_hp_max > 0 ? std::clamp(_enemy_hp / _enemy_hp_max, 0.0, 1.0) : 0;
    if (battle->gaugeMask) battle->gaugeMask->scaleX = ratio;
    if (battle->gaugeMask2)
        T(Value(plat::ObjectRef(battle->gaugeMask2)),
          record({{"d", 0.4}, {"t", 0.4}, {"sx", ratio}, {"tr", "easeNone"}}));
}

void GameMain::updateEnemyHpText() {
    if (!battle || !battle->enemyHpTxt) return;
    const double hp = _enemyHp_anime->get("hp").toNumber();
    battle->enemyHpTxt->setText("HP " + plainNumber(std::round(std::isfinite(hp) ? hp : 0)));
}

void GameMain::resetEnemyHp() {
    double n = loadLocal(_stageNo_key).toNumber();
    if (!std::isfinite(n)) n = 1;
    _enemy_hp = _enemy_hp_base + _enemy_hp_interval * (n + 1);
    if (isBoss()) _enemy_hp *= 4;
    _enemy_hp_max = _enemy_hp;
    _enemyHp_anime->set("hp", _enemy_hp);
}
