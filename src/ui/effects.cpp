// Wobbles, pop-ins, tints, hops, turning halos, bursts and the event-reward text.

#include <cmath>

#include "app/GameMain.h"
#include "platform/platform.h"

namespace {

using plat::Value;

// Builds visual effects by handing records of goals, times and callbacks to the tween calls.
// Effects that repeat do so by starting their next round from the "comp" callback of the last one,
// holding the clip weakly so that a waiting callback does not keep it alive. Wobbles and pop-ins
// return to the resting geometry stored in the clip's own fields, so an interrupted effect does
// not become the new normal. Optional coordinates use NaN for "not given".
bool given(double v) {
    return !std::isnan(v);
}

// A remembered number of a clip's geometry, when it has one.
bool remembered(const plat::DisplayObject& m, std::string_view key, double& out) {
    // On false, out is left untouched; Poyon relies on this to keep its default goal.
    Value v = m.get(key);
    if (!v.isNumber() || std::isnan(v.number())) return false;
    out = v.number();
    return true;
}

}  // namespace

// The resting values must be stored before the first step, because rizumuStep reads "dr" as the
// centre of its swing. The flag keeps a later call from storing a clip that is tilted in
// mid-wobble.
void GameMain::Rizumu(const DisplayRef& m, double t, double r, int count, double scaleRate) {
    if (!m) return;
    if (!m->get("isInitMat").toBool()) InitMat(m);
    rizumuStep(m, t, r, count, scaleRate);
}

void GameMain::rizumuStep(const DisplayRef& m, double t, double r, int count, double scaleRate) {
    const double dr = m->get("dr").toNumber();
    // Even counts swing to one side, odd ones to the other, and zero comes home. With dr 0, r 10
    // and a count of 2 the goals are 10, -10 and 0, so a count of n makes n + 1 steps.
    const double target = count == 0 ? dr : (count % 2 == 0 ? dr + r : dr - r);
    std::weak_ptr<plat::DisplayObject> weak = m;
    // The scale goals equal the present scale, so the pulse in height comes from the "be" record
    // alone.
    auto o = plat::record({{"t", t},
                           {"tr", easeInOutBack},
                           {"r", target},
                           {"sx", m->scaleX},
                           {"sy", m->scaleY},
                           {"be", plat::record({{"scaleY", m->scaleY * scaleRate}})}});
    o->set("comp", Value::fn([this, weak, t, r, count, scaleRate] {
               auto clip = weak.lock();
               if (!clip) return;
               // A clip taken off the stage in mid-wobble gets its resting geometry back instead
               // of another swing, so it is upright if it is shown again.
               if (!clip->onStage()) {
                   EndRizumu(clip);
                   return;
               }
               if (count >= 1) rizumuStep(clip, t, r, count - 1, scaleRate);
           }));
    T(Value(m), o);
}

// Reads the stored "dr", "dsx" and "dsy", so the clip must have had them set beforehand, as Rizumu
// ensures.
void GameMain::EndRizumu(const DisplayRef& m) {
    if (!m) return;
    T(Value(m),
      plat::record(
          {{"t", 0.3}, {"r", m->get("dr")}, {"sx", m->get("dsx")}, {"sy", m->get("dsy")}}));
}

void GameMain::Poyon(const DisplayRef& m, double startScale, double goalScale, double time) {
    if (!m) return;
    SC(m, startScale);
    // goalScale is only the fallback, and each axis is decided separately: with goalScale 1, a
    // stored "dsx" of 0.8 and no "dsy", the clip ends 0.8 wide and 1 high.
    double sx = goalScale, sy = goalScale;
    remembered(*m, "dsx", sx);
    remembered(*m, "dsy", sy);
    T(Value(m), plat::record({{"t", time}, {"tr", easeOutBack}, {"sx", sx}, {"sy", sy}}));
}

void GameMain::FlashCol(const DisplayRef& target, std::uint32_t colour, double seconds) {
    if (!target) return;
    // Two records make the flash: this one sets the tint with no time or delay, and the next
    // clears it with Null once the given seconds have passed.
    T(Value(target), plat::record({{plat::tween_param::Tint, colour}}));
    T(Value(target), plat::record({{"d", seconds}, {plat::tween_param::Tint, plat::Null{}}}));
}

void GameMain::Tonton(const DisplayRef& clip, double delay, double time, double height) {
    if (!clip) return;
    // Read once, before either tween starts, so that both hops come back to the same height.
    const double y0 = clip->y;
    auto first = plat::record({{"d", delay},
                               {"t", time},
                               {"tr", easeOutInQuad},
                               {"y", y0},
                               {"be", plat::record({{"y", y0 + height}})}});
    double ds;
    if (clip->get("isInitMat").toBool() && remembered(*clip, "ds", ds)) first->set("s", ds);
    T(Value(clip), first);
    // The second, half-high hop waits for the first to end: with delay 0.5 and time 0.3 it starts
    // at 0.81. The extra 0.01 keeps the two from overlapping on y.
    T(Value(clip), plat::record({{"d", delay + time + 0.01},
                                 {"t", 0.2},
                                 {"tr", easeOutInQuad},
                                 {"y", y0},
                                 {"be", plat::record({{"y", y0 + height / 2}})}}));
}

