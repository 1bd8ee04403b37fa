// The attack skills that put an object of their own on the battle field: the shooter's body
// attack, three mines, a bouncing ball, a three-reel slot, a parade of characters and an orb
// that takes a quarter of the enemy's hit points. Each object lives only for its animation and
// is removed by its own tweens.

#include <array>
#include <cmath>
#include <string>

#include "app/GameMain.h"
#include "battle/skills.h"
#include "platform/platform.h"

namespace {

using plat::Value;

// Each call builds a fresh record, so a caller may add keys to its own bend, as throwMine does
// with x and y, without changing another bend.
plat::ObjectRef scaleBend(double s) {
    return plat::record({{"scaleX", s}, {"scaleY", s}});
}

// The mines' and the ball's contact window and their hit captions.
constexpr double MineLiveFrom = 0.8, MineShrinkAt = 8;
// BallStep and BallSpin are added once per update of the ball's tween, not per second, so the
// ball's speed follows how often the updates run. The lockout is measured in clock milliseconds
// instead.
constexpr double BallBounceSeconds = 10, BallLockoutMs = 250, BallStep = 6, BallSpin = 5;

// The inner font closes before the line break, so the name is white and the damage line falls back
// to the outer yellow. The damage comes in as finished text from setSkillDamage.
std::string hitCaption(const std::string& name, const std::string& damage) {
    return "<font size='36' color='#FFFF00'><font color='#FFFFFF'>" + name + "</font>" + "\n" +
           " " + damage + "DMG" + "</font>";
}

}  // namespace

// The order of the calls is the point here: the named children of _p first, then the panel, then
// the skill buttons last. startBodyAttack runs it at firing and again on impact.
void GameMain::updateGameDepth() {
    if (!_p) return;
    for (const char* name : {"BtnMain", "Bunsin", "TapHit"}) HD(_p->getChildByName(name));
    HD(_skillBtnPanel);
    for (const ClipRef& btn : _wazaBtns) HD(btn);
}

// The shooter itself is the projectile: it reaches the enemy at 0.3 s, the hit is dealt there, and
// the way back runs from 0.41 s to 0.71 s. Without a shooter or an enemy nothing starts and
// isBodyAttack stays untouched.
void GameMain::startBodyAttack() {
    auto shooter = _p ? _p->getChildByName("BtnMain") : nullptr;
    auto enemy = _p ? _p->getChildByName("Enemy") : nullptr;
    if (!shooter || !enemy) return;
    shooter->set("isBodyAttack", true);
    updateGameDepth();
    Flash(shooter);
    SC(shooter, 1);
    // The starting place must be read before the first tween moves the shooter, because the return
    // tween uses it as its target.
    const double x0 = shooter->x, y0 = shooter->y;
    GameMain* self = this;
    const std::string caption =
        "<font size='36' color='#FFFF00'>" +
        std::string(_isE ? "BodyAttack!!"
                         : "ぽむりん<font color='#FFFF00'>たいあたり</font>をくらってね!");
    // The enemy's position is read once, at firing, so an enemy that moves during the 0.3 s is not
    // followed.
    T(Value(shooter), plat::record({{"t", 0.3},
                                    {"tr", easeInBack},
                                    {"x", enemy->x},
                                    {"y", enemy->y},
                                    {"s", 1},
                                    {"be", plat::record({{"s", 2.5}})},
                                    {"comp", Value::fn([self, caption] {
                                         self->updateGameDepth();
                                         // startSkillHit checks canSkillHit at this moment, so an
                                         // enemy that died during the approach takes no hit. The
                                         // rate of 2 doubles the skill damage.
                                         self->startSkillHit(caption, 2);
                                     })}}));
    T(Value(shooter),
      plat::record({{"d", 0.41}, {"t", 0.3}, {"tr", easeOutExpo}, {"x", x0}, {"y", y0}}));
    // The timer's callback holds the shooter weakly: it does not keep the shooter alive, and it
    // does nothing if the shooter has gone by 0.63 s.
    std::weak_ptr<plat::DisplayObject> weak = shooter;
    T(Value(plat::record()), plat::record({{"d", 0.63}, {"comp", Value::fn([weak] {
                                                             if (auto s = weak.lock())
                                                                 s->set("isBodyAttack", false);
                                                         })}}));
}

