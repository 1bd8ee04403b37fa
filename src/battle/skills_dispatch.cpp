// Firing a skill: the dispatcher, the skill hit every attacking skill deals, the strike with
// its caption, squash, shake and explosion, the bomb, the four boosts with their icon bursts,
// the auto tap, the reward bag and the boss time extension.

#include <cmath>
#include <string>

#include "app/GameMain.h"
#include "battle/skills.h"
#include "platform/platform.h"

namespace {

using plat::Value;

constexpr std::uint32_t GlowGrey = 0x333333;

// The skills' voices, by skill id.
const char* const kVoices[14] = {
    "VO_pomrin_bom",       "VO_pomrin_PowUP",      "VO_pomrin_Homing",        "VO_pomrin_exp",
    "VO_pomrin_SpeedUP",   "VO_pomrin_rensya",     "VO_pomrin_taiatari",      "VO_pomrin_zirai",
    "VO_pomrin_hansya",    "VO_pomrin_777",        "VO_pomrin_hyaxtukiyakou", "VO_pomrin_zolvetta",
    "VO_pomrin_exp_bonus", "VO_pomrin_time_extend"};

// Both scales of one bend of a tween's path.
plat::ObjectRef scaleBend(double s) {
    return plat::record({{"scaleX", s}, {"scaleY", s}});
}

std::string number(double v) {
    return plat::numberToText(v);
}

}  // namespace

// ty is given as a positive rise and negated here, so a caller's 250 reaches animeTxtY as -250.
// Code that calls animeTxtY directly, as the refusal in startSkill does, must pass the minus sign
// itself.
void GameMain::skillCaption(const std::string& html, double x, double y, std::uint32_t col,
                            double t, double ty) {
    animeTxtY(html, x, y, col, t, -ty, false);
}

// Attacks land well after they are fired, so this must be asked at the moment of the hit, not at
// firing. setSkillDamage, startSkillHit and damageEnemy each ask it themselves.
bool GameMain::canSkillHit() const {
    return !_isEnemyDead && !_isWarning;
}

