#pragma once
// Finger-following with inertia along one axis, shared by the vertical list and the skill strip.
// The owner samples the finger once per step: while the finger is down the position follows it,
// measured from the press; afterwards it glides on with a speed that shrinks by a fixed factor
// each step.

#include <cmath>

namespace ui {

struct DragGlide {
    double pressFinger = 0;                    // finger at the press
    double pressPos = 0;                       // position at the press
    double newest = 0, second = 0, third = 0;  // the last three finger samples
    double speed = 0;
    double moved = 0;  // distance the finger travelled since the press

    void press(double finger, double pos) {
        newest = second = third = pressFinger = finger;
        pressPos = pos;
        moved = 0;
    }

    // One step with the finger down: the new position. The speed is the finger's latest step
    // plus the two before it, the oldest at half weight, so that a flick keeps its momentum.
    double follow(double finger) {
        const double d = finger - newest;
        moved += std::fabs(d);
        speed = d + (newest - second) + (second - third) / 2;
        third = second;
        second = newest;
        newest = finger;
        return pressPos + (finger - pressFinger);
    }

    // One step without the finger: the speed shrinks by `friction` and moves the position.
    double glide(double pos, double friction) {
        speed *= friction;
        return pos + speed;
    }
};

// Past the upper limit gives the upper limit; otherwise below the lower limit gives the lower.
inline double clampToLimits(double pos, double lower, double upper) {
    if (pos > upper) return upper;
    if (pos < lower) return lower;
    return pos;
}

}  // namespace ui
