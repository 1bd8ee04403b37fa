#pragma once
// Colour effects and glows on pixels: brightness, saturation, tint, and a glow drawn below the
// content (a hard outline when its strength is high and its blur small).

#include <vector>

#include "platform/display.h"
#include "platform/render/pixels.h"

namespace plat {

struct ColourEffects {
    double brightness = 0;  // -1..1: negative darkens toward black, positive lightens to white
    double saturation = 1;  // 1 unchanged, 0 grey
    std::uint32_t tintColor = 0;
    double tintAmount = 0;  // 0..1
    Glow glow;

    static ColourEffects of(const DisplayObject& o);
    bool glowing() const;
    bool recolours() const;
    bool any() const { return glowing() || recolours(); }
    // Pixels the glow reaches beyond the content it surrounds.
    int glowReach() const;
};

// Scratch memory for the passes, kept between calls so that repeated passes do not allocate.
struct EffectScratch {
    std::vector<float> a, b;
};

// Premultiplied pixels (as a render target holds them) in; straight pixels out, with the glow
// drawn below and the colours changed.
void applyEffects(Pixels& pixels, const ColourEffects& fx, EffectScratch& scratch);

// Premultiplied to straight colours, in place.
void unpremultiply(Pixels& pixels);

}  // namespace plat
