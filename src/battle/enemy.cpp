// The enemy: which character and rarity comes next, its fit, entry and movement, the defeat
// sequence, the experience burst and the base reward.

#include <algorithm>
#include <cmath>

#include "battle/battle.h"
#include "progress/ZukanData.h"

namespace {

using plat::record;
using plat::Value;

// Runs one enemy after another in a loop driven by timed tweens. resetEnemy picks a character,
// builds and fits its picture and starts the entry; deadEnemy pays out, advances the saved stage
// and starts the timer that leads through callBack_enemyStart back to resetEnemy, except before a
// boss, where startWarning takes over. The same enemy clip is reused throughout, so position,
// rotation and scale left by the defeat tween must be set again for each newcomer. Movement is a
// separate endless tween that reads its bounds and directions from properties on the clip and
// rests while _isEnemyDead is set. Stage, experience and catalogue progress live in the local
// store.
constexpr double kCharaCount = ZukanData::_allCharaCount;

// A tier index from the store that still leaves a next character to draw: a whole number
// from 0 to 10,036. Restored or pushed values may be anything.
bool drawableTierIndex(double index) {
    // The upper bound is the count minus 2 because the caller draws index + 1, which must still be
    // a valid zero-based character. NaN from an unset key fails the first test.
    return std::isfinite(index) && index == std::floor(index) && index >= 0 &&
           index <= kCharaCount - 2;
}

}  // namespace

// Wraps any number into 0 to count - 1. fmod keeps the sign of its first argument, so -1 stays -1
// and needs the count added to become the last character; the count itself wraps to 0. NaN and
// infinity give 0.
double GameMain::foldCharaIndex(double index) {
    if (!std::isfinite(index)) return 0;
    const double folded = std::fmod(std::floor(index), kCharaCount);
    return folded < 0 ? folded + kCharaCount : folded;
}

// Works in two passes: a first scale from the height or, failing that, the width, then a
// correction on the scaled size. A 2000 x 400 picture gets 0.875 from its height, is still 1750
// wide, and ends at 500 / 2000 = 0.25. The width cap is tested before the minimum height, so a
// very wide picture may stay lower than 200.
double GameMain::fitEnemyScale(double w, double h) {
    // Written as negated comparisons so that NaN is caught along with zero; an enemy without a
    // picture arrives here with an empty rectangle and keeps scale 1.
    if (!(w > 0) || !(h > 0)) return 1;
    double s = 1;
    if (h > 350)
        s = 350 / h;
    else if (w < 250)
        s = 250 / w;
    if (w * s > 500)
        s = 500 / w;
    else if (h * s < 200)
        s = 200 / h;
    // Never taller than 350: a narrow picture widened to 250 would reach past the stage.
    return std::min(s, 350 / h);
}

// resetEnemy goes first because it stores the movement bounds that the tween started by moveEnemy
// reads at each step.
void GameMain::initEnemy() {
    if (!battle || !battle->enemy) return;
    const ClipRef& enemy = battle->enemy;
    if (auto chara0 = enemy->getChildByName("chara0")) chara0->visible = false;
    BtnOff(enemy);
    resetEnemy();
    moveEnemy();
}

