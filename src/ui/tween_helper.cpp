// The game's tween helper T and its wrappers.

#include "app/GameMain.h"
#include "platform/platform.h"
#include "ui/tween_options.h"

// Adds a tween, or a repeating caller when the record has a usable "interval". The record is
// rewritten in place, so the caller's object afterwards holds engine names. A target that is no
// object gives false, and a null record counts as an empty one.
plat::Value GameMain::T(const plat::Value& target, const plat::ObjectRef& o) {
    auto object = target.object();
    if (!object) return false;
    auto options = o ? o : plat::record();
    bool interval = ui::translateTweenOptions(*options);
    auto& tweens = P.tweens();
    return interval ? tweens.addCaller(object, *options) : tweens.add(object, *options);
}

// Replaces "comp" with a wrapper that runs the caller's own callback first, while the clip is
// still on the display list, and removes the clip after it.
plat::Value GameMain::TR(const plat::Value& m, const plat::ObjectRef& o) {
    auto display = m.as<plat::DisplayObject>();
    if (!display || !o) return T(m, o);
    std::weak_ptr<plat::DisplayObject> weak = display;
    plat::Value comp = o->get("comp");
    o->set("comp", plat::Value::fn([comp, weak] {
               comp();
               if (auto d = weak.lock()) d->removeFromParent();
           }));
    return T(m, o);
}

// Repeats the tween by starting the next pass from the completion of the last. A count of 3 runs
// passes with 3, 2 and 1 and ends at 0; a negative count stays -1 and goes on until the target is
// gone or its "isITEnd" is set.
void GameMain::IT(const plat::Value& m, const plat::ObjectRef& o, int count,
                  const plat::Value& comp2) {
    auto target = m.object();
    if (count == 0 || !target || !o || target->get("isITEnd").toBool()) return;
    std::weak_ptr<plat::Object> weak = target;
    const int next = count < 0 ? -1 : count - 1;
    // The step holds the record for the next pass; the record must not hold the step back,
    // or the two would keep each other alive after the repetition ends.
    o->set("comp", plat::Value::fn([this, weak, o, next, comp2] {
               comp2();
               if (auto t = weak.lock()) IT(plat::Value(t), o, next, comp2);
           }));
    T(m, o);
    // T has by now moved "comp" to the engine's name, so that is the key to erase. The next pass
    // sets "comp" afresh.
    o->erase(plat::tween_param::OnComplete);
}

// Hides the clip at once and shows it when the tween starts, just before the caller's own "st"
// runs, so a delayed clip stays unseen during its delay.
plat::Value GameMain::TV(const plat::DisplayRef& m, const plat::ObjectRef& o) {
    const plat::Value target = m ? plat::Value(plat::ObjectRef(m)) : plat::Value();
    if (!m || !o) return T(target, o);
    m->visible = false;
    std::weak_ptr<plat::DisplayObject> weak = m;
    plat::Value st = o->get("st");
    o->set("st", plat::Value::fn([st, weak] {
               if (auto d = weak.lock()) d->visible = true;
               st();
           }));
    return T(target, o);
}

void GameMain::RT(const plat::Value& target) {
    if (auto object = target.object()) P.tweens().remove(object.get());
}

// Tweens are dropped before the clip leaves its parent.
void GameMain::RMT(const plat::DisplayRef& m) {
    if (!m) return;
    RT(plat::Value(m));
    m->removeFromParent();
}

void GameMain::Flash(const plat::DisplayRef& m, const plat::Value& br, double t) {
    if (!m) return;
    if (br.isNullish()) {
        // Both records are members used again on every flash. That works because a record already
        // translated passes through the translation unchanged.
        T(plat::Value(m), _flash1Obj);
        T(plat::Value(m), _flash2Obj);
        return;
    }
    T(plat::Value(m), plat::record({{"br", br}}));
    // The small delay lets the brightness of the first tween take hold before this one begins to
    // fade it back to 0.
    T(plat::Value(m), plat::record({{"d", 0.01}, {"t", t}, {"br", 0}, {"tr", easeNone}}));
}

void GameMain::exeArray(const plat::ListRef& list, const plat::Value& fn) {
    if (!list) return;
    // The length is fixed before the first call, so entries that fn appends are not visited.
    const std::size_t length = list->size();
    for (std::size_t i = 0; i < length; ++i) fn(list->at(i));
}