// Firing deals one hit of its own at once, before a mine has landed; its damage text is dropped,
// since the caption here just announces the skill. The mines' hits come later, from the contact
// test in throwMine.
void GameMain::startMines() {
    setSkillDamage(1, true);
    skillCaption(
        "<font size='36' color='#FFFF00'>" +
            std::string(_isE ? "Mine!!"
                             : "ぽむりん<font color='#FFFF00'>地雷</font>\nをくらってね！") +
            "</font>",
        W2, H2 - 100, EDGE_COL, 2.5, 300);
    throwMine(0);
    GameMain* self = this;
    // The first mine is already out, so the loop adds the other two, at 0.2 s and 0.4 s.
    for (int k = 1; k < 3; ++k)
        T(Value(plat::record()),
          plat::record({{"d", 0.2 * k}, {"comp", Value::fn([self, k] { self->throwMine(k); })}}));
}

// The index is ignored, as the mines differ only in their Rad3 positions. A mine flies for 0.7 s,
// can be touched from 0.8 s to 8 s, and shrinks away by 8.3 s if nothing touched it.
void GameMain::throwMine(int /*k*/) {
    if (!_p) return;
    auto shooter = _p->getChildByName("BtnMain");
    ClipRef mine = P.library().createClip("MC_zirai");
    if (!mine) return;
    AD(_p, mine, shooter ? shooter->x : 0, shooter ? shooter->y : 0, 0.1);
    mine->mouseEnabled = false;
    SndSE("SE_jump");
    if (shooter)
        T(Value(shooter), plat::record({{"t", 0.3}, {"s", 1}, {"be", plat::record({{"s", 0}})}}));
    // The bend gives the flight its arc: on its way the mine is pulled towards three times its
    // size, y -600 and a scattered x, before it settles at scale 1 on its landing spot.
    auto bend = scaleBend(3);
    bend->set("y", -600);
    bend->set("x", Rad3(-500, 500));
    T(Value(mine), plat::record({{"t", 0.7},
                                 {"tr", easeOutExpo},
                                 {"x", Rad3(-300, 300)},
                                 {"y", Rad3(-300, -50)},
                                 {"s", 1},
                                 {"be", bend}}));
    GameMain* self = this;
    std::weak_ptr<plat::MovieClip> weak = mine;
    // Contact from its landing until it starts to shrink: a shrinking mine never goes off.
    auto test = Value::fn([self, weak] {
        auto m = weak.lock();
        // isHit makes a mine go off once, however many updates still overlap the enemy. It is
        // tested before checkShellHit, so a spent mine does not ask for contact again.
        if (!m || m->get("isHit").toBool() || !self->checkShellHit(m, 0)) return;
        m->set("isHit", true);
        self->RT(Value(m));
        // This call takes the hit points as well as returning the text, so it must stay outside
        // the visibility check below: a hidden field loses the caption but not the damage.
        const std::string damage = self->setSkillDamage(1, true);
        if (self->_p && self->_p->visible)
            self->skillCaption(hitCaption(self->_isE ? "Mine!" : "地雷Hit！", damage), W2, H2 - 200,
                               EDGE_COL, 3.2, 500);
        m->gotoAndStop(2);
        self->T(Value(m), plat::record({{"t", 0.4},
                                        {"s", 1.2},
                                        {"be", plat::record({{"s", 3}})},
                                        {"tr", self->easeOutBack}}));
        // A mine that went off gets its own exit: it stays for 1.5 s after the hit and is gone 0.3
        // s later, whatever was left of its 8 s.
        self->TR(m, plat::record({{"d", 1.5}, {"t", 0.3}, {"s", 0}, {"tr", self->easeInBack}}));
        self->SndSE("SE_bom_big");
        self->Shake(self->root2, 30, 0.7);
        self->animeBom();
        self->HD(m);
    });
    // The same test serves as start and update callback, so contact is checked from the first
    // moment of the window. The window lasts 8 - 0.8 = 7.2 s.
    T(Value(mine), plat::record({{"d", MineLiveFrom},
                                 {"t", MineShrinkAt - MineLiveFrom},
                                 {"tr", easeNone},
                                 {"st", test},
                                 {"up", test}}));
    TR(mine, plat::record({{"d", MineShrinkAt}, {"t", 0.3}, {"s", 0}, {"tr", easeInBack}}));
}