// Can be run again for each newcomer: it replaces the named children instead of adding to them,
// and overwrites the scale that the defeat tween shrank to 0.
void GameMain::resetEnemy() {
    if (!battle || !battle->enemy) return;
    Battle& b = *battle;
    const ClipRef& enemy = b.enemy;

    // 1. The heal button again; the old picture goes, and its caption with it.
    if (b.btnHeal) b.btnHeal->visible = true;
    for (const char* old : {"chara", "no_txt"})
        if (auto o = enemy->getChildByName(old)) RM(o);

    // 2. The next character in catalogue order.
    double stage = loadLocal(_stageNo_key).toNumber();
    // A missing or damaged stage number counts as stage 1, which gives index 0, the first
    // character.
    if (!std::isfinite(stage)) stage = 1;
    double i = foldCharaIndex(stage - 1);
    // Once the normal index has reached the count, the order gives way to a random pick. The
    // ceiling can yield the count itself, which the fold turns into 0.
    if (loadLocal("zukanNormalIndex").toNumber() >= kCharaCount)
        i = foldCharaIndex(std::ceil(kCharaCount * P.random().next()));

    // 3. Rare draws once the whole catalogue has been met.
    int rarity = 1;
    const bool isRetire = loadLocal("isRetire").isSet();
    // Stage numbers start at 1, so the stage equal to the count still shows the last character in
    // order; rare draws begin one stage later.
    if (!isRetire && stage > kCharaCount) {
        const double rareIndex = loadLocal("zukanRareIndex").toNumber();
        const double sRareIndex = loadLocal("zukanSRareIndex").toNumber();
        // The random number stands before the index test, so both draws consume one number each
        // time, whatever the store holds.
        const bool rare = P.random().next() < 1.0 / 6 && drawableTierIndex(rareIndex);
        const bool sRare = P.random().next() < 1.0 / 32 && drawableTierIndex(sRareIndex);
        // The rare draw has precedence. With both indices drawable, rarity 3 therefore comes up in
        // 5/6 x 1/32 of cases, about 2.6 %; if the rare index is not drawable, its full 1/32
        // applies.
        if (rare) {
            i = rareIndex + 1;
            rarity = 2;
        } else if (sRare) {
            i = sRareIndex + 1;
            rarity = 3;
        }
    }

    // 4. The six-stage cycle: remembered outside retire mode, drawn from in it.
    const int k = static_cast<int>(std::fmod(stage, 6) + 6) % 6;
    // The slot number k is kept in 0 to 5 even for a negative stage, by adding 6 before the second
    // remainder: stage 7 gives 1, stage 6 gives 0, stage -1 gives 5. Taking fmod before the cast
    // keeps a huge stage within the range of int.
    if (isRetire) {
        // The ceiling may give 0 when the random number is 0, hence the clamp. Slot 0, written on
        // stages divisible by 6, is not among those drawn.
        const int m = std::clamp(static_cast<int>(std::ceil(5 * P.random().next())), 1, 5);
        // A slot holds only the index, not the rarity, so a character met as rare returns here
        // with rarity 1. The fold turns an unusable slot into index 0.
        i = foldCharaIndex(loadLocal("enemyFrame" + std::to_string(m)).toNumber());
    } else {
        saveLocal("enemyFrame" + std::to_string(k), i);
    }

    // 5, 6. The picture.
    _enemy_frame = i;
    // deadEnemy later enters this index and rarity in the catalogue, so both must stay unchanged
    // until the enemy is beaten.
    _enemy_rare = rarity;
    ClipRef pic = getCharaFrameToData(i, true, rarity);
    if (pic) {
        pic->name = "chara";
        enemy->addChild(pic);
    }
    enemy->visible = true;

    // 7. Fit, measured on the new picture alone.
    enemy->scaleX = enemy->scaleY = 1;
    // Measured in the enemy's own coordinates, so the result is the unscaled size. Without a
    // picture the rectangle is empty and the scale becomes 1.
    const plat::Rect r = pic ? pic->getBounds(enemy.get()) : plat::Rect{};
    const double s = fitEnemyScale(r.w, r.h);
    enemy->scaleX = enemy->scaleY = s;
    // Must follow the fit and precede both the 70 % reduction and the caption, since it measures
    // the whole clip as it stands on the stage.
    updateMoveBorder(enemy);
    // The small-characters switch of the settings draws the picture at 70 %; the enemy's
    // reach and caption keep the fitted size.
    if (pic && _isPowerSafe2) pic->scaleX = pic->scaleY = kSmallCharaScale;

    // 8. The caption, 20 px below the picture on screen, at its own size whatever the fit.
    const std::string caption = "No" + Value(i + 1).toText();
    ClipRef no = addTxt(enemy, "<font color='#000000'>" + caption + "</font>", 0, 0);
    no->name = "no_txt";
    // The inverse scale cancels the enemy's: at a fit of 0.5 the text is doubled inside and
    // appears at its normal size.
    no->scaleX = no->scaleY = 1 / s;
    const double half = no->height() / 2;
    // Distances inside the enemy are multiplied by s on screen, so the gap is divided by it first:
    // at s = 0.5, 20 px becomes 40 units. The bottom edge r.bottom() is already in the enemy's
    // units and needs no conversion.
    no->y = (r.empty() ? 0 : r.bottom()) + (20 + half) / s;
    enemy->set("ds", s);
    enemy->set("dsx", s);
    enemy->set("dsy", s);

    // 9-11. The entry: a swoop from above, or the boss's slow descent; hittable at its end.
    const double dy = enemy->get("dy").toNumber();
    GameMain* self = this;
    // Clearing the flag also releases the movement tween, which does nothing while it is set;
    // otherwise it would pull against the entry.
    const Value entered = Value::fn([self] {
        self->_isEnemyDead = false;
        self->updateEnemyHpText();
    });
    // The boss comes to rest 40 px lower than other enemies and takes about twice as long, 1.5 s
    // against 0.7 s.
    if (isBoss()) {
        T(Value(plat::ObjectRef(enemy)),
          record({{"t", 1.5}, {"y", dy + 40}, {"tr", "easeNone"}, {"comp", entered}}));
        if (b.btnRetire) b.btnRetire->gotoAndStop(_isE ? 2 : 1);
    } else {
        T(Value(plat::ObjectRef(enemy)), record({{"t", 0.7},
                                                 {"y", dy},
                                                 {"tr", "easeOutQuad"},
                                                 {"be", record({{"y", dy + 300}})},
                                                 {"comp", entered}}));
    }
    startGameBGM();
    // A tween still running on this record would go on writing the previous enemy's value over the
    // one set next, so it is stopped first.
    RT(Value(_enemyHp_anime));
    _enemyHp_anime->set("hp", _enemy_hp);
    updateEnemyHpText();
}

