// Evolution: the bands of evolution experience, the fills of the card and the bar, the orb of a
// purchase and the sweep that evolves the character, and the evolved character itself.

#include <algorithm>
#include <cmath>

#include "battle/kyouka.h"
#include "platform/platform.h"
#include "progress/ZukanData.h"

namespace {

using plat::Value;

// "evoExp" when it holds a finite number: the key stays unset until the first purchase.
bool storedEvoExp(const GameMain& g, double& out) {
    const Value v = g.loadLocal("evoExp");
    const double n = v.isSet() ? v.toNumber() : NAN;
    if (!std::isfinite(n)) return false;
    out = n;
    return true;
}

}  // namespace

double GameMain::getLvToExpEvo(double lv) {
    if (!(lv > 1)) return 0;
    return std::ceil((2 * lv) * (2 * lv));
}

double GameMain::geExpToLvEvo(double exp) {
    if (!(exp > 0)) return 1;
    return std::max(1.0, std::ceil(std::sqrt(exp) / 2) - 1);
}

double GameMain::setEvoGauge(const DisplayRef& clip, bool isW, double exp) {
    double e = exp;
    if (e == 0 || std::isnan(e)) e = loadCountLocal("evoExp");
    const double band = geExpToLvEvo(e);
    const double lower = getLvToExpEvo(band);
    const double upper = getLvToExpEvo(band + 1);
    double fraction = upper > lower ? (e - lower) / (upper - lower) : 0;
    // Below nothing (a negative amount a restore brought) and past full the fill stays at its
    // ends; the order of fractions, which tells a band change, is kept.
    fraction = std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0;
    if (clip) {
        if (isW)
            clip->scaleX = fraction;
        else
            clip->scaleY = fraction;
    }
    return fraction;
}

void GameMain::animeKyoukaExp(const DisplayRef& btn) {
    if (!kyouka || !btn || !kyouka->Chara) return;
    Kyouka& k = *kyouka;
    ClipRef orb = P.library().createClip("MC_exp");
    if (!orb) return;
    orb->mouseEnabled = false;
    AD(k.mc, orb, btn->x, btn->y, 0.1);
    std::weak_ptr<plat::MovieClip> weakOrb = orb;
    GameMain* self = this;
    T(Value(orb),
      plat::record({{"t", 0.5},
                    {"tr", easeOutQuad},
                    {"x", k.Chara->x},
                    {"y", k.Chara->y},
                    {"s", 0.3},
                    {"be", plat::record({{"x", Rad3(-500, 500)}, {"s", 2}})},
                    {"comp", Value::fn([self, weakOrb] {
                         self->SndSE("SE_heart");
                         self->animeKyougaGauge();
                         if (self->kyouka && self->kyouka->Chara) {
                             const ClipRef& chara = self->kyouka->Chara;
                             const double ds = chara->get("ds").toNumber();
                             self->T(Value(chara),
                                     plat::record({{"t", 0.2},
                                                   {"s", ds},
                                                   {"be", plat::record({{"s", ds * 0.8}})}}));
                         }
                         if (auto o = weakOrb.lock()) self->RM(o);
                     })}}));
}

void GameMain::animeKyougaGauge() {
    if (!kyouka) return;
    Kyouka& k = *kyouka;
    // The success badge: good mostly, great one time in seven, excellent one in a hundred.
    if (ClipRef badge = P.library().createClip("MC_success")) {
        const double r = P.random().next();
        badge->mouseEnabled = false;
        badge->mouseChildren = false;
        AD(k.mc, badge, k.Chara ? k.Chara->x : 0, 40, 0.8, r < 0.01 ? 3 : r < 0.15 ? 2 : 1);
        TR(Value(badge), plat::record({{"t", 0.7}, {"tr", easeNone}, {"y", 40 - 100}}));
    }
    double old = 0;
    if (!storedEvoExp(*this, old)) {
        // The first purchase sets the experience and both fills at once: a sweep up from
        // nothing would pass the first band's bound, which never counts as an evolution.
        saveLocal("evoExp", Kyouka::kEvoStep);
        const double fraction = setEvoGauge(k.charaMask, false, Kyouka::kEvoStep);
        if (k.gaugeBody) k.gaugeBody->scaleX = fraction * Kyouka::kGaugeFull;
        return;
    }
    const double goal = old + Kyouka::kEvoStep;
    saveLocal("evoExp", goal);
    animeLvGauge(old, goal);
}