// The ball goes through three stages, each started by the end of the one before: 1 s of flight up
// to -H2, 10 s of bouncing with contact tests, and a 0.3 s shrink. It may hit many times, unlike a
// mine.
void GameMain::startReflectBall() {
    if (!_p) return;
    skillCaption(
        "<font size='36' color='#FFFF00'>" +
            std::string(_isE ? "Reflection attack!!"
                             : "ぽむりん<font color='#FFFF00'>反射攻撃</font>を\nくらってね！") +
            "</font>",
        W2, H2 - 100, EDGE_COL, 2.5, 300);
    auto shooter = _p->getChildByName("BtnMain");
    if (shooter)
        T(Value(shooter), plat::record({{"t", 0.3}, {"s", 1}, {"be", plat::record({{"s", 0}})}}));
    ClipRef ball = P.library().createClip("MC_soccer");
    if (!ball) return;
    AD(_p, ball, shooter ? shooter->x : 0, shooter ? shooter->y : 0);
    BtnOff(ball);
    ball->set("spin", P.random().next() < 0.5 ? BallSpin : -BallSpin);
    // A start time this far in the past lets the first contact through the lockout, whatever the
    // clock reads.
    ball->set("lastHitMs", -1e18);
    GameMain* self = this;
    std::weak_ptr<plat::MovieClip> weak = ball;
    auto spin = Value::fn([weak] {
        if (auto b = weak.lock()) b->rotation += b->get("spin").toNumber();
    });
    // One step of the bouncing: move, turn at the borders, then test for contact. The speed and
    // spin are kept on the ball itself, so the callback needs no state of its own.
    auto bounce = Value::fn([self, weak] {
        auto b = weak.lock();
        if (!b) return;
        double sx = b->get("sx").toNumber(), sy = b->get("sy").toNumber();
        b->x += sx;
        b->y += sy;
        b->rotation += b->get("spin").toNumber();
        // The spin flips only when the direction really changes. A ball still outside the border
        // on the next update already has the right step, so it returns early instead of flipping
        // its spin back and forth.
        auto turn = [&](double& step, double to) {
            if (step == to) return;
            step = to;
            b->set("spin", -b->get("spin").toNumber());
        };
        if (b->x < -W2) turn(sx, BallStep);
        if (b->x > W2) turn(sx, -BallStep);
        if (b->y < -H2) turn(sy, BallStep);
        // The lower border is 50, not H2, so the ball stays in the band from -H2 to about 50. At y
        // 53 with a step of 6, the step becomes -6 and the next update brings it to 47.
        if (b->y > 50) turn(sy, -BallStep);
        // turn changed local copies, so they must be written back, or the next update would read
        // the old direction.
        b->set("sx", sx);
        b->set("sy", sy);
        const double now = self->P.clock().runMs();
        // At a few units per update the ball overlaps the enemy for many updates in a row. The
        // lockout turns that into at most one hit per 250 ms, and checkShellHit is not asked while
        // it lasts.
        if (now - b->get("lastHitMs").toNumber() < BallLockoutMs || !self->checkShellHit(b, 0))
            return;
        b->set("lastHitMs", now);
        const std::string damage = self->setSkillDamage(1, true);
        if (self->_p && self->_p->visible)
            self->skillCaption(
                hitCaption(self->_isE ? "Soccer Hit!" : "サッカーボールHit！", damage), W2,
                H2 - 200, EDGE_COL, 3.2, 500);
        self->T(Value(b), plat::record({{"t", 0.4},
                                        {"s", 1.2},
                                        {"be", plat::record({{"s", 3}})},
                                        {"tr", self->easeOutBack}}));
        self->SndSE("SE_bom_big");
        // The hit points were already taken by setSkillDamage; this call adds just the squash and
        // spin of the enemy.
        self->damageEnemy(180);
        self->animeBom(2 * self->_scale);
        self->HD(b);
    });
    auto startBounce = Value::fn([self, weak, bounce] {
        auto b = weak.lock();
        if (!b) return;
        // The first sideways step heads for the middle: a ball at x -120 starts with +6, one at x
        // 200 with -6. At exactly 0 it goes left.
        b->set("sx", b->x < 0 ? BallStep : -BallStep);
        b->set("sy", BallStep);
        self->T(Value(b), plat::record({{"t", BallBounceSeconds},
                                        {"tr", self->easeNone},
                                        {"up", bounce},
                                        {"comp", Value::fn([self, weak] {
                                             if (auto b2 = weak.lock())
                                                 self->TR(b2, plat::record({{"t", 0.3}, {"s", 0}}));
                                         })}}));
    });
    T(Value(ball), plat::record({{"t", 1},
                                 {"tr", easeNone},
                                 {"x", Rad3(-350, 350)},
                                 {"y", -H2},
                                 {"up", spin},
                                 {"comp", startBounce}}));
}

