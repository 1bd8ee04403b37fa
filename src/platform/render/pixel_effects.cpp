#include "platform/render/pixel_effects.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

// Glows at least this strong are drawn as an outline: the content's shape grown by the blur
// radius with a smooth edge, rather than a blurred halo.
constexpr double kOutlineStrength = 8;

double finiteOr(double v, double fallback) {
    return std::isfinite(v) ? v : fallback;
}

// A box blur of radius r along rows (step 1) or columns (step = width), in place via `tmp`.
void boxBlurLine(const float* src, float* dst, int n, int step, int r) {
    const float inv = 1.0f / static_cast<float>(2 * r + 1);
    float sum = 0;
    for (int i = 0; i <= r && i < n; ++i) sum += src[i * step];
    for (int i = 0; i < n; ++i) {
        dst[i * step] = sum * inv;
        int out = i - r, in = i + r + 1;
        if (out >= 0) sum -= src[out * step];
        if (in < n) sum += src[in * step];
    }
}

void boxBlur(std::vector<float>& a, std::vector<float>& tmp, int w, int h, int rx, int ry) {
    tmp.resize(a.size());
    if (rx > 0) {
        for (int y = 0; y < h; ++y) boxBlurLine(&a[y * w], &tmp[y * w], w, 1, rx);
        a.swap(tmp);
    }
    if (ry > 0) {
        for (int x = 0; x < w; ++x) boxBlurLine(&a[x], &tmp[x], h, w, ry);
        a.swap(tmp);
    }
}

// Grows the coverage in `a` by an elliptical pen of radii (rx, ry) with a one-pixel soft edge.
void dilate(const std::vector<float>& a, std::vector<float>& out, int w, int h, double rx,
            double ry) {
    out.assign(a.size(), 0.0f);
    struct Tap {
        int dx, dy;
        float weight;
    };
    constexpr double kMaxRadius = 16;
    constexpr int kMaxTaps = 37 * 37;
    Tap taps[kMaxTaps];
    int count = 0;
    rx = std::clamp(rx, 0.01, kMaxRadius), ry = std::clamp(ry, 0.01, kMaxRadius);
    const double r = std::max(rx, ry);
    const int ix = static_cast<int>(std::ceil(rx + 1)), iy = static_cast<int>(std::ceil(ry + 1));
    for (int dy = -iy; dy <= iy; ++dy) {
        for (int dx = -ix; dx <= ix; ++dx) {
            // How much of this pixel the pen, placed on a covered pixel `dist` away, covers:
            // its edge lies r beyond that pixel's edge, half a pixel from either centre.
            double dist = std::hypot(dx * r / rx, dy * r / ry);
            double weight = std::clamp(r + 1 - dist, 0.0, 1.0);
            if (weight > 0) taps[count++] = {dx, dy, static_cast<float>(weight)};
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float best = 0;
            for (int t = 0; t < count; ++t) {
                int sx = x + taps[t].dx, sy = y + taps[t].dy;
                if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
                float v = a[sy * w + sx] * taps[t].weight;
                if (v > best) {
                    best = v;
                    if (best >= 1.0f) break;
                }
            }
            out[y * w + x] = best;
        }
    }
}

void drawGlowBelow(Pixels& px, const Glow& g, EffectScratch& s) {
    const int w = px.width, h = px.height;
    const std::size_t n = px.argb.size();
    s.a.resize(n);
    for (std::size_t i = 0; i < n; ++i) s.a[i] = static_cast<float>(px.argb[i] >> 24) / 255.0f;
    const double strength = std::max(0.0, finiteOr(g.strength, 0));
    const double bx = std::max(0.0, finiteOr(g.blurX, 0)), by = std::max(0.0, finiteOr(g.blurY, 0));
    const float* glow;
    if (strength >= kOutlineStrength) {
        for (auto& v : s.a) v = std::min(1.0f, static_cast<float>(v * strength));
        if (bx >= 0.5 || by >= 0.5) {
            dilate(s.a, s.b, w, h, bx, by);
            glow = s.b.data();
        } else {
            glow = s.a.data();
        }
    } else {
        // Two box passes approximate the soft halo of a blurred glow.
        int rx = static_cast<int>(std::lround(bx / 2)), ry = static_cast<int>(std::lround(by / 2));
        for (int pass = 0; pass < 2; ++pass) boxBlur(s.a, s.b, w, h, rx, ry);
        for (auto& v : s.a) v = std::min(1.0f, static_cast<float>(v * strength));
        glow = s.a.data();
    }
    const float alpha = static_cast<float>(std::clamp(finiteOr(g.alpha, 0), 0.0, 1.0));
    const float gr = static_cast<float>((g.color >> 16) & 0xFF);
    const float gg = static_cast<float>((g.color >> 8) & 0xFF);
    const float gb = static_cast<float>(g.color & 0xFF);
    for (std::size_t i = 0; i < n; ++i) {
        float ga = glow[i] * alpha;
        if (ga <= 0) continue;
        std::uint32_t p = px.argb[i];
        float pa = static_cast<float>(p >> 24) / 255.0f;
        float under = ga * (1 - pa);  // the glow shows where the content does not cover it
        if (under <= 0) continue;
        auto mixed = [&](int shift, float gc) {
            float v = static_cast<float>((p >> shift) & 0xFF) + gc * under;
            return static_cast<unsigned>(std::lround(std::min(255.0f, v)));
        };
        unsigned a = static_cast<unsigned>(std::lround(std::min(1.0f, pa + under) * 255));
        px.argb[i] = argbOf(a, mixed(16, gr), mixed(8, gg), mixed(0, gb));
    }
}

}  // namespace