// Three numberings meet here: index 0 is skill id 1 and goes to startWaza as 2. The button count
// is the sole upper bound on i, so a further button also needs an entry in kVoices and a case
// below.
void GameMain::startSkill(int i) {
    const int id = i + 1;
    if (i < 0 || i >= static_cast<int>(_wazaBtns.size())) return;
    const ClipRef& btn = _wazaBtns[i];
    const bool shown = _p && _p->visible;
    if (id == 14) {
        // The extension lengthens a count-down that runs: on a boss stage before the warning
        // ends there is none yet, and the seconds (and an hour of cooldown) would be lost.
        const bool countDown =
            _startBossCountDownAnime && P.tweens().has(_startBossCountDownAnime.get());
        if (!isBoss() || !countDown) {
            SndSE(_SE_cancel);
            if (shown && btn)
                animeTxtY("<font size='18'>" +
                              std::string(_isE ? "You can hour clock\nonly boss battle.."
                                               : "ぽむりんボス戦で使ってね!") +
                              "</font>",
                          getRootX(btn) + btn->width() / 2, getRootY(btn) - 30, GlowGrey, 1.6, -180,
                          false);
            return;
        }
    }
    SndSE("SE_magic");
    // This runs after the refusal above and before the switch, so a skill whose clip or enemy
    // turns out to be missing counts as fired all the same.
    startWaza(i + 2, btn);
    GameMain* self = this;
    struct Boost {
        std::string en, ja, endEn, endJa;
        double endY;
        int icons;
    };
    // Shared path of the four boosts: switch the flag on, then hand setWazaCommon the duration in
    // milliseconds and a callback that switches it off. The callback copies b and flag because it
    // runs long after startSkill has returned. The flag is cleared even when the field is hidden;
    // just the caption is left out.
    auto boost = [self, i](const Boost& b, std::function<void(bool)> flag) {
        flag(true);
        auto end = Value::fn([self, b, flag] {
            flag(false);
            if (self->_p && self->_p->visible)
                self->skillCaption(self->_isE ? b.endEn : b.endJa, W2, b.endY, EDGE_COL, 2.2, 280);
        });
        self->setWazaCommon(i, self->_isE ? b.en : b.ja, self->_SKILL_BASE_SEC * 1000.0, end);
        self->animeWazaFerver(b.icons);
    };
    switch (id) {
        // The clip and the damage run on separate timers: the clip flies for 0.8 s and shrinks
        // from 0.71 s to 0.91 s, and the strike follows at 0.92 s.
        case 1: {
            skillCaption(_isE ? "<font size='40' color='#FFFF00'>Start BOMB!!</font>"
                              : "<font size='30' color='#FFFFFF'>ぽむりん<font "
                                "color='#FFFF00'>ボム</font>をくらってね！</font>",
                         W2, H2 - 100, EDGE_COL, 2.2, 280);
            auto shooter = _p ? _p->getChildByName("BtnMain") : nullptr;
            ClipRef bomb = P.library().createClip("MC_bom_big");
            if (_p && bomb) {
                AD(_p, bomb, shooter ? shooter->x : 0, shooter ? shooter->y : 0);
                bomb->mouseEnabled = false;
                auto bend = scaleBend(2);
                bend->set("y", -700);
                T(Value(bomb), plat::record({{"t", 0.8},
                                             {"x", 50},
                                             {"y", -240},
                                             {"s", 1},
                                             {"be", bend},
                                             {"tr", easeOutExpo}}));
                std::weak_ptr<plat::MovieClip> weak = bomb;
                TR(bomb, plat::record({{"d", 0.71},
                                       {"t", 0.2},
                                       {"s", 0.6},
                                       {"tr", easeInBack},
                                       {"st", Value::fn([self, weak] {
                                            if (auto b = weak.lock()) self->Flash(b);
                                        })}}));
            }
            const std::string strike = "<font size='30' color='#FFFFFF'>" +
                                       std::string(_isE ? "BOMB!!" : "ボム炸裂!!") + "</font>";
            // Planned outside the check on the clip, so the bomb deals its damage even if the clip
            // could not be created.
            T(Value(plat::record()), plat::record({{"d", 0.92}, {"comp", Value::fn([self, strike] {
                                                                     self->startSkillHit(strike, 1);
                                                                 })}}));
            break;
        }
        case 2:
            // The end sets the rate back to 1, not to the value it had before, so firing again
            // during the boost cannot stack it.
            boost({"<font color='#FFFF00'>increse <font color='#FFFF00'>x" + number(10) +
                       "</font> damage!</font>",
                   "<font color='#FFFFFF'>ぽむりん<font "
                   "color='#FFFF00'>パワーUP</font>\nしていってね！</font>",
                   "<font size='20'>end increase damage.</font>",
                   "<font size='20'>攻撃力上昇終了</font>", H2, 1},
                  [self](bool on) { self->_powRate = on ? 10 : 1; });
            break;
        case 3:
            boost({"<font color='#FFFF00'>Start homing shot!</font>",
                   "<font color='#FFFFFF'>ぽむりん<font "
                   "color='#FFFF00'>ホーミング</font>\nしていってね！</font>",
                   "<font size='20'>end homing</font>", "<font size='20'>ホーミング終了</font>",
                   H2 - 200, 2},
                  [self](bool on) { self->_isHoming = on; });
            break;
        case 4:
            // The idle value of this rate is 0, not 1 as with the power and speed rates.
            boost({"<font color='#FFFF00'>Start gold rush!</font>",
                   "<font color='#FFFFFF'>ぽむりん<font "
                   "color='#FFFF00'>経験値ラッシュ</font>\nしていってね！</font>",
                   "<font size='20'>end gold rush</font>",
                   "<font size='20'>経験値ラッシュ終了</font>", H2 - 200, 4},
                  [self](bool on) { self->_tapGoldRate = on ? 1 : 0; });
            break;
        case 5:
            boost({"<font color='#FFFF00'>Start speed-up! x <font color='#FFFF00'>" + number(10) +
                       "</font>",
                   "<font color='#FFFFFF'>ぽむりん<font "
                   "color='#FFFF00'>スピードUP</font>\nしていってね！</font>",
                   "<font size='20'>end speed-up</font>", "<font size='20'>攻撃速度上昇終了</font>",
                   H2 - 200, 3},
                  [self](bool on) { self->_speedRate = on ? 10 : 1; });
            break;
        case 6: {
            // No end callback is passed here: the auto tap decides its own end from
            // autoTapStartMs, and animeBunsin shows the closing caption.
            setWazaCommon(5,
                          _isE ? "<font color='#FFFF00'>AutoTap!!"
                               : "<font color='#FFFFFF' size='35'>ぽむりん<font "
                                 "color='#FFFF00'>自動タップ</font>\nしていってね！",
                          _SKILL_BASE_SEC * 1000.0);
            // Must be set before startBunsinGiri, which asks isEnd at once. With the initial NAN
            // the comparison in isEnd would be false for good, and the pulse would not end.
            skills->autoTapStartMs = getNowTime();
            auto isEnd = Value::fn([self] {
                return self->getNowTime() - self->skills->autoTapStartMs >
                       self->_SKILL_BASE_SEC * 1000.0;
            });
            startBunsinGiri(isEnd, _rensyaCountPerSec);
            break;
        }
        case 7:
            startBodyAttack();
            break;
        case 8:
            startMines();
            break;
        case 9:
            startReflectBall();
            break;
        case 10:
            startSlot();
            break;
        case 11:
            startSkillHyakiyakou();
            break;
        case 12:
            startQuarterHp();
            break;
        case 13: {
            skillCaption(
                "<font size='40' color='#FFFF00'>" +
                    std::string(
                        _isE ? "Exp bonuse expectation!!"
                             : "ぽむりん<font color='#FFFF00'>報酬増加</font>していってね！") +
                    "</font>",
                W2, H2 - 100, EDGE_COL, 2.5, 300);
            auto enemy =
                _p ? std::dynamic_pointer_cast<plat::DisplayContainer>(_p->getChildByName("Enemy"))
                   : nullptr;
            // Leaving by break rather than return still plays the voice below.
            if (!enemy) break;
            // An earlier bag is taken away first, so repeated firings leave one bag on the enemy.
            // The name set further down is what this lookup finds next time.
            if (auto old = enemy->getChildByName("CoinFukuro")) RMT(old);
            ClipRef bag = P.library().createClip("MC_coin_fukuro");
            if (!bag) break;
            // The bounds are taken in the enemy's own coordinates because the bag becomes its
            // child. Bounds of x -100 and width 200 with y -120 and height 120 put it at 0, -90.
            const plat::Rect b = enemy->getBounds(enemy.get());
            bag->name = "CoinFukuro";
            bag->mouseEnabled = false;
            AD(enemy, bag, b.x + b.w / 2, b.y + b.h / 2 - 30, 0);
            T(Value(bag), plat::record({{"t", 0.4}, {"s", 1.5}, {"be", plat::record({{"s", 3}})}}));
            break;
        }
        case 14:
            updateBossSec(10);
            skillCaption(
                "<font size='36' color='#FFFF00'>" +
                    std::string(
                        _isE ? "Extended\n<font color='#FFFF00'>10 sec!</font>"
                             : "ぽむりん<font color='#FFFF00'>時間延長</font>していってね！") +
                    "</font>",
                W2, H2 - 100, EDGE_COL, 2.5, 300);
            if (_p) Flash(_p->getChildByName("Enemy"));
            break;
        default:
            break;
    }
    // Reached by the skills that fired; a refused time extension has returned before this.
    SndSE(kVoices[i]);
}