// Puts the clip above the stage and undoes the sideways drift and spin of the defeat; the scale is
// left to resetEnemy. The tween on an empty record serves purely as a delay. That record is not
// kept anywhere, so stopNextEnemy does not cancel this wait.
void GameMain::callBack_enemyStart(double delay) {
    if (!battle || !battle->enemy) return;
    const ClipRef& enemy = battle->enemy;
    enemy->x = 0;
    enemy->y = -600;
    enemy->rotation = 0;
    GameMain* self = this;
    T(Value(record()), record({{"d", delay}, {"comp", Value::fn([self] { self->resetEnemy(); })}}));
}

// Stores the range for the clip's position, not for its edges. A picture 500 wide may come within
// 100 px of either side limit, so part of it can pass the edge; one 350 tall is stopped at 40 -
// 115.5 = -75.5 at the bottom. The movement reads these values at each step, so a new fit takes
// effect without restarting it.
void GameMain::updateMoveBorder(const DisplayRef& clip) {
    if (!clip) return;
    auto* parent = clip->parent();
    const plat::Rect r = clip->getBounds(parent);
    clip->set("minX", -W2 + 0.2 * r.w);
    clip->set("maxX", W2 - 0.2 * r.w);
    clip->set("minY", -H2 + 0.33 * r.h);
    clip->set("maxY", 40 - 0.33 * r.h);
}

void GameMain::moveEnemy() {
    // The moving flag allows one movement tween per battle. Later enemies reuse it, because the
    // clip stays the same; a second one would double the speed.
    if (!battle || !battle->enemy || battle->moving) return;
    battle->moving = true;
    const ClipRef& enemy = battle->enemy;
    enemy->set("speed", 3);
    enemy->set("speedX", 3);
    enemy->set("speedY", 3);
    enemy->set("xFlg", P.random().next() < 0.5 ? 1 : -1);
    enemy->set("yFlg", P.random().next() < 0.5 ? 1 : -1);
    GameMain* self = this;
    // The tween outlives this call by far, so its callback holds a weak reference and does not
    // itself keep the clip alive.
    std::weak_ptr<plat::MovieClip> weak = enemy;
    // The tween changes no property; its huge duration only keeps the update callback running. The
    // step is a fixed distance per update, not per second.
    T(Value(plat::ObjectRef(enemy)),
      record({{"t", 99999999}, {"up", Value::fn([self, weak] {
                                    auto e = weak.lock();
                                    if (!e || self->_isEnemyDead) return;
                                    // One axis: step, and turn back at a bound.
                                    auto axis = [&e](double& pos, const char* flg, const char* lo,
                                                     const char* hi) {
                                        const double speed = Battle::num(*e, "speed");
                                        double dir = Battle::num(*e, flg);
                                        pos += speed * dir;
                                        const double min = Battle::num(*e, lo);
                                        const double max = Battle::num(*e, hi);
                                        // The direction is set outright rather than negated, so an
                                        // enemy found outside its range, as after the bounds
                                        // change, is put on the bound and sent inward instead of
                                        // flipping back and forth. With a maximum of 100, a step
                                        // from 99 to 102 ends at 100, and the next one leads to
                                        // 97.
                                        if (pos < min) {
                                            pos = min;
                                            dir = 1;
                                        } else if (pos > max) {
                                            pos = max;
                                            dir = -1;
                                        }
                                        e->set(flg, dir);
                                    };
                                    axis(e->x, "xFlg", "minX", "maxX");
                                    axis(e->y, "yFlg", "minY", "maxY");
                                    // Computed after both axes have run, so the signed speeds
                                    // already carry a turn made in this step.
                                    e->set("speedX", 3 * Battle::num(*e, "xFlg"));
                                    e->set("speedY", 3 * Battle::num(*e, "yFlg"));
                                })}}));
}

