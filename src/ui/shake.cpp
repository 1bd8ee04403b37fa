// The screen shake: the clip swings through a few control points and settles at its home.

#include "app/GameMain.h"
#include "platform/platform.h"

void GameMain::Shake(const DisplayRef& clip, double a, double time, const std::string& mode,
                     int count) {
    if (!clip) return;
    const bool sideways = mode == W_STR || mode == WH_STR;
    const bool upDown = mode == H_STR || mode == WH_STR;
    if (!sideways && !upDown) return;

    // Home: the remembered position (the game object keeps its own), else where it stands.
    Value rememberedX = clip.get() == this ? Value(dx) : clip->get("dx");
    Value rememberedY = clip.get() == this ? Value(dy) : clip->get("dy");
    const double hx = rememberedX.isNumber() ? rememberedX.number() : clip->x;
    const double hy = rememberedY.isNumber() ? rememberedY.number() : clip->y;

    auto points = plat::list();
    for (int i = 0; i < count; ++i) {
        if (mode == W_STR) {
            for (double off : {-a, a, -a}) points->push(plat::record({{"x", hx + off}}));
        } else if (mode == H_STR) {
            for (double off : {-a, a, -a}) points->push(plat::record({{"y", hy + off}}));
        } else {
            points->push(plat::record({{"x", hx - a}, {"y", hy + a}}));
            points->push(plat::record({{"x", hx + a}, {"y", hy - a}}));
            points->push(plat::record({{"x", hx - a}, {"y", hy - a}}));
        }
    }
    auto o = plat::record({{"t", time}, {"be", points}, {"tr", easeOutBack}});
    if (sideways) o->set("x", hx);
    if (upDown) o->set("y", hy);
    T(Value(clip), o);
}