// A level of NAN means the current level of waza 1. The result is the stored lv1 times that
// level's power, doubled when the caller allows it and the double sword is owned: 50 x 3 gives
// 150, or 300 with the sword.
double GameMain::getCyougiriDMG(double lv, bool isDouble) {
    const double w = std::isnan(lv) ? wazaLevel(1) : lv;
    const double base = loadLocal("lv1").toNumber();
    // std::stod throws on text that does not start with a number and stops at a comma, so
    // getWazaPower must return plain, ungrouped digits here.
    const double power = std::stod(getWazaPower(1, w));
    return base * power * (isDouble && loadLocal("item_double_sword").toBool() ? 2 : 1);
}

// Takes the damage off the enemy and returns it as text for a caption, or an empty string if no
// hit is allowed. It rounds up after applying the rate: 7.5 at rate 2 is 15, not 16.
std::string GameMain::setSkillDamage(double rate, bool isSword) {
    if (!canSkillHit()) return "";
    const double hit = std::ceil(getCyougiriDMG(NAN, isSword) * rate);
    updateEnemyHP(hit);
    return addComma(hit, !_isE);
}

// The complete hit, with damage, sound, caption, squash, shake and explosion. Damage and effects
// are skipped together if no hit is allowed, while a hidden field loses just the caption.
void GameMain::startSkillHit(const std::string& str, double rate, const std::string& mode) {
    if (!canSkillHit()) return;
    std::string shown;
    if (mode == "1/4") {
        // Rounding up keeps the hit at 1 or more while hit points are left: 10 gives 3, and 1
        // gives 1.
        const double hit = std::ceil(_enemy_hp / 4);
        updateEnemyHP(hit);
        shown = addComma(hit, !_isE);
        SndSE("SE_zolvetta_hit", 0, 2);
    } else {
        shown = setSkillDamage(rate, true);
        SndSE("SE_bom_big");
    }
    if (_p && _p->visible)
        skillCaption(str + "\n" + _FONT_YELLOW + shown + " " + "DMG" + "</font>", W2, H2 - 100,
                     EDGE_COL, 3.2, 250);
    // This checks canSkillHit again after the damage, so if the hit has marked the enemy dead
    // there is no squash, but the shake and the explosion still follow.
    damageEnemy(180);
    Shake(root2, 30, 0.7);
    animeBom();
}

