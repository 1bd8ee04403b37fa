#pragma once
// Easing curves by name: the classic set of in, out, in-out and out-in curves over quad, cubic,
// quart, quint, sine, expo, circ, elastic, back and bounce, plus the linear "easeNone".
// Each maps a progress 0..1 to an eased progress that starts at 0 and ends at 1 (back and
// elastic overshoot on the way).

#include <span>
#include <string_view>

namespace plat {

using EasingFn = double (*)(double);

// The curve of a name ("easeNone", "linear", "easeOutBack", "easeOutInQuad"...); null when the
// name is unknown.
EasingFn easingByName(std::string_view name);

// Every name easingByName knows.
std::span<const std::string_view> easingNames();

// The curve a tween uses when it names none (or names an unknown one).
inline constexpr std::string_view DefaultEasingName = "easeOutExpo";

}  // namespace plat