ColourEffects ColourEffects::of(const DisplayObject& o) {
    ColourEffects fx;
    fx.brightness = o.brightness;
    fx.saturation = o.saturation;
    fx.tintColor = o.tintColor;
    fx.tintAmount = o.tintAmount;
    fx.glow = o.glow;
    return fx;
}

bool ColourEffects::glowing() const {
    return glow.active && glow.alpha > 0 && glow.strength > 0;
}

bool ColourEffects::recolours() const {
    return std::fabs(brightness) > 1e-6 || std::fabs(saturation - 1) > 1e-6 || tintAmount > 1e-6;
}

int ColourEffects::glowReach() const {
    if (!glowing()) return 0;
    double b = std::max(finiteOr(glow.blurX, 0), finiteOr(glow.blurY, 0));
    return static_cast<int>(std::ceil(std::clamp(b, 0.0, 64.0))) + 2;
}

void unpremultiply(Pixels& px) {
    for (auto& p : px.argb) {
        unsigned a = p >> 24;
        if (a == 0) {
            p = 0;
        } else if (a < 255) {
            auto up = [&](int shift) {
                return std::min(255u, (((p >> shift) & 0xFF) * 255 + a / 2) / a);
            };
            p = argbOf(a, up(16), up(8), up(0));
        }
    }
}

void applyEffects(Pixels& px, const ColourEffects& fx, EffectScratch& scratch) {
    if (px.empty()) return;
    if (fx.glowing()) drawGlowBelow(px, fx.glow, scratch);
    unpremultiply(px);
    if (!fx.recolours()) return;

    // Tint and brightness act on each channel alone, so they become a table per channel;
    // saturation mixes the channels and is worked out per pixel before the tables.
    const float tint = static_cast<float>(std::clamp(finiteOr(fx.tintAmount, 0), 0.0, 1.0));
    const float bright = static_cast<float>(std::clamp(finiteOr(fx.brightness, 0), -1.0, 1.0));
    std::uint8_t table[3][256];
    for (int ch = 0; ch < 3; ++ch) {
        const float target = static_cast<float>((fx.tintColor >> (16 - 8 * ch)) & 0xFF);
        for (int v = 0; v < 256; ++v) {
            float c = static_cast<float>(v);
            c += (target - c) * tint;
            c = bright > 0 ? c + (255 - c) * bright : c * (1 + bright);
            table[ch][v] = static_cast<std::uint8_t>(std::clamp(c, 0.0f, 255.0f) + 0.5f);
        }
    }
    const float sat = static_cast<float>(finiteOr(fx.saturation, 1));
    const bool mixes = std::fabs(sat - 1) > 1e-6f;
    for (auto& p : px.argb) {
        const unsigned a = p >> 24;
        if (a == 0) continue;
        unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        if (mixes) {
            const float lum = 0.299f * r + 0.587f * g + 0.114f * b;
            auto toward = [&](unsigned c) {
                float v = lum + (static_cast<float>(c) - lum) * sat;
                return static_cast<unsigned>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
            };
            r = toward(r), g = toward(g), b = toward(b);
        }
        p = argbOf(a, table[0][r], table[1][g], table[2][b]);
    }
}

}  // namespace plat