// Visual only, no hit points are taken. The enemy is bent towards a fifth of its scale and a
// rotation between -r and r, and the tween's targets are fixed at _scale and 0, so overlapping
// hits do not leave it tilted or small.
void GameMain::damageEnemy(double r) {
    if (!canSkillHit() || !_p) return;
    auto enemy = _p->getChildByName("Enemy");
    if (!enemy) return;
    auto bend = scaleBend(0.2 * _scale);
    bend->set("rotation", Rad3(-r, r));
    T(Value(enemy),
      plat::record({{"t", 0.45}, {"tr", easeOutBack}, {"s", _scale}, {"r", 0}, {"be", bend}}));
}

// Replays the one Bom child from scale 0. firstControl sets the first bend of its growth, and NAN
// selects 2.5 times _scale; the ball passes 2 times _scale for a slightly smaller burst.
void GameMain::animeBom(double firstControl) {
    if (!_p) return;
    auto bom = _p->getChildByName("Bom");
    auto enemy = _p->getChildByName("Enemy");
    if (!bom) return;
    const double first = std::isnan(firstControl) ? 2.5 * _scale : firstControl;
    RT(Value(bom));
    SC(bom, 0);
    HD(bom);
    // The place is taken from the enemy at this moment; without an enemy the explosion stays where
    // it last was.
    if (enemy) {
        bom->x = enemy->x;
        bom->y = enemy->y;
    }
    TV(bom, plat::record({{"t", 1},
                          {"s", 0.85 * _scale},
                          {"be", plat::list({Value(scaleBend(first)), Value(scaleBend(0)),
                                             Value(scaleBend(2.5 * _scale))})},
                          {"tr", easeOutExpo}}));
    // The shrink starts at 1.01 s, just after the 1 s growth, so the two tweens do not work on the
    // scale at the same time.
    T(Value(bom), plat::record({{"d", 1.01}, {"t", 0.3}, {"s", 0}}));
}

// The icons start at the pointer, converted to the field's coordinates, and land then sends them
// to the shooter in 0.4 s. kind, 1 to 4 from the boosts, chooses the picture from getItemCache.
void GameMain::animeWazaFerver(int kind) {
    if (!_p) return;
    GameMain* self = this;
    const plat::Point at = _p->globalToLocal({P.stage().mouseX, P.stage().mouseY});
    auto land = Value::fn([self](plat::Args a) {
        auto icon = a[0].as<plat::DisplayObject>();
        auto shooter = self->_p ? self->_p->getChildByName("BtnMain") : nullptr;
        if (!icon) return;
        self->HD(icon);
        std::weak_ptr<plat::DisplayObject> weakIcon = icon;
        std::weak_ptr<plat::DisplayObject> weakShooter = shooter;
        self->T(Value(icon), plat::record({{"t", 0.4},
                                           {"x", shooter ? shooter->x : 0},
                                           {"y", shooter ? shooter->y : 0},
                                           {"s", 0.7},
                                           {"comp", Value::fn([self, weakIcon, weakShooter] {
                                                if (auto s = weakShooter.lock()) self->Flash(s);
                                                // The icon is hidden here, not removed.
                                                if (auto i = weakIcon.lock()) i->visible = false;
                                            })}}));
    });
    animeCoinFerver(6, Value::fn([self, kind] { return Value(self->getItemCache(kind)); }), 1, 400,
                    1.1, Value(), _p, at.x, at.y, land);
}