// The order matters: the coin burst reads the saved stage and must come before that stage is
// advanced, and the catalogue entry needs the beaten enemy's index before resetEnemy replaces it.
void GameMain::deadEnemy() {
    if (!battle || !battle->enemy) return;
    Battle& b = *battle;
    const ClipRef& enemy = b.enemy;
    GameMain* self = this;

    SndSE("SE_picyun_short");
    if (isBoss(1) || isBoss()) {
        stopBGM();
        saveLocal("bossStartTime", plat::Null{});
    } else {
        // Each dialog is tried only when the ones before it returned false.
        if (!showRateDialog() && !showFollowDialog()) showFriendRequestDialog();
        showStageInterval();
    }

    // The count sets how many coins fly, not how much is earned. The starting height is capped at
    // 0: an enemy at -200 gives -130, one at -50 gives 0 rather than 20.
    animeCoinSpread(isBoss() ? 10 : 4, b.screen, enemy->x, std::min(enemy->y + 70, 0.0));

    if (auto bag = enemy->getChildByName("CoinFukuro")) {
        RMT(bag);
        // Position copied now, because the defeat tween has already moved the enemy when the bag
        // bursts 0.2 s later.
        const double x = enemy->x, y = enemy->y;
        T(Value(record()), record({{"d", 0.2}, {"comp", Value::fn([self, x, y] {
                                                    self->animeCoinSpread(16, nullptr, x, y, true);
                                                })}}));
    }

    stopBossCountDown();

    const double dy = enemy->get("dy").toNumber();
    T(Value(plat::ObjectRef(enemy)),
      record({{"t", 0.8},
              {"s", 0},
              {"r", P.random().next() < 0.5 ? -777 : 777},
              {"y", dy - 50},
              {"x", -W2 + W * P.random().next()},
              {"be", record({{"scaleX", 2}, {"scaleY", 2}, {"y", dy - 400}})}}));

    // Retire mode replays earlier characters, so it neither advances the stage nor touches the
    // ranking or the catalogue.
    if (!loadLocal("isRetire").isSet()) {
        const double stage = addLocal(_stageNo_key, 1);
        sendRanking(stage);
        ZukanData::saveChara(_enemy_frame, _enemy_rare);
    }
    updateStageTxt();

    // The bars are full again after 1 + 0.7 = 1.7 s, just before the next enemy's timer fires at
    // 1.8 s.
    for (const DisplayRef& bar : {b.gaugeMask, b.gaugeMask2})
        if (bar) T(Value(plat::ObjectRef(bar)), record({{"d", 1}, {"t", 0.7}, {"sx", 1}}));

    // Stopping the timer before restarting it leaves at most one next enemy pending. Its 1.8 s
    // also outlast the 0.8 s defeat tween, which would otherwise fight the new position.
    RT(Value(b.nextEnemyTimer));
    T(Value(b.nextEnemyTimer), record({{"d", 1.8}, {"comp", Value::fn([self] {
                                                        // Hit points come first, since resetEnemy copies
                                                        // _enemy_hp into the bar's record.
                                                        self->resetEnemyHp();
                                                        if (self->isBoss()) {
                                                            self->startWarning();
                                                        } else {
                                                            self->SndSE("SE_boyoyon");
                                                            self->callBack_enemyStart();
                                                        }
                                                    })}}));
}

void GameMain::stopNextEnemy() {
    if (battle) RT(Value(battle->nextEnemyTimer));
}