// Three sevens give 777, another triple 32, a pair 6, and no match 3, so a spin always earns a
// hit. The lit flags mark the matching reels: 3, 5, 3 lights the first and the third. The last
// branch leaves them as SlotResult set them.
GameMain::SlotResult GameMain::slotResult(int d1, int d2, int d3) {
    SlotResult r;
    if (d1 == d2 && d2 == d3) {
        r.rate = d1 == 7 ? 777 : 32;
        r.bg = d1 == 7 ? 0xFF0000 : 0xFF8800;
        r.lit[0] = r.lit[1] = r.lit[2] = true;
    } else if (d1 == d2 || d2 == d3 || d1 == d3) {
        r.rate = 6;
        r.bg = 0xFFFF00;
        r.lit[0] = d1 == d2 || d1 == d3;
        r.lit[1] = d1 == d2 || d2 == d3;
        r.lit[2] = d1 == d3 || d2 == d3;
    } else {
        r.rate = 3;
        r.bg = 0xFFFFFF;
    }
    return r;
}

// Three reels stop at 2, 3 and 4 s, and the last one hands the digits to endSlot. That deals the
// hit 0.4 s later, at 4.4 s, before the slot's own removal starts at 5 s. Changing one of these
// times means checking the others.
void GameMain::startSlot() {
    if (!_p) return;
    skillCaption("<font size='40' color='#FFFF00'>" +
                     std::string(_isE ? "Let's <font color='#FFFF00'>777</font> attack!!"
                                      : "ぽむりん<font color='#FFFF00'>777</font>をそろえてね！") +
                     "</font>",
                 W2, H2 - 100, EDGE_COL, 2.5, 300);
    ClipRef slot = P.library().createClip("MC_777");
    if (!slot) return;
    AD(_p, slot, 0, -200, 1.5);
    BtnOff(slot);
    GameMain* self = this;
    std::weak_ptr<plat::MovieClip> weakSlot = slot;

    // The clicks slow down: after 2 display frames, then 3, 4, 5 and so on, for 3 s.
    auto clicks = plat::record({{"frames", 0}, {"gap", 2}});
    std::weak_ptr<plat::Object> weakClicks = clicks;
    T(Value(clicks),
      plat::record({{"t", 3}, {"tr", easeNone}, {"up", Value::fn([self, weakClicks] {
                                                     auto c = weakClicks.lock();
                                                     if (!c) return;
                                                     const double n =
                                                         c->get("frames").toNumber() + 1;
                                                     const double gap = c->get("gap").toNumber();
                                                     // With a gap of 2 the first update just counts, the
                                                     // second clicks and raises the gap to 3, so the next
                                                     // click comes three updates later.
                                                     if (n < gap) {
                                                         c->set("frames", n);
                                                         return;
                                                     }
                                                     c->set("frames", 0);
                                                     c->set("gap", gap + 1);
                                                     self->SndSE("SE_slot");
                                                 })}}));

    // The stop callbacks share this array and keep it alive after startSlot returns. It starts at
    // zeros, so a reel that is not found counts as 0.
    auto digits = std::make_shared<std::array<int, 3>>();
    for (int k = 1; k <= 3; ++k) {
        auto reel = std::dynamic_pointer_cast<plat::MovieClip>(
            slot->getChildByName("n" + std::to_string(k)));
        if (!reel) continue;
        RadFrame(reel);
        auto counter = plat::record({{"c", 0}, {"seen", 0}});
        std::weak_ptr<plat::MovieClip> weakReel = reel;
        std::weak_ptr<plat::Object> weakCounter = counter;
        auto step = Value::fn([weakReel, weakCounter] {
            auto r = weakReel.lock();
            auto c = weakCounter.lock();
            if (!r || !c) return;
            // The counter may jump by several units between two updates, but the reel moves one
            // frame per changed value. So the easing slows the reel at both ends, while its top
            // speed is one frame per update.
            const double seen = std::round(c->get("c").toNumber());
            if (seen == c->get("seen").toNumber()) return;
            c->set("seen", seen);
            r->gotoAndStop(r->currentFrame() >= r->totalFrames() ? 1 : r->currentFrame() + 1);
        });
        auto stop = Value::fn([self, weakReel, weakSlot, digits, k] {
            auto r = weakReel.lock();
            auto s = weakSlot.lock();
            if (!r || !s) return;
            self->SndSE("SE_soubi");
            self->Flash(r);
            (*digits)[k - 1] = r->currentFrame() - 1;
            // The third reel has the longest run, so the other two digits are in place by now.
            // Without a reel n3 the result would not be worked out at all.
            if (k == 3) self->endSlot(s, (*digits)[0], (*digits)[1], (*digits)[2]);
        });
        T(Value(counter),
          plat::record(
              {{"t", k + 1.0}, {"c", 200}, {"tr", "easeInOutExpo"}, {"up", step}, {"comp", stop}}));
    }
    TR(slot, plat::record({{"d", 5}}));
}