void GameMain::animeLvGauge(double from, double to) {
    if (!kyouka) return;
    auto sweep = plat::record({{"v", from}});
    auto previous = std::make_shared<double>(setEvoGauge(nullptr, true, from));
    std::weak_ptr<plat::Object> weak = sweep;
    GameMain* self = this;
    T(Value(sweep), plat::record({{"t", 0.3},
                                  {"tr", easeOutExpo},
                                  {"v", to},
                                  {"up", Value::fn([self, weak, previous] {
                                       auto s = weak.lock();
                                       if (!s || !self->kyouka) return;
                                       Kyouka& k = *self->kyouka;
                                       const double value = s->get("v").toNumber();
                                       const double fraction =
                                           self->setEvoGauge(k.charaMask, false, value);
                                       if (k.gaugeBody)
                                           k.gaugeBody->scaleX = fraction * Kyouka::kGaugeFull;
                                       if (fraction < *previous) self->evolveKyoukaChara();
                                       *previous = fraction;
                                   })}}));
}

void GameMain::evolveKyoukaChara() {
    if (!kyouka) return;
    Kyouka& k = *kyouka;
    if (k.gaugeBody) k.gaugeBody->scaleX = 0;
    if (k.Chara) {
        const double ds = k.Chara->get("ds").toNumber();
        T(Value(k.Chara), plat::record({{"t", 0.5},
                                        {"tr", easeOutBack},
                                        {"s", ds},
                                        {"be", plat::record({{"s", ds * 1.65}})}}));
    }
    SndSE("SE_soubi");
    SndVO("VO_syan");
    Flash(k.gaugeBody);
    Flash(k.Chara);
    saveLocal("evoLv", loadCountLocal("evoLv") + 1);
    updateKyoukaKyara();
    updateSinkaLvTxt();
    updateKyoukaInfoTxt();
}

GameMain::ClipRef GameMain::getKyoukaKyara() {
    // Any stored level, negative or past the last character, wraps into the characters.
    const double count = ZukanData::_allCharaCount;
    double index = std::fmod(std::floor(loadCountLocal("evoLv")), count);
    if (index < 0) index += count;
    return getCharaFrameToData2(index + 1, true, 0, true);
}

void GameMain::showKyoukaChara() {
    if (!kyouka || !kyouka->Chara) return;
    Kyouka& k = *kyouka;
    if (k.chara) RM(k.chara);
    k.chara = getKyoukaKyara();
    if (!k.chara) return;
    k.chara->name = "chara";
    k.chara->mouseEnabled = false;
    AD(k.Chara, k.chara, 0, 0, 1);
    fitKyoukaChara(k.chara);
}

void GameMain::fitKyoukaChara(const ClipRef& picture) {
    if (!kyouka || !kyouka->Chara || !picture) return;
    const ClipRef& frame = kyouka->Chara;
    // Longer text art is finer: it gets a smaller margin, so more room.
    const double length = picture->get("txtCount").toNumber();
    const double margin = length < 500 ? 250 : length < 1000 ? 225 : 200;
    const double boxW = frame->get("dw").toNumber() - margin;
    const double boxH = frame->get("dh").toNumber() - margin;
    picture->scaleX = picture->scaleY = 1;
    const double w = picture->width(), h = picture->height();
    if (!(w > 0) || !(h > 0)) return;
    double s = boxW / w;
    if (h * s > boxH) s = boxH / h;
    picture->scaleX = picture->scaleY = std::max(s, 0.0);
}

void GameMain::updateKyoukaKyara() {
    showKyoukaChara();
    updateMainBtnAA();
}

void GameMain::updateGameCharaEvoGauge() {
    if (!_p) return;
    setEvoGauge(_p->findByPath("BtnMain.Body.Body.Mask"), false);
}