GameMain::ClipRef GameMain::addGokou(const DisplayRef& p, double t0) {
    ClipRef halo = P.library().createClip("MC_rotate");
    if (!halo) return nullptr;
    AD(p, halo, 0, 0, 1);
    turnGokou(halo, t0);
    return halo;
}

void GameMain::turnGokou(const ClipRef& halo, double t0) {
    // Back to zero before each round, so that the goal of 360 is a full turn again.
    halo->rotation = 0;
    std::weak_ptr<plat::MovieClip> weak = halo;
    T(Value(halo),
      plat::record({{"r", 360}, {"t", t0}, {"tr", easeNone}, {"comp", Value::fn([this, weak, t0] {
                                                                  // A halo its owner has taken away
                                                                  // stops turning, so that old
                                                                  // halos do not go round for ever
                                                                  // unseen.
                                                                  auto h = weak.lock();
                                                                  if (h && h->parent())
                                                                      turnGokou(h, t0);
                                                              })}}));
}

Value GameMain::animeCoinFerver(int len, const Value& getMc, double t, double ty, double s,
                                const Value& rensaSE, const DisplayRef& p0, double x0, double y0,
                                const Value& callBack) {
    const double ox = given(x0) ? x0 : W2;
    const double oy = given(y0) ? y0 : H2;
    const DisplayRef parent = p0 ? p0 : self();
    // Shared with the stop function returned below, which therefore keeps the clips alive until it
    // is called or dropped.
    auto clips = std::make_shared<std::vector<DisplayRef>>();
    for (int i = 0; i < len; ++i) {
        auto clip = getMc().as<plat::DisplayObject>();
        if (!clip) continue;
        AD(parent, clip, ox, oy, s);
        clip->visible = false;
        clips->push_back(clip);
    }
    // Starts are spaced by position in the finished list, so a clip that getMc failed to supply
    // leaves no gap. The eleventh clip waits 10 * 0.08 = 0.8.
    for (std::size_t i = 0; i < clips->size(); ++i) {
        DisplayRef clip = (*clips)[i];
        std::weak_ptr<plat::DisplayObject> weak = clip;
        const double toX = Rad3(ox - 300, ox + 250);
        // Smaller y is higher on the screen. With oy 500, ty 100 and a draw of 0.5 this gives 500
        // - 100 - 200 = 200.
        const double peakY = oy - ty - P.random().next() * 400;
        auto o = plat::record({{"d", static_cast<double>(i) * 0.08},
                               {"t", t},
                               {"tr", easeOutInQuad},
                               {"x", toX},
                               {"y", oy},
                               {"be", plat::record({{"y", peakY}})}});
        o->set("st", Value::fn([this, rensaSE] {
                   if (rensaSE.isFunction())
                       rensaSE();
                   else
                       sndSE_coin();
               }));
        o->set("comp", Value::fn([this, weak, callBack] {
                   auto c = weak.lock();
                   if (!c) return;
                   // A given callBack replaces the removal, so it decides what becomes of the
                   // landed clip.
                   if (callBack.isFunction())
                       callBack(Value(c));
                   else
                       RM(c);
               }));
        TV(clip, o);
    }
    return Value::fn([this, clips] {
        for (auto& clip : *clips) {
            // Stopped before it is hidden or removed, so that the old flight does not go on to act
            // on the clip.
            RT(Value(clip));
            // Pooled clips belong to the battle screen for the whole run: they end their use
            // hidden, in place, as their other users leave them.
            if (isPoolClip(*clip))
                clip->visible = false;
            else
                RM(clip);
        }
        // Emptying the list lets go of the clips and makes a second call do nothing.
        clips->clear();
    });
}

void GameMain::addCoinAnime(double rewardCoin, const std::string& prebStr, int /*coinCount*/,
                            const Value& /*startCoin*/, const Value& /*goalCoin*/) {
    const std::string html = "<font size='40' color='#FFFFFF'>" + prebStr +
                             "<font color='#FFFF00'>+" + addComma(rewardCoin, !_isE) + _COIN +
                             "</font></font>";
    // The empty record is a target with nothing to animate; the tween serves purely as a 0.1
    // delay. The text is captured by value because this function has returned by then.
    T(Value(plat::record()), plat::record({{"d", 0.1}, {"comp", Value::fn([this, html] {
                                                            animeTxtY(html, W2, H2 - 100, 0xFF0000,
                                                                      4, -380, false, 2, self());
                                                        })}}));
}