// Turns the result into colours, caption and hit. For 7, 7, 2 the rate is 6, and the first two
// digits are yellow on tinted backgrounds while the 2 stays white. The English caption shows just
// the rate.
void GameMain::endSlot(const ClipRef& slot, int d1, int d2, int d3) {
    const int d[3] = {d1, d2, d3};
    const SlotResult r = slotResult(d1, d2, d3);
    std::string colour[3];
    for (int k = 0; k < 3; ++k) {
        colour[k] = r.lit[k] ? "#FFFF00" : "#FFFFFF";
        if (auto bg = slot->getChildByName("Bg" + std::to_string(k + 1)); bg && r.lit[k])
            bg->colorMultiply = r.bg;
    }
    SndSE("SE_regi");
    const std::string rate = std::to_string(r.rate);
    std::string caption = "<font size='30' color='#FFFF00'>";
    if (_isE) {
        caption += "777Attack!\nBOMB x " + rate + "!!";
    } else {
        caption += "<font size='70' color='#FFFFFF'>[ ";
        for (int k = 0; k < 3; ++k)
            caption += std::string(k ? " " : "") + "<font color='" + colour[k] + "'>" +
                       std::to_string(d[k]) + "</font>";
        caption += " ]</font>\nボムx" + rate + "倍" + "!!";
    }
    GameMain* self = this;
    std::weak_ptr<plat::MovieClip> weak = slot;
    const double rateValue = r.rate;
    T(Value(plat::record()),
      plat::record({{"d", 0.4},
                    {"comp", Value::fn([self, weak, caption, rateValue] {
                         if (auto s = weak.lock()) {
                             self->SC(s, 2);
                             self->T(
                                 Value(s),
                                 plat::record({{"t", 0.5}, {"s", 1.5}, {"tr", self->easeOutBack}}));
                         }
                         // The hit stands outside the check on the slot, so it is dealt even if
                         // the clip has already gone.
                         self->startSkillHit(caption, rateValue);
                     })}}));
}

// The walkers are for show: the damage comes from four timed hits that test no contact with them.
// The first walker starts at once and the sixteenth at 6 s, so the last one leaves at about 12 s.
void GameMain::startSkillHyakiyakou() {
    if (!_p) return;
    skillCaption(
        "<font size='40' color='#FFFF00'>" +
            std::string(_isE ? "Let's Monster's dance attack!!"
                             : "ぽむりん<font color='#FFFF00'>百鬼夜行</font>をくらってね！") +
            "</font>",
        W2, H2 - 100, EDGE_COL, 2.5, 300);
    if (auto bg = _p->getChildByName("Bg")) {
        // This change to the background is undone by the second tween, which starts at 6 s and
        // ends at 6.5 s.
        T(Value(bg), plat::record({{"t", 0.5}, {"br", -2}, {"tr", easeNone}}));
        T(Value(bg), plat::record({{"d", 6}, {"t", 0.5}, {"br", 0}, {"tr", easeNone}}));
    }
    startBGM("BGM_monster", "BGM_monster");
    SndSE("SE_run");
    GameMain* self = this;
    T(Value(plat::record()),
      plat::record({{"d", 2}, {"comp", Value::fn([self] { self->SndSE("SE_run"); })}}));
    auto walker = Value::fn([self] {
        if (!self->_p) return;
        ClipRef chara = self->getRandomChara();
        if (!chara) return;
        self->AD(self->_p, chara, 0, -180, 0.75 * self->_scale);
        // Starting a full width beyond -W2, and ending a width and 200 more beyond W2, keeps a
        // walker from popping in or out at the edge. It is removed at the end of its walk.
        chara->x = -W2 - chara->width();
        self->BtnOff(chara);
        self->Rizumu(chara, 1, 8);
        std::weak_ptr<plat::MovieClip> weak = chara;
        self->T(Value(chara), plat::record({{"t", 6},
                                            {"tr", self->easeOutQuad},
                                            {"x", W2 + chara->width() + 200},
                                            {"comp", Value::fn([self, weak] {
                                                 if (auto c = weak.lock()) self->RMT(c);
                                             })}}));
    });
    walker();
    for (int k = 1; k < 16; ++k)
        T(Value(plat::record()), plat::record({{"d", 0.4 * k}, {"comp", walker}}));
    auto hit = Value::fn([self] {
        // Checking first keeps the caption from showing an empty damage, as setSkillDamage returns
        // no text when it may not hit. A hit skipped here is not made up later.
        if (!self->canSkillHit()) return;
        const std::string damage = self->setSkillDamage(1, true);
        if (self->_p && self->_p->visible)
            self->skillCaption("<font size='45' color='#FFFF00'><font color='#00FFFF'>" +
                                   std::string(self->_isE ? "Monster dance!!" : "百鬼夜行") +
                                   "</font>" + "\n" + damage + " " + "DMG" + "</font>",
                               W2, H2 - 80, EDGE_COL, 3.2, 500);
        self->SndSE("SE_bom_big");
        self->damageEnemy(180);
        self->Shake(self->root2, 30, 0.7);
    });
    // The hits are 1.6 s apart, which is the time in which four walkers set out.
    for (double at : {1.55, 3.15, 4.75, 6.35})
        T(Value(plat::record()), plat::record({{"d", at}, {"comp", hit}}));
}