// Starts two independent loops, the pulse of Bunsin and the shots. count is the number of shots
// per second and must be above zero, as it is used as a divisor.
void GameMain::startBunsinGiri(Value isEnd, double count) {
    if (!_p) return;
    auto bunsin = _p->getChildByName("Bunsin");
    if (bunsin) {
        bunsin->visible = true;
        HD(bunsin);
        SC(bunsin, 1);
        RT(Value(bunsin));
    }
    RT(Value(_bunsinAnime));
    animeBunsin(isEnd);
    // The shots: a timer that fires one tap shot as it starts and re-arms itself as it ends.
    // They stop once the skill's time is over, so a pulse that ends a little later adds none.
    GameMain* self = this;
    auto shot = std::make_shared<std::function<void()>>();
    // The function refers to itself weakly to avoid a cycle that would never be freed. Between
    // shots the timer's end callback holds the strong reference, so the function lives on until a
    // call returns without arming a new timer.
    std::weak_ptr<std::function<void()>> weakShot = shot;
    *shot = [self, isEnd, count, weakShot] {
        // The last shot is the one due before the skill's time is up (half a shot's gap
        // absorbs the frames' rounding).
        const double elapsed = self->getNowTime() - self->skills->autoTapStartMs;
        // With 30 s and 10 shots per second the margin is 50 ms: the shot at 29,900 ms is fired,
        // and one due at 30,000 ms is refused even if it comes up to 50 ms early.
        if (isEnd().toBool() || elapsed + 500 / count >= self->_SKILL_BASE_SEC * 1000.0) return;
        auto again = weakShot.lock();
        self->T(Value(self->_bunsinAnime),
                plat::record({{"t", 1 / count},
                              {"st", Value::fn([self] {
                                   ++self->skills->autoTapShots;
                                   self->onTap(true);
                               })},
                              {"comp", Value::fn([again] { (*again)(); })}}));
    };
    (*shot)();
}

// One pulse of 0.4 s that calls this method again when it ends. isEnd is asked just between
// pulses, so the last one may run up to 0.4 s past the skill's time.
void GameMain::animeBunsin(Value isEnd) {
    if (!_p) return;
    auto bunsin = _p->getChildByName("Bunsin");
    if (!bunsin) return;
    GameMain* self = this;
    std::weak_ptr<plat::DisplayObject> weak = bunsin;
    if (!isEnd().toBool()) {
        auto bends = plat::list();
        // Eight bends alternating between 0 and 2 make the figure throb several times within one
        // pulse.
        for (int k = 0; k < 8; ++k) bends->push(Value(scaleBend(k % 2 == 0 ? 0 : 2)));
        T(Value(bunsin),
          plat::record({{"t", 0.4},
                        {"s", 1},
                        {"be", bends},
                        {"tr", easeOutQuad},
                        {"up", Value::fn([self, weak] {
                             auto shooter = self->_p->getChildByName("BtnMain");
                             // Only x follows the shooter; y is left alone.
                             if (auto b = weak.lock(); b && shooter) b->x = shooter->x;
                         })},
                        {"comp", Value::fn([self, isEnd] { self->animeBunsin(isEnd); })}}));
        return;
    }
    RT(Value(_bunsinAnime));
    if (_p->visible)
        skillCaption(_isE ? "<font size='20'>end auto tap</font>"
                          : "<font size='20'>ぽむりん自動連射終了</font>",
                     W2, H2, 0x0000FF, 2.2, 280);
    // The closing move swells towards 3.5 and ends at scale 0. The child stays in place for the
    // next firing, where startBunsinGiri makes it visible again.
    T(Value(bunsin), plat::record({{"t", 0.7}, {"s", 0}, {"be", plat::record({{"s", 3.5}})}}));
}
