/*
 * Builds a constant table that pairs easing names with plain function pointers and finds a curve
 * by scanning it. Each family supplies its "in" curve, and templates derive the out, in-out and
 * out-in forms from it by mirroring and halving; bounce starts from its "out" form instead. The
 * functions keep no state, so a returned pointer stays usable for the whole run.
 */
#include "platform/easing.h"

#include <array>
#include <cmath>
#include <numbers>

namespace plat {

namespace {

constexpr double Pi = std::numbers::pi;

double linear(double t) {
    return t;
}

// The "in" curve of each family; "out" mirrors it: out(t) = 1 - in(1 - t).
double quadIn(double t) {
    return t * t;
}
double cubicIn(double t) {
    return t * t * t;
}
double quartIn(double t) {
    return t * t * t * t;
}
double quintIn(double t) {
    return t * t * t * t * t;
}
double sineIn(double t) {
    return 1 - std::cos(t * Pi / 2);
}
double expoIn(double t) {
    // The power alone gives 2^-10, about 0.001, at t = 0, so both ends are pinned to exact values.
    return t <= 0 ? 0 : t >= 1 ? 1 : std::pow(2, 10 * (t - 1));
}
double circIn(double t) {
    // For t just past 1 the difference turns negative, and the square root would then give NaN.
    return 1 - std::sqrt(std::max(0.0, 1 - t * t));
}

constexpr double BackOvershoot = 1.70158;
double backIn(double t) {
    // Negative while t is below 1.70158 / 2.70158, about 0.63; that dip is the pull backwards.
    return t * t * ((BackOvershoot + 1) * t - BackOvershoot);
}

// Elastic: a decaying sine of period 0.3 (of the whole tween) with unit amplitude.
double elasticIn(double t, double period) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // A quarter period makes the sine -1 at u = 0, so the negated curve arrives at 1 without a
    // jump.
    double shift = period / 4;
    double u = t - 1;
    return -(std::pow(2, 10 * u) * std::sin((u - shift) * 2 * Pi / period));
}
double elasticInStd(double t) {
    return elasticIn(t, 0.3);
}

// Four arcs of one parabola. Each branch measures t from its arc's lowest point and lifts the
// result so that neighbours meet at 1: at t = 2 / 2.75 the second arc gives 0.25 + 0.75.
double bounceOut(double t) {
    constexpr double k = 7.5625;
    if (t < 1 / 2.75) return k * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return k * t * t + 0.984375;
}
double bounceIn(double t) {
    return 1 - bounceOut(1 - t);
}

template <EasingFn In>
double outOf(double t) {
    return 1 - In(1 - t);
}
template <EasingFn In>
double inOutOf(double t) {
    // With quadIn, t = 0.75 gives 1 - 0.25 / 2 = 0.875.
    return t < 0.5 ? In(2 * t) / 2 : 1 - In(2 - 2 * t) / 2;
}
template <EasingFn In>
double outInOf(double t) {
    // The halves meet at 0.5, since out(1) is 1 and in(0) is 0.
    return t < 0.5 ? outOf<In>(2 * t) / 2 : In(2 * t - 1) / 2 + 0.5;
}

// Back and elastic in-out use a wider curve than the plain mirror; out-in keeps the plain one
// (overshoot 1.70158, period 0.3), as the standard equations have it.
double backInWide(double t) {
    constexpr double s = BackOvershoot * 1.525;
    return t * t * ((s + 1) * t - s);
}
double elasticInWide(double t) {
    return elasticIn(t, 0.45);
}

struct Named {
    std::string_view name;
    EasingFn fn;
};

// Name must be a string literal, as it is joined to the prefix. InWide serves the in-out form
// alone.
#define GAME_EASING_FAMILY(Name, In, InWide)                    \
    Named{"easeIn" Name, In}, Named{"easeOut" Name, outOf<In>}, \
        Named{"easeInOut" Name, inOutOf<InWide>}, Named {       \
        "easeOutIn" Name, outInOf<In>                           \
    }

constexpr std::array table{
    Named{"easeNone", linear},
    Named{"linear", linear},
    GAME_EASING_FAMILY("Quad", quadIn, quadIn),
    GAME_EASING_FAMILY("Cubic", cubicIn, cubicIn),
    GAME_EASING_FAMILY("Quart", quartIn, quartIn),
    GAME_EASING_FAMILY("Quint", quintIn, quintIn),
    GAME_EASING_FAMILY("Sine", sineIn, sineIn),
    GAME_EASING_FAMILY("Expo", expoIn, expoIn),
    GAME_EASING_FAMILY("Circ", circIn, circIn),
    GAME_EASING_FAMILY("Elastic", elasticInStd, elasticInWide),
    GAME_EASING_FAMILY("Back", backIn, backInWide),
    GAME_EASING_FAMILY("Bounce", bounceIn, bounceIn),
};
#undef GAME_EASING_FAMILY

constexpr std::array names = [] {
    std::array<std::string_view, table.size()> out{};
    for (std::size_t i = 0; i < table.size(); ++i) out[i] = table[i].name;
    return out;
}();

}  // namespace

EasingFn easingByName(std::string_view name) {
    // The match is exact and case-sensitive.
    for (const auto& e : table)
        if (e.name == name) return e.fn;
    return nullptr;
}

std::span<const std::string_view> easingNames() {
    return names;
}

}  // namespace plat