// The orb chases the enemy for 1.7 s and deals its hit when the time is up, not when it touches.
// Without the clip the method returns before the hit is planned.
void GameMain::startQuarterHp() {
    if (!_p) return;
    skillCaption(
        "<font size='40' color='#FFFF00'>" +
            std::string(_isE ? "HP 1/4 attack!!"
                             : "ぽむりん<font color='#FFFF00'>HP1/4</font>にしていってね！") +
            "</font>",
        W2, H2 - 100, EDGE_COL, 2.5, 300);
    auto shooter = _p->getChildByName("BtnMain");
    ClipRef orb = P.library().createClip("MC_zolvetta");
    if (!orb) return;
    AD(_p, orb, shooter ? shooter->x : 0, shooter ? shooter->y : 0);
    BtnOff(orb);
    SndSE("SE_zolvetta");
    T(Value(orb),
      plat::record({{"t", 1.7},
                    {"tr", easeNone},
                    {"s", 1},
                    {"be", plat::list({Value(scaleBend(0.5)), Value(scaleBend(1.5)),
                                       Value(scaleBend(0.5)), Value(scaleBend(1.5))})}}));
    GameMain* self = this;
    // The divisor falls evenly from 70 to 2 and sets how much of the remaining gap the orb closes
    // per update. With a gap of 140 it moves 2 at the start and 70 at the end, so it drifts first
    // and then snaps to its target.
    auto divisor = plat::record({{"v", 70}});
    std::weak_ptr<plat::MovieClip> weak = orb;
    std::weak_ptr<plat::Object> weakDivisor = divisor;
    const std::string caption =
        "<font size='36' color='#FFFF00'>" + std::string(_isE ? "HP 1/4!!" : "HP1/4!!");
    T(Value(divisor), plat::record({{"t", 1.7},
                                    {"v", 2},
                                    {"tr", easeNone},
                                    {"up", Value::fn([self, weak, weakDivisor] {
                                         auto o = weak.lock();
                                         auto dv = weakDivisor.lock();
                                         // The enemy is looked up on each update, so the orb
                                         // follows one that moves or is replaced. Without an enemy
                                         // it waits where it is.
                                         auto enemy =
                                             self->_p ? self->_p->getChildByName("Enemy") : nullptr;
                                         if (!o || !dv || !enemy) return;
                                         const double v = dv->get("v").toNumber();
                                         o->x += (enemy->x - o->x) / v;
                                         o->y += (enemy->y - o->y) / v;
                                     })},
                                    {"comp", Value::fn([self, weak, caption] {
                                         // In the "1/4" mode the damage comes from the enemy's hit
                                         // points, and the rate of 1 is not used.
                                         self->startSkillHit(caption, 1, "1/4");
                                         if (auto o = weak.lock()) self->RMT(o);
                                     })}}));
}
