/*
 * Rewrites a tween record in place from the game's short keys to the engine's parameter and field
 * names. Each short key goes through take, which reads and deletes it, so a second pass finds
 * nothing left to do. The keys are handled in a fixed order, and where two of them write the same
 * field the later one wins. At the end "interval" decides whether the record describes a plain
 * tween or a repeating caller, and missing caller settings are filled in.
 */
#include "ui/tween_options.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "platform/tween.h"

namespace ui {

namespace {

namespace param = plat::tween_param;
using plat::Value;

// A calls-per-interval caller without a count runs this many times.
constexpr double EndlessCallerCount = 99999;

// Reads and deletes a short key. A key holding undefined counts as absent; null counts.
std::optional<Value> take(plat::Object& o, std::string_view key) {
    // The key is erased even when its value is undefined, so it can not reach the engine as a
    // field to animate.
    if (!o.has(key)) return std::nullopt;
    Value v = o.get(key);
    o.erase(key);
    if (v.isUndefined()) return std::nullopt;
    return v;
}

Value number(const Value& v) {
    return Value(v.toNumber());
}

}  // namespace

bool translateTweenOptions(plat::Object& o) {
    if (auto v = take(o, "br")) o.set("brightness", number(*v));
    // Comes before "sx" and "sy", so a record with s 2 and sx 3 ends with scaleX 3 and scaleY 2.
    if (auto v = take(o, "s")) {
        o.set("scaleX", number(*v));
        o.set("scaleY", number(*v));
    }
    if (auto v = take(o, "r")) o.set("rotation", number(*v));
    if (auto v = take(o, "sx")) o.set("scaleX", number(*v));
    if (auto v = take(o, "sy")) o.set("scaleY", number(*v));
    if (auto v = take(o, "t")) o.set(param::Time, number(*v));
    if (auto v = take(o, "d")) o.set(param::Delay, number(*v));
    if (auto v = take(o, "a")) o.set("alpha", number(*v));
    // Null and the empty string both mean linear; a missing "tr" sets nothing.
    if (auto v = take(o, "tr")) {
        bool linear = v->isNull() || (v->isText() && v->text().empty());
        o.set(param::Transition, linear ? Value("easeNone") : Value(v->toText()));
    }
    if (auto v = take(o, "w")) o.set("width", number(*v));
    if (auto v = take(o, "h")) o.set("height", number(*v));
    if (auto v = take(o, "sat")) o.set("saturation", number(*v));
    if (auto v = take(o, "up"); v && !v->isNull()) o.set(param::OnUpdate, *v);
    if (auto v = take(o, "comp"); v && !v->isNull()) o.set(param::OnComplete, *v);
    // "cp" writes the same parameter as "comp", so it wins when both are given.
    if (auto v = take(o, "cp"); v && !v->isNull()) o.set(param::OnComplete, *v);
    if (auto v = take(o, "be"); v && !v->isNull()) {
        // A single control record may give one "s" for both scales.
        if (auto rec = v->object(); rec && !v->list()) {
            double s = rec->get("s").toNumber();
            // A missing or zero "s" leaves the control record as it is. A list of control records
            // is not expanded at all.
            if (s != 0 && !std::isnan(s)) {
                rec->set("scaleX", s);
                rec->set("scaleY", s);
            }
        }
        o.set(param::Bezier, *v);
    }
    // Must precede "glc", whose colour replaces the white set here.
    if (auto v = take(o, "gl")) {
        o.set(param::GlowColor, 0xFFFFFF);
        o.set("glowStrength", 3333);
        o.set("glowBlurX", number(*v));
        o.set("glowBlurY", number(*v));
    }
    if (auto v = take(o, "glc")) o.set(param::GlowColor, number(*v));
    if (auto v = take(o, "st"); v && !v->isNull()) o.set(param::OnStart, *v);

    auto interval = take(o, "interval");
    if (!interval || !interval->isSet()) return false;
    if (!o.has(param::Transition)) o.set(param::Transition, "easeNone");
    if (!o.has(param::Count)) {
        // Without a count the duration follows from it: an interval of 0.5 gives a time of 0.5 *
        // 99999 = 49999.5. A count given by the caller leaves the time untouched.
        o.set(param::Count, EndlessCallerCount);
        o.set(param::Time, interval->toNumber() * EndlessCallerCount);
    }
    return true;
}

}  // namespace ui