// Credits the experience at once and then only animates it: the gain is the square of stage + 2,
// ten times that for a bag, times the rate, rounded up. Stage 1 gives 9, or 90 for a bag, at rate
// 1. The display parameter is ignored; bag coins go on the battle screen, the others come from the
// cache.
void GameMain::animeCoinSpread(int count, const DisplayRef&, double x, double y, bool isBag,
                               double rate, double counterDelay, double flightTime) {
    if (!battle || !battle->screen) return;
    Battle& b = *battle;
    double start = loadLocal(_exp_key).toNumber();
    if (!std::isfinite(start)) start = 0;
    double n = loadLocal(_stageNo_key).toNumber();
    if (!std::isfinite(n)) n = 1;
    n += 2;
    double amount = n * n;
    if (isBag) amount *= 10;
    amount = std::ceil(amount * rate);
    const double total = start + amount;
    // Saved before any coin flies, so an interrupted animation or a coin that cannot be created
    // costs nothing.
    saveLocal(_exp_key, total);

    GameMain* self = this;
    auto counter = record({{"n", start}});
    // The callback belongs to the counter's own tween; a strong reference would make the two hold
    // each other.
    std::weak_ptr<plat::Object> weakCounter = counter;
    T(Value(counter), record({{"d", counterDelay},
                              {"t", count < 10 ? 0.8 : 1.9},
                              {"n", total},
                              {"tr", "easeOutQuad"},
                              {"up", Value::fn([self, weakCounter] {
                                   if (auto c = weakCounter.lock())
                                       self->showGameExp(c->get("n").toNumber());
                               })}}));

    for (int i = 0; i < count; ++i) {
        ClipRef orb;
        if (isBag) {
            orb = P.library().createClip("MC_coin_fukuro");
            if (!orb) continue;
            b.screen->addChild(orb);
            BtnOff(orb);
        } else {
            orb = getExpCache();
            if (!orb) continue;
        }
        orb->x = x;
        orb->y = y;
        orb->scaleX = orb->scaleY = 0.1;
        // Hidden until its own start, 0.08 s after the previous coin; otherwise all would sit
        // visibly at the origin. The last of 16 sets off after 1.2 s.
        orb->visible = false;
        std::weak_ptr<plat::MovieClip> weak = orb;
        const Value arrive = Value::fn([self, weak, isBag] {
            if (auto o = weak.lock()) {
                // Bag coins were created for this burst and are removed; cached ones are merely
                // hidden.
                if (isBag)
                    self->RMT(o);
                else
                    o->visible = false;
            }
            if (const DisplayRef& icon = self->battle->iconExp) {
                const double ds = icon->get("ds").toNumber();
                self->Poyon(icon, 2 * (std::isfinite(ds) ? ds : 1));
            }
            self->sndSE_coin();
        });
        // Second leg: the coin bounces, rests for 1 s and flies to the icon in 1.2 s, or to the
        // top centre when there is no icon.
        const Value landed = Value::fn([self, weak, arrive] {
            auto o = weak.lock();
            if (!o) return;
            self->Tonton(o);
            const DisplayRef& icon = self->battle->iconExp;
            const double ix = icon ? icon->x : 0, iy = icon ? icon->y : -H2;
            self->T(Value(plat::ObjectRef(o)),
                    record({{"d", 1},
                            {"t", 1.2},
                            {"x", ix},
                            {"y", iy},
                            {"be", record({{"x", -450 + 900 * self->P.random().next()}})},
                            {"tr", "easeInOutQuad"},
                            {"comp", arrive}}));
        });
        T(Value(plat::ObjectRef(orb)), record({{"d", i * 0.08},
                                               {"st", Value::fn([self, weak] {
                                                    self->sndSE_coin();
                                                    if (auto o = weak.lock()) o->visible = true;
                                                })},
                                               {"t", flightTime},
                                               {"x", -200 + 400 * P.random().next()},
                                               {"y", y},
                                               {"be", record({{"y", y - 350}})},
                                               {"s", 0.7},
                                               {"tr", "easeOutInQuad"},
                                               {"comp", landed}}));
    }
}

// Scale starts and ends at 0, so the size seen comes entirely from the intermediate value in "be".
// The clip is hidden at the end, not removed, as it comes from a cache.
void GameMain::addBakuhatu(const DisplayRef&, double x, double y, double size) {
    ClipRef boom = getBakuhaCache();
    if (!boom) return;
    boom->x = x;
    boom->y = y;
    boom->scaleX = boom->scaleY = 0;
    std::weak_ptr<plat::MovieClip> weak = boom;
    T(Value(plat::ObjectRef(boom)), record({{"t", 0.4},
                                            {"tr", "easeNone"},
                                            {"s", 0},
                                            {"be", record({{"s", 2 * size}})},
                                            {"comp", Value::fn([weak] {
                                                 if (auto o = weak.lock()) o->visible = false;
                                             })}}));
}

// Takes the power 1.1 of the stage times 5, or 10 for a boss, rounded down: stage 10 gives 62, or
// 125. A stage of 0 means the current one. The boss factor follows the present battle even when
// another stage is passed. During a siren the stored amount replaces the formula if it is set.
double GameMain::getNowEnemyGold(bool, double stage) {
    if (loadLocal("isSiren").isSet() && Value(_orgStageEnemyGold).isSet())
        return _orgStageEnemyGold;
    const double m = stage != 0 ? stage : _stageNo;
    const double f = isBoss() ? 10 : 5;
    return std::floor(std::pow(m, 1.1) * f);
}
