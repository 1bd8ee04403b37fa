/*
 * Draws the display tree through SDL2, compositing either with its own pixel loops onto a canvas
 * in memory or with SDL's copies into a target texture; the constructor picks one of the two for
 * good. A frame walks the tree from the stage, multiplying matrices, alpha and tint on the way
 * down, and ends in one quad copy per shape, text or bitmap. Rasters are cached by object address
 * and checked against content versions. Colour effects and captures go through a stack of
 * offscreen targets, and a hash of the whole tree decides whether a frame is drawn at all.
 */
#include "platform/render/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/picture_codec.h"

namespace plat {

namespace {

// Alpha at or below this rounds to byte 0 (1/512 * 255 = 0.498), so skipping such objects, with
// their children, loses nothing that could be seen.
constexpr double kMinAlpha = 1.0 / 512;
constexpr std::uint64_t kSweepEvery = SdlRenderer::kSweepEveryFrames;
constexpr std::uint64_t kKeepUnused = 600;       // frames a raster of an object not drawn is kept
constexpr std::uint64_t kKeepTurned = 60;        // frames a turned copy not drawn is kept
constexpr std::size_t kTurnedBytes = 48u << 20;  // turned copies kept at most
// Steps of a whole turn at which a turning object's copies are made.
constexpr double kTurnSteps = 64;
// Steps of a doubling at which a turned object whose size keeps changing is drawn (2 % apart).
constexpr double kScaleSteps = 32;
// Caps the sides of offscreen passes and of captured pictures, which bounds the memory that one
// huge object can ask for.
constexpr int kMaxOffscreenSide = 4096;
constexpr std::uint32_t kBackground = 0xFFFFFF;
constexpr int kCaretBlinkFrames = 30;
constexpr double kFarOut = 4096;  // beyond the target's edges: copies are cropped
constexpr double kFarOff = 1e5;   // turned quads with corners further away are not drawn
// Offscreen passes and captures only for bounds within this many units of the origin.
constexpr double kSaneExtent = 1e6;

// Guards the conversions to int that follow in the callers. NaN and infinity are refused; a
// negative or zero size passes, so callers test for an empty rectangle themselves.
bool saneRect(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h) &&
           std::fabs(r.x) < kSaneExtent && std::fabs(r.y) < kSaneExtent && r.w < kSaneExtent &&
           r.h < kSaneExtent;
}

// The longer of the two transformed unit axes. An object stretched by 2 across and 0.5 down gives
// 2, so its raster has enough pixels for the larger direction.
double scaleOf(const Matrix& m) {
    return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
}

// True when the matrix flattens everything to a line or point, or holds NaN or infinity. The test
// is written as !(x > y) because a comparison with NaN is false, which makes NaN count as
// degenerate too. Callers rely on this before they invert a matrix.
bool degenerate(const Matrix& m) {
    double det = m.a * m.d - m.b * m.c;
    return !(std::fabs(det) > 1e-12) || !std::isfinite(det) || !std::isfinite(m.tx) ||
           !std::isfinite(m.ty);
}

// Raster scales come in steps of √2, rounded up, so that a shape or an effect is drawn again
// only when its scale on screen changes a lot (a growing popup, a zoomed clip).
double rasterScale(double s) {
    // A scale of 1.1 gives ceil(0.275) = 1 half step, hence 1.414; a scale of exactly 1 gives 1.
    // The 1e-6 stops a scale that rounding errors left just above a step from jumping to the next
    // one. Zero, negative and NaN scales fall back to 1.
    if (!(s > 0) || !std::isfinite(s)) return 1;
    s = std::clamp(s, 1.0 / 16, 8.0);
    return std::exp2(std::ceil(std::log2(s) * 2 - 1e-6) / 2);
}

// The scale a shape is shown at, within the range rasters are made at.
double exactScale(double s) {
    if (!(s > 0) || !std::isfinite(s)) return 1;
    return std::clamp(s, 1.0 / 16, 8.0);
}

// Folds a value into a running hash. The result depends on the order of the calls, so swapping two
// children or two fields changes the signature built from them.
std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
}
// Hashes and keys use the exact bit pattern, so the smallest change in a double counts as a
// change.
std::uint64_t bitsOf(double d) {
    return std::bit_cast<std::uint64_t>(d);
}
std::uint64_t mixGlow(std::uint64_t h, const Glow& g) {
    h = mix(h, g.active);
    // The settings of an inactive glow are left out, so changing them does not force a new pass or
    // a new frame.
    if (!g.active) return h;
    h = mix(h, g.color);
    for (double v : {g.alpha, g.blurX, g.blurY, g.strength}) h = mix(h, bitsOf(v));
    return h;
}

// How far the glows in a subtree reach beyond its content, in pixels, so that an offscreen
// pass around it leaves room for them.
int reachOf(const DisplayObject& o) {
    // The largest reach in the subtree is taken, not the sum. Hidden children and masks are passed
    // over because drawObject does not draw them either. The walk goes down the whole subtree, at
    // the cost of one visit per shown object.
    int reach = ColourEffects::of(o).glowReach();
    if (auto* c = dynamic_cast<const DisplayContainer*>(&o)) {
        for (auto& child : c->children())
            if (child->visible && !child->isMask) reach = std::max(reach, reachOf(*child));
    }
    return reach;
}

// Objects with a brightening, saturation, tint or glow are drawn through an offscreen pass.
bool needsPass(const DisplayObject& o) {
    // Negative brightness is absent on purpose: drawObject turns darkening into a colour multiply,
    // which needs no offscreen pass. When another effect calls for a pass anyway, applyEffects
    // does the darkening as well, so the two places must not both apply it.
    return o.brightness > 1e-6 || std::fabs(o.saturation - 1) > 1e-6 || o.tintAmount > 1e-6 ||
           (o.glow.active && o.glow.alpha > 0 && o.glow.strength > 0);
}

std::uint8_t byteOf(double v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

bool writePng(const Pixels& px, const std::string& path) {
    // The surface only borrows the pixel memory, so px has to outlive it, and freeing the surface
    // leaves the pixels alone. The const_cast is there because SDL takes a non-const pointer;
    // saving does not write to it.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(px.argb.data()), px.width,
                                           px.height, 32, px.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        std::fprintf(stderr, "screenshot %s: %s\n", path.c_str(), SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) std::fprintf(stderr, "screenshot %s: %s\n", path.c_str(), IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace

// ---------------------------------------------------------------- textures

SdlRenderer::Texture::Texture(Texture&& o) noexcept
    : tex(o.tex),
      px(std::move(o.px)),
      runs(std::move(o.runs)),
      w(o.w),
      h(o.h),
      opaque(o.opaque),
      id(o.id) {
    // The handle must be cleared in the source, or both destructors would destroy the same SDL
    // texture.
    o.tex = nullptr;
    o.px.clear();
}
SdlRenderer::Texture& SdlRenderer::Texture::operator=(Texture&& o) noexcept {
    // Without the self check, reset() would destroy the very texture that is about to be taken
    // over.
    if (this != &o) {
        reset();
        tex = o.tex, w = o.w, h = o.h, opaque = o.opaque, id = o.id;
        px = std::move(o.px);
        runs = std::move(o.runs);
        o.tex = nullptr;
        o.px.clear();
    }
    return *this;
}
SdlRenderer::Texture::~Texture() {
    reset();
}
// Leaves the texture empty and reusable; upload() creates it anew when it finds it so. The id
// stays as it was, since upload() hands out a new one with the next pixels.
void SdlRenderer::Texture::reset() {
    if (tex) SDL_DestroyTexture(tex);
    tex = nullptr;
    px.clear();
    runs.clear();
    w = h = 0;
    opaque = false;
}

// Puts straight-alpha pixels into a texture: a copy in memory when compositing ourselves, an SDL
// texture otherwise. Returns false when there are no pixels or SDL fails, and callers then skip
// the drawing.
bool SdlRenderer::upload(Texture& t, const std::uint32_t* argb, int w, int h) {
    if (soft_) {
        t.px.assign(argb, argb + static_cast<std::size_t>(w) * h);
        t.w = w, t.h = h;
        t.opaque = findOpaqueRuns(argb, w, h, t.runs);
        // New pixels get a new id even in the same texture. Turned and resized copies are keyed by
        // this id, so those made from the old pixels are no longer found and age out in
        // sweepTurned().
        t.id = nextTextureId_++;
        return !t.px.empty();
    }
    // An SDL texture of the right size is refilled in place; creating one is needed only for a
    // first upload or a changed size.
    if (!t || t.w != w || t.h != h) {
        t.reset();
        t.tex = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!t.tex) return false;
        t.w = w, t.h = h;
        // Blend and scale modes belong to the texture and are set once at creation. drawBitmap
        // counts on a new texture being linear when it records the mode it last set.
        SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.tex, SDL_ScaleModeLinear);
    }
    t.id = nextTextureId_++;
    return SDL_UpdateTexture(t.tex, nullptr, argb, w * 4) == 0;
}

// Covers all the fields that tell copies apart, including the filter: the same picture at the same
// matrix has different pixels when smoothed than when not.
std::size_t SdlRenderer::TurnKeyHash::operator()(const TurnKey& k) const {
    std::uint64_t h = k.id * 0x9e3779b97f4a7c15ULL;
    for (std::uint64_t v : {k.a, k.b, k.c, k.d}) h = mix(h, v);
    return static_cast<std::size_t>(mix(h, k.linear));
}

// ---------------------------------------------------------------- set-up

void SdlRenderer::makeScreenTexture(int w, int h) {
    // Our own compositing hands the stage's pixels over once a frame (when there is a window
    // to show them in); SDL's draws into the stage texture as its target.
    main_.reset();
    main_.tex =
        SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888,
                          soft_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_TARGET, w, h);
    // Without a stage texture there is nothing to draw into or show, so this is an exception
    // rather than a skipped frame.
    if (!main_.tex)
        throw std::runtime_error(std::string("cannot make the stage texture: ") + SDL_GetError());
    main_.w = w, main_.h = h;
    // The stage replaces what is in the window instead of blending with it.
    SDL_SetTextureBlendMode(main_.tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(main_.tex, SDL_ScaleModeLinear);
    // Filling with opaque background means a screenshot asked for before the first frame still has
    // defined pixels.
    if (soft_) canvas_.reset(w, h, 0xFF000000u | kBackground);
}

SdlRenderer::SdlRenderer(SDL_Renderer* sdl, bool presentToWindow, const std::string& fontPath,
                         Compositing compositing)
    : sdl_(sdl), present_(presentToWindow), text_(fontPath), textRaster_(text_) {
    // Our own loops are used only when automatic choice is asked for and SDL reports its software
    // renderer. If the query fails, soft_ is false and SDL does the compositing. This has to be
    // settled before makeScreenTexture() and upload(), because both branch on it.
    SDL_RendererInfo info{};
    soft_ = compositing == Compositing::Auto && SDL_GetRendererInfo(sdl_, &info) == 0 &&
            info.name && std::strcmp(info.name, "software") == 0;
    makeScreenTexture(kWidth, kHeight);
    // A single white texel, stretched and tinted, serves for solid rectangles such as the text
    // caret.
    const std::uint32_t white = 0xFFFFFFFF;
    upload(white_, &white, 1, 1);
    scratch_.reserve(8);
    softScratch_.reserve(8);
    targets_.reserve(8);
    shapes_.reserve(512);
    texts_.reserve(256);
    bitmaps_.reserve(512);
    turned_.reserve(256);
    lastTurns_.reserve(256);

    // A new target texture has undefined contents, so it is cleared to the background here; the
    // canvas was already filled by makeScreenTexture(). The caller's render target is put back
    // afterwards.
    if (soft_) return;
    SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
    SDL_SetRenderTarget(sdl_, main_.tex);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, (kBackground >> 16) & 0xFF, (kBackground >> 8) & 0xFF,
                           kBackground & 0xFF, 255);
    SDL_RenderClear(sdl_);
    SDL_SetRenderTarget(sdl_, previous);
}

// The textures held by the members destroy themselves through SDL, so the SDL_Renderer passed to
// the constructor must still exist at this point.
SdlRenderer::~SdlRenderer() = default;

// ---------------------------------------------------------------- caches

template <class Entry>
Entry& SdlRenderer::lookup(std::unordered_map<const void*, Entry>& map, const void* key,
                           const std::weak_ptr<const void>& owner) {
    // Finds or makes the cache entry for an object's address. The caller then compares the entry's
    // version or key with the object and redraws the raster when they differ.
    auto [it, inserted] = map.try_emplace(key);
    Entry& e = it->second;
    // An address can be reused: a new object may sit where a dead one was. The expired owner shows
    // this, and the entry is emptied so that the newcomer does not inherit the old picture.
    if (!inserted && e.tracked && e.owner.expired()) {
        e = Entry();
        inserted = true;
    }
    if (inserted) {
        e.owner = owner;
        // An object not held by a shared_ptr has an expired owner from the start, so its death
        // could not be noticed. Such an entry stays untracked, and the shape, text and effect code
        // redraws an untracked raster on every use.
        e.tracked = !owner.expired();
    }
    // Marks the entry as in use; sweep() drops entries whose mark has become too old.
    e.lastFrame = frame_;
    return e;
}

void SdlRenderer::sweep() {
    // Runs at most once per kSweepEvery frames, as it visits every entry of the caches.
    if (frame_ < nextSweep_) return;
    nextSweep_ = frame_ + kSweepEvery;
    auto stale = [&](const auto& kv) {
        const Owned& e = kv.second;
        return (e.tracked && e.owner.expired()) || frame_ - e.lastFrame > kKeepUnused;
    };
    std::erase_if(shapes_, stale);
    // The map holds weak references only, so a shared raster ends with its last user and just the
    // dead link is removed here.
    std::erase_if(sharedShapes_, [](const auto& kv) { return kv.second.expired(); });
    std::erase_if(texts_, stale);
    std::erase_if(bitmaps_, stale);
    std::erase_if(effects_, stale);
    sweepTurned(kKeepTurned);
}

void SdlRenderer::sweepTurned(std::uint64_t keep) {
    // Drops copies last drawn more than `keep` frames ago; with 0, those drawn in the current
    // frame survive. The byte total must go down with each erased entry, since the limit in
    // turnedCopy() and resizedCopy() is checked against it.
    std::erase_if(turned_, [&](const auto& kv) {
        if (frame_ - kv.second.lastFrame <= keep) return false;
        turnedBytes_ -= kv.second.px.argb.size() * sizeof(std::uint32_t);
        return true;
    });
    std::erase_if(lastTurns_, [&](const auto& kv) { return frame_ - kv.second.frame > keep; });
}

// Unlike sweep(), this ignores age and removes only what belonged to destroyed objects. Captures
// between frames do not advance frame_, so an age test would free nothing there.
void SdlRenderer::sweepDead() {
    auto dead = [](const auto& kv) { return kv.second.tracked && kv.second.owner.expired(); };
    std::erase_if(shapes_, dead);
    std::erase_if(sharedShapes_, [](const auto& kv) { return kv.second.expired(); });
    std::erase_if(texts_, dead);
    std::erase_if(bitmaps_, dead);
    std::erase_if(effects_, dead);
}

// ---------------------------------------------------------------- targets and clips

void SdlRenderer::pushTarget(SDL_Texture* tex, Pixels* canvas, const Matrix& stageToTarget, int w,
                             int h, bool clear) {
    // A new target starts without a clip: the clip of the target below is in other coordinates.
    // When `clear` is false, the caller must have filled the target or do so next, as render()
    // does.
    targets_.push_back({tex, canvas, stageToTarget, w, h, {}});
    if (canvas) {
        if (clear) canvas->reset(w, h);
        return;
    }
    SDL_SetRenderTarget(sdl_, tex);
    SDL_RenderSetClipRect(sdl_, nullptr);
    if (clear) {
        // Blending is off because transparent black blended over old pixels would leave them as
        // they are.
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
        // Only the part in use is cleared: a scratch texture can be larger than the w by h asked
        // for.
        SDL_Rect r{0, 0, w, h};
        SDL_RenderFillRect(sdl_, &r);
    }
}

void SdlRenderer::popTarget() {
    // When the last target goes, the SDL target is left as it is and whoever emptied the stack has
    // to set it. Otherwise the target below gets back both its texture and its own clip.
    targets_.pop_back();
    if (targets_.empty() || targets_.back().canvas) return;
    SDL_SetRenderTarget(sdl_, targets_.back().tex);
    applyClip();
}

void SdlRenderer::applyClip() {
    if (targets_.back().canvas) return;  // our own copies read the clip as they draw
    const ClipRect& c = targets_.back().clip;
    if (c.on) {
        SDL_Rect r{c.x, c.y, c.w, c.h};
        SDL_RenderSetClipRect(sdl_, &r);
    } else {
        SDL_RenderSetClipRect(sdl_, nullptr);
    }
}

// Masks clip to their bounds on the target, an axis-aligned rectangle; false when nothing of
// the masked object can show.
bool SdlRenderer::pushMaskClip(const DisplayObject& masked, ClipRect& saved) {
    Target& t = targets_.back();
    // The old clip is handed back through `saved`. popMaskClip() belongs after a true result only;
    // on false the clip has not been touched.
    saved = t.clip;
    Rect r = t.stageToTarget.applyRect(masked.mask->getBounds(nullptr));
    if (r.empty()) return false;
    // The bounds are limited to a million either way so that the rounded values fit an int. Edges
    // are rounded, not sizes, so two masks that meet at x = 10.4 both end or begin at 10, without
    // a gap or an overlap.
    int x0 = static_cast<int>(std::lround(std::max(r.x, -1e6)));
    int y0 = static_cast<int>(std::lround(std::max(r.y, -1e6)));
    int x1 = static_cast<int>(std::lround(std::min(r.right(), 1e6)));
    int y1 = static_cast<int>(std::lround(std::min(r.bottom(), 1e6)));
    int cx0 = t.clip.on ? t.clip.x : 0, cy0 = t.clip.on ? t.clip.y : 0;
    int cx1 = t.clip.on ? t.clip.x + t.clip.w : t.w, cy1 = t.clip.on ? t.clip.y + t.clip.h : t.h;
    // A nested mask can only narrow the clip. With a clip from 0 to 100 and a mask from 50 to 150,
    // what remains is 50 to 100. Without a clip, the target's own edges take its place.
    x0 = std::max(x0, cx0), y0 = std::max(y0, cy0), x1 = std::min(x1, cx1), y1 = std::min(y1, cy1);
    if (x1 <= x0 || y1 <= y0) return false;
    t.clip = {x0, y0, x1 - x0, y1 - y0, true};
    applyClip();
    return true;
}

void SdlRenderer::popMaskClip(const ClipRect& saved) {
    targets_.back().clip = saved;
    applyClip();
}

// ---------------------------------------------------------------- the tree

void SdlRenderer::render(Stage& stage) {
    // The count goes up before the signature is taken, because the caret's blinking depends on it,
    // and before any cache entry is marked with it.
    ++frame_;
    ++stats_.frames;
    // The frame is the device screen, which may show more than the 640x960 design around it.
    const int sw = static_cast<int>(std::lround(stage.screen.w));
    const int sh = static_cast<int>(std::lround(stage.screen.h));
    // A new stage texture holds no earlier frame, so drawnOnce_ is cleared to keep the
    // unchanged-frame shortcut from showing an empty one. A screen of zero size keeps the old
    // texture.
    if (sw > 0 && sh > 0 && (sw != main_.w || sh != main_.h)) {
        makeScreenTexture(sw, sh);
        drawnOnce_ = false;
    }
    // The screen's top left becomes pixel (0, 0): a screen beginning at x = -40 shifts everything
    // right by 40. The offset is rounded so that the shift is by whole pixels.
    const Matrix stageToScreen{
        1, 0, 0, 1, -std::round(stage.screen.x), -std::round(stage.screen.y)};
    // A frame like the last one drawn is not drawn again (an idle screen costs next to
    // nothing); the window is shown the last frame as it is.
    const std::uint64_t sig = signature(stage, false, 0x57a6e);
    if (drawnOnce_ && sig == drawnSignature_) {
        ++stats_.skippedFrames;
        if (present_) presentStage();
        return;
    }
    drawnOnce_ = true;
    drawnSignature_ = sig;
    targets_.clear();
    if (soft_) {
        std::fill(canvas_.argb.begin(), canvas_.argb.end(), 0xFF000000u | kBackground);
        pushTarget(nullptr, &canvas_, stageToScreen, main_.w, main_.h, false);
        drawObject(stage, stageToScreen, 1.0, Tint{});
        targets_.clear();
        // Without a window the canvas is not sent to the texture at all; saveScreenshot() reads
        // the canvas itself.
        if (present_) {
            SDL_UpdateTexture(main_.tex, nullptr, canvas_.argb.data(), main_.w * 4);
            presentStage();
        }
        // The sweep comes after drawing, when all that this frame used carries the current frame
        // number.
        sweep();
        return;
    }
    pushTarget(main_.tex, nullptr, stageToScreen, main_.w, main_.h, false);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, (kBackground >> 16) & 0xFF, (kBackground >> 8) & 0xFF,
                           kBackground & 0xFF, 255);
    SDL_RenderClear(sdl_);
    drawObject(stage, stageToScreen, 1.0, Tint{});
    targets_.clear();
    if (present_) {
        presentStage();
    } else {
        // SDL batches its draw calls. Presenting would flush them, so without a window it is done
        // here.
        SDL_RenderFlush(sdl_);
    }
    sweep();
}

// Stretches the stage texture over the whole window. The render target is the window afterwards,
// so a later draw has to set its own, which pushTarget() does.
void SdlRenderer::presentStage() {
    SDL_SetRenderTarget(sdl_, nullptr);
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    SDL_RenderCopy(sdl_, main_.tex, nullptr, nullptr);
    SDL_RenderPresent(sdl_);
}

void SdlRenderer::drawObject(DisplayObject& o, const Matrix& parent, double alpha, Tint tint) {
    // A mask object is not drawn itself; it acts only through pushMaskClip() of the object that
    // refers to it.
    if (!o.visible || o.isMask) return;
    const double a = alpha * o.alpha;
    // Written so that a NaN alpha is rejected as well. Children are skipped too, as their alpha is
    // multiplied by this one.
    if (!(a > kMinAlpha)) return;
    const Matrix m = parent * o.localMatrix();
    if (degenerate(m)) return;
    ClipRect saved;
    const bool clipped = o.mask != nullptr;
    if (clipped && !pushMaskClip(o, saved)) return;
    // The tint is passed by value, so this multiply reaches the object and its children but not
    // its siblings. A channel of 0x80 scales by 128/255, about 0.502, on top of what the parents
    // set.
    if (o.colorMultiply != 0xFFFFFF) {
        tint.r *= static_cast<float>((o.colorMultiply >> 16) & 0xFF) / 255.0f;
        tint.g *= static_cast<float>((o.colorMultiply >> 8) & 0xFF) / 255.0f;
        tint.b *= static_cast<float>(o.colorMultiply & 0xFF) / 255.0f;
    }
    if (needsPass(o)) {
        drawWithEffects(o, m, a, tint);
    } else {
        // A brightness of -0.25 multiplies by 0.75, which darkens toward black just as the table
        // in applyEffects does; values below -1 stop at black.
        if (o.brightness < -1e-6) {  // darkening alone is a colour multiply
            float k = static_cast<float>(1 + std::max(-1.0, o.brightness));
            tint.r *= k, tint.g *= k, tint.b *= k;
        }
        drawBody(o, m, a, tint);
    }
    if (clipped) popMaskClip(saved);
}

void SdlRenderer::drawBody(DisplayObject& o, const Matrix& m, double alpha, Tint tint) {
    // Draws the contents without looking at the object's own visibility, alpha, mask or colours;
    // drawObject deals with those, and offscreen passes call this directly to leave them out. A
    // shape does not return after drawing, so if it is a container as well, its children go on
    // top.
    if (auto* shape = dynamic_cast<Shape*>(&o)) {
        drawShape(*shape, m, alpha, tint);
    } else if (auto* text = dynamic_cast<TextField*>(&o)) {
        drawText(*text, m, alpha, tint);
        return;
    } else if (auto* bitmap = dynamic_cast<Bitmap*>(&o)) {
        drawBitmap(*bitmap, m, alpha, tint);
        return;
    }
    if (auto* c = dynamic_cast<DisplayContainer*>(&o)) {
        for (auto& child : c->children()) drawObject(*child, m, alpha, tint);
    }
}

void SdlRenderer::drawQuad(const Source& t, const Rect& local, const Matrix& m, double alpha,
                           Tint tint, const void* who) {
    // `local` is where the texture lies in the object's coordinates and `m` takes those to the
    // target. `who` names the object across frames so that the software path can tell a moving one
    // from a still one.
    const std::uint8_t a = byteOf(alpha);
    if (a == 0 || (t.tex == nullptr && !t.view)) return;
    const Point p0 = m.apply({local.x, local.y}), p1 = m.apply({local.right(), local.y});
    const Point p2 = m.apply({local.right(), local.bottom()}),
                p3 = m.apply({local.x, local.bottom()});
    for (const Point& p : {p0, p1, p2, p3})
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    const Target& tg = targets_.back();
    const double cx0 = tg.clip.on ? tg.clip.x : 0, cy0 = tg.clip.on ? tg.clip.y : 0;
    const double cx1 = tg.clip.on ? tg.clip.x + tg.clip.w : tg.w;
    const double cy1 = tg.clip.on ? tg.clip.y + tg.clip.h : tg.h;
    // Quads wholly outside the clip are dropped here, before the software path makes or keeps any
    // turned copy for them. The corners were checked to be finite first, since NaN would make
    // these comparisons meaningless.
    if (std::max({p0.x, p1.x, p2.x, p3.x}) <= cx0 || std::min({p0.x, p1.x, p2.x, p3.x}) >= cx1 ||
        std::max({p0.y, p1.y, p2.y, p3.y}) <= cy0 || std::min({p0.y, p1.y, p2.y, p3.y}) >= cy1)
        return;
    if (tg.canvas) return softQuad(t, local, m, a, tint, who);
    const SDL_Color c{byteOf(tint.r), byteOf(tint.g), byteOf(tint.b), a};
    if (m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0) {
        SDL_FRect d{static_cast<float>(p0.x), static_cast<float>(p0.y),
                    static_cast<float>(p2.x - p0.x), static_cast<float>(p2.y - p0.y)};
        SDL_Rect src{0, 0, t.w, t.h};
        if (std::fabs(d.w - t.w) < 1e-3 && std::fabs(d.h - t.h) < 1e-3) {
            d.x = std::round(d.x), d.y = std::round(d.y);  // unscaled: keep text and art sharp
        } else if (p0.x < -kFarOut || p0.y < -kFarOut || p2.x > tg.w + kFarOut ||
                   p2.y > tg.h + kFarOut) {
            // Blown up far past the target (a huge scale): copy only the whole texture pixels
            // that cover the visible part, as the software renderer would otherwise make a
            // scratch surface the size of the whole blown-up copy.
            const double kx = t.w / (p2.x - p0.x), ky = t.h / (p2.y - p0.y);  // texels a pixel
            // For example, 100 texels blown up to 100000 pixels give kx = 0.001. With p0.x =
            // -50000 and a clip from 0 to 640, u0 = 50 and u1 = ceil(50.64) = 51, so one texel is
            // drawn, at -50000 + 50 / 0.001 = 0 and 1000 pixels wide. Whole texels are kept so the
            // picture does not shift.
            const int u0 =
                static_cast<int>(std::clamp(std::floor((cx0 - p0.x) * kx), 0.0, double(t.w)));
            const int u1 =
                static_cast<int>(std::clamp(std::ceil((cx1 - p0.x) * kx), 0.0, double(t.w)));
            const int v0 =
                static_cast<int>(std::clamp(std::floor((cy0 - p0.y) * ky), 0.0, double(t.h)));
            const int v1 =
                static_cast<int>(std::clamp(std::ceil((cy1 - p0.y) * ky), 0.0, double(t.h)));
            if (u1 <= u0 || v1 <= v0) return;
            src = {u0, v0, u1 - u0, v1 - v0};
            d = {static_cast<float>(p0.x + u0 / kx), static_cast<float>(p0.y + v0 / ky),
                 static_cast<float>((u1 - u0) / kx), static_cast<float>((v1 - v0) / ky)};
        }
        // Colour and alpha are state of the texture, and a texture may be shared by several
        // objects, so both are set before every copy.
        SDL_SetTextureColorMod(t.tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t.tex, c.a);
        SDL_RenderCopyF(sdl_, t.tex, &src, &d);
        return;
    }
    // A turned quad whose corners lie this far off is no picture anyone can see.
    for (const Point& p : {p0, p1, p2, p3})
        if (std::fabs(p.x) > kFarOff || std::fabs(p.y) > kFarOff) return;
    // Turned and scaled but neither skewed nor mirrored: SDL's rotated copy is several times
    // cheaper than two textured triangles on the software renderer.
    const double det = m.a * m.d - m.b * m.c;
    const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    // A positive determinant rules out mirroring, and a dot product of the axes near zero rules
    // out skew. The tolerance scales with the axis lengths, so it means the same angle at any
    // size.
    if (det > 0 && sx > 0 && sy > 0 && std::fabs(m.a * m.c + m.b * m.d) < 1e-6 * sx * sy) {
        // SDL turns the rectangle about its own centre, so it is laid out unturned around the spot
        // where the object's centre lands. A quarter turn, with a = 0 and b = 1, gives atan2(1, 0)
        // = 90 degrees.
        const Point centre = m.apply({local.x + local.w / 2, local.y + local.h / 2});
        const double w = local.w * sx, h = local.h * sy;
        SDL_FRect d{static_cast<float>(centre.x - w / 2), static_cast<float>(centre.y - h / 2),
                    static_cast<float>(w), static_cast<float>(h)};
        SDL_Rect src{0, 0, t.w, t.h};
        SDL_SetTextureColorMod(t.tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t.tex, c.a);
        SDL_RenderCopyExF(sdl_, t.tex, &src, &d, std::atan2(m.b, m.a) * 180.0 / M_PI, nullptr,
                          SDL_FLIP_NONE);
        return;
    }
    // Rotated, skewed or mirrored: two textured triangles. The first corner is nudged by a
    // 1/1024 pixel so that the software renderer never mistakes a mirrored or quarter-turned
    // quad for an upright rectangle (which it would draw unrotated, or not at all).
    SDL_Vertex v[4] = {
        {{static_cast<float>(p0.x) + 1.0f / 1024, static_cast<float>(p0.y)}, c, {0, 0}},
        {{static_cast<float>(p1.x), static_cast<float>(p1.y)}, c, {1, 0}},
        {{static_cast<float>(p2.x), static_cast<float>(p2.y)}, c, {1, 1}},
        {{static_cast<float>(p3.x), static_cast<float>(p3.y)}, c, {0, 1}},
    };
    // The two triangles share the diagonal from the first to the third corner. Tint and alpha
    // travel in the vertices here, not in the texture's state.
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl_, t.tex, v, 4, kIndices, 6);
}

// The same copy as drawQuad's, by our own loops onto the current target's pixels: upright ones
// 1:1 or stretched as SDL would, turned ones from a turned copy kept for the frames to come.
void SdlRenderer::softQuad(const Source& t, const Rect& local, const Matrix& m, std::uint8_t alpha,
                           Tint tint, const void* who) {
    Target& tg = targets_.back();
    Pixels& dst = *tg.canvas;
    const ClipBox clip =
        tg.clip.on ? ClipBox{tg.clip.x, tg.clip.y, tg.clip.x + tg.clip.w, tg.clip.y + tg.clip.h}
                   : ClipBox{0, 0, tg.w, tg.h};
    const ColourMod mod{byteOf(tint.r), byteOf(tint.g), byteOf(tint.b), alpha};
    const Point p0 = m.apply({local.x, local.y});
    if (m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0) {
        const Point p2 = m.apply({local.right(), local.bottom()});
        const double w = p2.x - p0.x, h = p2.y - p0.y;
        if (std::fabs(w - t.w) < 1e-3 && std::fabs(h - t.h) < 1e-3) {
            // Unscaled: kept sharp on whole pixels.
            blitter_.copy(dst, clip, t.view, static_cast<int>(std::round(p0.x)),
                          static_cast<int>(std::round(p0.y)), mod);
            return;
        }
        constexpr double kHuge = 1e9;  // beyond what a whole-pixel rectangle can hold
        // Also false for NaN. The casts below need values that fit an int.
        if (!(std::fabs(p0.x) < kHuge && std::fabs(p0.y) < kHuge && w < kHuge && h < kHuge)) return;
        // SDL's software renderer cuts the copy's rectangle down to whole pixels.
        const int dx = static_cast<int>(p0.x), dy = static_cast<int>(p0.y);
        const int dw = static_cast<int>(w), dh = static_cast<int>(h);
        if (const Turned* r = resizedCopy(t, dw, dh, who)) {
            const ImageView view{r->px.argb.data(), dw, dh, false, nullptr};
            blitter_.copy(dst, clip, view, dx, dy, mod);
        } else {
            blitter_.stretch(dst, clip, t.view, 0, 0, t.w, t.h, dx, dy, dw, dh, t.linear, mod);
        }
        return;
    }
    for (const Point& p : {p0, m.apply({local.right(), local.bottom()})})
        if (std::fabs(p.x) > kFarOff || std::fabs(p.y) > kFarOff) return;
    // Texture pixels to target pixels, without the move: the turned copy is made for that.
    const Matrix toTarget = m * Matrix{local.w / t.w, 0, 0, local.h / t.h, 0, 0};
    // The copy comes from a cache and may be turned to a nearby step, not to the exact angle; it
    // is null when the picture would have no pixels.
    const Turned* turned = turnedCopy(t, toTarget, who);
    if (!turned) return;
    // The copy is placed so that the texture's centre lands where the object puts it.
    const Matrix& q = turned->key;
    const Point centre = m.apply({local.x + local.w / 2, local.y + local.h / 2});
    // The texture's centre under the matrix the copy was really made with, which can differ
    // slightly from the object's own. Aligning centres keeps a turning object from wobbling. For
    // 20 by 10 texels and a quarter turn (a = 0, b = 1, c = -1, d = 0) this gives (-5, 10).
    const double cx = q.a * t.w / 2 + q.c * t.h / 2, cy = q.b * t.w / 2 + q.d * t.h / 2;
    const ImageView view{turned->px.argb.data(), turned->px.width, turned->px.height, false};
    blitter_.copy(dst, clip, view, static_cast<int>(std::lround(centre.x - cx + turned->ox)),
                  static_cast<int>(std::lround(centre.y - cy + turned->oy)), mod);
}

// Null tells softQuad to stretch the source directly. That happens for the first draw at a size,
// for targets of more pixels than the design screen, and for a copy without pixels.
const SdlRenderer::Turned* SdlRenderer::resizedCopy(const Source& t, int dw, int dh,
                                                    const void* who) {
    // Only for an object shown at the same size as in its last frame (a picture at a list's
    // scale, an icon at its own): one that keeps changing size is stretched as it is drawn.
    if (!who || static_cast<double>(dw) * dh > double(kWidth) * kHeight) return nullptr;
    auto [last, fresh] = lastTurns_.try_emplace(who, LastTurn{0, double(dw), double(dh), frame_});
    // Must be read before the record is overwritten on the next line, or each object would look
    // still.
    const bool still = !fresh && last->second.sx == dw && last->second.sy == dh;
    last->second = {0, double(dw), double(dh), frame_};
    if (!still) return nullptr;
    // Keyed apart from the turned copies: no matrix has these as its last two entries.
    const TurnKey key{t.id, std::uint64_t(dw), std::uint64_t(dh), ~0ull, ~0ull, t.linear};
    auto [it, made] = turned_.try_emplace(key);
    // The mark has to be set before sweepTurned(0) below, which keeps only entries of this frame;
    // the entry just added must be among them.
    it->second.lastFrame = frame_;
    if (made) {
        if (turnedBytes_ > kTurnedBytes) {
            sweepTurned(0);
            it = turned_.find(key);
        }
        blitter_.resized(t.view, dw, dh, t.linear, it->second.px);
        turnedBytes_ += it->second.px.argb.size() * sizeof(std::uint32_t);
    }
    return it->second.px.empty() ? nullptr : &it->second;
}

const SdlRenderer::Turned* SdlRenderer::turnedCopy(const Source& t, const Matrix& texelsToTarget,
                                                   const void* who) {
    // The move is dropped, so an object that slides along without turning goes on using the same
    // copy.
    Matrix q{texelsToTarget.a, texelsToTarget.b, texelsToTarget.c, texelsToTarget.d, 0, 0};
    const double det = q.a * q.d - q.b * q.c;
    const double sx = std::hypot(q.a, q.b), sy = std::hypot(q.c, q.d);
    const bool rotation =
        det > 0 && sx > 0 && sy > 0 && std::fabs(q.a * q.c + q.b * q.d) < 1e-6 * sx * sy;
    if (rotation && who) {
        // An object that keeps turning (or changing its size while turned) is drawn at whole
        // steps of the turn and of the scale; one that holds still, as it is.
        const double angle = std::atan2(q.b, q.a);
        auto [it, fresh] = lastTurns_.try_emplace(who, LastTurn{angle, sx, sy, frame_});
        // A copy, not a reference: the record is replaced just below, while the comparison needs
        // the earlier values.
        const LastTurn last = it->second;
        const bool moving = !fresh && (last.angle != angle || last.sx != sx || last.sy != sy);
        it->second = {angle, sx, sy, frame_};
        if (moving) {
            // Steps are 5.625 degrees: an object at 10 degrees is drawn at 11.25. Sizes go to the
            // nearest 1/32 of a doubling, so 1.5 becomes about 1.509. A spinning object thus needs
            // at most 64 copies per size and finds them again on the next turn.
            const double step = 2 * M_PI / kTurnSteps;
            const double a = std::round(angle / step) * step;
            auto stepped = [](double v) {
                return std::exp2(std::round(std::log2(v) * kScaleSteps) / kScaleSteps);
            };
            const double ssx = stepped(sx), ssy = stepped(sy);
            const double cs = std::cos(a), sn = std::sin(a);
            q = {cs * ssx, sn * ssx, -sn * ssy, cs * ssy, 0, 0};
        }
    }
    // Made after the stepping, so frames that round to the same step share an entry. The bits must
    // match exactly.
    const TurnKey key{t.id, bitsOf(q.a), bitsOf(q.b), bitsOf(q.c), bitsOf(q.d), t.linear};
    auto [it, fresh] = turned_.try_emplace(key);
    Turned& entry = it->second;
    entry.lastFrame = frame_;
    if (fresh) {
        if (turnedBytes_ > kTurnedBytes) {
            // Too many kept: drop all but this frame's.
            sweepTurned(0);
            it = turned_.find(key);
        }
        Turned& e = it->second;
        // softQuad needs the matrix the pixels were made with to line up the centres.
        e.key = q;
        SoftBlitter::transform(t.view, q, t.linear, e.px, e.ox, e.oy);
        turnedBytes_ += e.px.argb.size() * sizeof(std::uint32_t);
        ++stats_.turnedCopies;
        // An empty result stays in the cache, so the transform is not tried again while the entry
        // lives.
        return e.px.empty() ? nullptr : &e;
    }
    return entry.px.empty() ? nullptr : &entry;
}

namespace {
// FNV-1a over what decides a shape's pixels.
std::uint64_t shapeHash(const std::vector<ShapeCommand>& commands, double scale) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    mix(&scale, sizeof scale);
    for (const ShapeCommand& c : commands) {
        // The fields are gathered into plain arrays first, since hashing the struct's raw bytes
        // would take in padding, whose contents are not defined.
        const double nums[] = {c.x,      c.y,         c.w,           c.h,
                               c.radius, c.fillAlpha, c.strokeWidth, c.strokeAlpha};
        const std::uint32_t ints[] = {
            static_cast<std::uint32_t>(c.kind), c.fill, c.fill2, c.stroke,
            static_cast<std::uint32_t>(c.filled) | static_cast<std::uint32_t>(c.gradient) << 1};
        mix(nums, sizeof nums);
        mix(ints, sizeof ints);
        for (const Point& p : c.points) mix(&p, sizeof p);
    }
    return h;
}
}  // namespace

std::shared_ptr<SdlRenderer::SharedShape> SdlRenderer::sharedShapeRaster(
    const std::vector<ShapeCommand>& commands, double scale) {
    const std::uint64_t key = shapeHash(commands, scale);
    auto [first, last] = sharedShapes_.equal_range(key);
    for (auto it = first; it != last; ++it) {
        auto r = it->second.lock();
        // Different drawings can share a hash, so the commands themselves are compared before a
        // raster is reused. Links whose raster is gone lock to null and are passed over.
        if (r && r->scale == scale && r->commands == commands) return r;
    }
    auto r = std::make_shared<SharedShape>();
    r->commands = commands;
    r->scale = scale;
    ++stats_.shapeRasters;
    // When there is nothing to draw or the upload fails, the entry is kept with an empty texture;
    // drawShape then draws nothing and does not try again until the shape or its scale changes.
    if (shapeRaster_.rasterise(commands, scale, shapePixels_) &&
        upload(r->tex, shapePixels_.pixels.argb.data(), shapePixels_.pixels.width,
               shapePixels_.pixels.height)) {
        r->ox = shapePixels_.originX, r->oy = shapePixels_.originY, r->s = shapePixels_.scale;
    }
    sharedShapes_.emplace(key, r);
    constexpr std::size_t kRecentShapes = 48;
    // The map above holds only weak references. This ring keeps the latest 48 rasters alive, so a
    // shape that is destroyed and soon rebuilt with the same commands finds its raster again. Once
    // full, the oldest slot is overwritten.
    if (recentShapes_.size() < kRecentShapes) {
        recentShapes_.push_back(r);
    } else {
        recentShapes_[recentShapeNext_] = r;
        recentShapeNext_ = (recentShapeNext_ + 1) % kRecentShapes;
    }
    return r;
}

void SdlRenderer::drawShape(Shape& shape, const Matrix& m, double alpha, Tint tint) {
    if (shape.commands.empty()) return;
    ShapeEntry& e = lookup(shapes_, &shape, shape.weak_from_this());
    // A shape is drawn into pixels at the scale it is shown at, so that its copy is 1:1. While
    // its scale keeps changing (a growing blast) it is drawn at steps of the scale instead,
    // and at its own scale again once that holds.
    const double drawn = scaleOf(m);
    // A negative lastScale means the shape has not been drawn yet, so its first draw counts as
    // steady.
    const bool changing = e.lastScale >= 0 && e.lastScale != drawn;
    e.lastScale = drawn;
    const double s = changing || !soft_ ? rasterScale(drawn) : exactScale(drawn);
    // The commands' count is checked beside the version. Any mismatch only asks for a raster;
    // sharedShapeRaster() may still return an existing one.
    if (!e.tracked || !e.raster || e.version != shape.contentVersion() ||
        e.commands != shape.commands.size() || e.scale != s) {
        e.version = shape.contentVersion();
        e.commands = shape.commands.size();
        e.scale = s;
        e.raster = sharedShapeRaster(shape.commands, s);
    }
    const SharedShape& r = *e.raster;
    // Pixels divided by the raster's scale give object units: a raster 200 pixels wide made at
    // scale 2 covers 100 units, which a matrix of scale 2 shows 1:1 again.
    if (r.tex) drawQuad(r.tex, {r.ox, r.oy, r.tex.w / r.s, r.tex.h / r.s}, m, alpha, tint, &shape);
}

bool SdlRenderer::caretShown(const TextField& t) const {
    // Shown for 30 frames and hidden for the next 30. signature() includes this answer, so each
    // blink brings a new frame even when nothing else changes.
    if (!t.isInput || (frame_ / kCaretBlinkFrames) % 2 != 0) return false;
    const Stage* st = t.stage();
    return st && st->focus() == &t;
}

void SdlRenderer::drawText(TextField& field, const Matrix& m, double alpha, Tint tint) {
    TextEntry& e = lookup(texts_, &field, field.weak_from_this());
    // The set bit above the colour keeps a black background, colour 0, apart from no background at
    // all. The matrix is not in the key: text is rastered at one pixel per unit, so moving or
    // scaling the field does not draw it anew.
    const TextKey key{field.contentVersion(), bitsOf(field.boxWidth), bitsOf(field.boxHeight),
                      field.background ? 0x1000000u | field.backgroundColor : 0u,
                      field.border ? 0x1000000u | field.borderColor : 0u};
    if (!e.tracked || !(e.key == key)) {
        e.key = key;
        ++stats_.textRasters;
        if (textRaster_.rasterise(field, textPixels_) &&
            upload(e.tex, textPixels_.pixels.argb.data(), textPixels_.pixels.width,
                   textPixels_.pixels.height)) {
            e.ox = textPixels_.originX, e.oy = textPixels_.originY;
        } else {
            // Clears the old picture, which would otherwise still be shown for text that is now
            // blank.
            e.tex.reset();
        }
    }
    if (e.tex)
        drawQuad(e.tex, {e.ox, e.oy, double(e.tex.w), double(e.tex.h)}, m, alpha, tint, &field);
    if (caretShown(field)) {
        const Caret c = TextRasteriser::caretOf(field);
        const std::uint32_t col = field.defaultTextFormat.color;
        Tint ct{tint.r * ((col >> 16) & 0xFF) / 255.0f, tint.g * ((col >> 8) & 0xFF) / 255.0f,
                tint.b * (col & 0xFF) / 255.0f};
        // The caret is a separate quad over the text, so its blinking does not cost a new text
        // raster.
        drawQuad(white_, {c.x, c.y, 2, c.height}, m, alpha, ct, &field);
    }
}

void SdlRenderer::drawBitmap(Bitmap& bitmap, const Matrix& m, double alpha, Tint tint) {
    // Bitmaps without data, disposed ones, and ones with fewer pixels than their size claims are
    // not drawn; the last check keeps the copying loops from reading past the buffer.
    BitmapData* data = bitmap.bitmapData.get();
    if (!data || data->disposed || data->width <= 0 || data->height <= 0 ||
        data->pixels.size() < static_cast<std::size_t>(data->width) * data->height)
        return;
    // Keyed by the pixel data, not by the Bitmap showing it, so many Bitmaps with one picture
    // share a single entry.
    BitmapEntry& e = lookup(bitmaps_, data, std::weak_ptr<const void>(bitmap.bitmapData));
    const Rect local{0, 0, double(data->width), double(data->height)};
    if (soft_) {
        // Drawn straight from the bitmap's own pixels: no second copy is kept.
        if (!e.uploaded || e.version != data->version) {
            e.uploaded = true;
            e.version = data->version;
            e.opaque = findOpaqueRuns(data->pixels.data(), data->width, data->height, e.runs);
            e.id = nextTextureId_++;
            ++stats_.bitmapUploads;
        }
        Source src{
            nullptr,     {data->pixels.data(), data->width, data->height, e.opaque, e.runs.data()},
            data->width, data->height,
            e.id,        bitmap.smoothing};
        drawQuad(src, local, m, alpha, tint, &bitmap);
        return;
    }
    if (e.version != data->version || !e.tex || e.tex.w != data->width || e.tex.h != data->height) {
        bool fresh = !e.tex || e.tex.w != data->width || e.tex.h != data->height;
        if (!upload(e.tex, data->pixels.data(), data->width, data->height)) return;
        // Matches the mode that upload() gives a new texture. A refilled texture keeps its mode,
        // so the record is left alone then.
        if (fresh) e.linear = true;
        e.version = data->version;
        ++stats_.bitmapUploads;
    }
    if (e.linear != bitmap.smoothing) {
        SDL_SetTextureScaleMode(e.tex.tex,
                                bitmap.smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        e.linear = bitmap.smoothing;
    }
    drawQuad(e.tex, local, m, alpha, tint, &bitmap);
}

// ---------------------------------------------------------------- effects

std::uint64_t SdlRenderer::signature(const DisplayObject& o, bool root, std::uint64_t h) const {
    // Hashes what decides a subtree's picture. With `root` set, the object's own place, alpha and
    // effects are left out: drawWithEffects adds the effects itself, and the rest is applied when
    // the finished raster is copied.
    h = mix(h, reinterpret_cast<std::uintptr_t>(&o));
    h = mix(h, o.contentVersion());
    if (!root) {
        h = mix(h, (o.visible ? 1u : 0u) | (o.isMask ? 2u : 0u));
        // What lies inside a hidden object or a mask is not hashed, so changes there do not cause
        // a new frame. A mask's effect enters through the bounds hashed with the object it clips.
        if (!o.visible || o.isMask) return h;
        for (double v : {o.x, o.y, o.scaleX, o.scaleY, o.rotation, o.alpha, o.brightness,
                         o.saturation, o.tintAmount})
            h = mix(h, bitsOf(v));
        h = mix(h, (std::uint64_t(o.tintColor) << 32) | o.colorMultiply);
        h = mixGlow(h, o.glow);
        if (o.mask) {
            // What the clip is made of: the mask's bounds on the stage, wherever it lives.
            const Rect r = o.mask->getBounds(nullptr);
            h = mix(h, reinterpret_cast<std::uintptr_t>(o.mask.get()));
            for (double v : {r.x, r.y, r.w, r.h}) h = mix(h, bitsOf(v));
        }
    }
    if (auto* t = dynamic_cast<const TextField*>(&o)) {
        h = mix(h, bitsOf(t->boxWidth));
        h = mix(h, bitsOf(t->boxHeight));
        h = mix(h, (t->background ? 1u : 0u) | (t->border ? 2u : 0u) | (caretShown(*t) ? 4u : 0u));
        h = mix(h, (std::uint64_t(t->backgroundColor) << 32) | t->borderColor);
        return h;
    }
    if (auto* b = dynamic_cast<const Bitmap*>(&o)) {
        h = mix(h, reinterpret_cast<std::uintptr_t>(b->bitmapData.get()));
        const BitmapData* d = b->bitmapData.get();
        h = mix(h, d ? d->version : 0);
        h = mix(h, d ? (std::uint64_t(d->width) << 32) | std::uint32_t(d->height) : 0);
        return mix(h, (b->smoothing ? 1u : 0u) | (d && d->disposed ? 2u : 0u));
    }
    if (auto* s = dynamic_cast<const Shape*>(&o)) h = mix(h, s->commands.size());
    if (auto* c = dynamic_cast<const DisplayContainer*>(&o)) {
        h = mix(h, c->numChildren());
        // The hash runs on from child to child, so their order counts as well as their contents.
        for (auto& child : c->children()) h = signature(*child, false, h);
    }
    return h;
}

bool SdlRenderer::renderOffscreen(DisplayObject& o, const Matrix& toOff, const Matrix& stageToOff,
                                  int w, int h, Pixels& out) {
    // Each nesting level has its own scratch block, chosen by the depth of the target stack, so a
    // pass inside a pass does not draw over the outer one.
    const std::size_t depth = targets_.size();
    if (soft_) {
        if (softScratch_.size() <= depth) softScratch_.resize(depth + 1);
        Pixels& canvas = softScratch_[depth];
        pushTarget(nullptr, &canvas, stageToOff, w, h, true);
        drawBody(o, toOff, 1.0, Tint{});
        popTarget();
        // The pixels change hands; the scratch keeps the block `out` had, for the next pass.
        std::swap(out.argb, canvas.argb);
        out.width = w, out.height = h;
        canvas.width = canvas.height = 0;
        return true;
    }
    if (scratch_.size() <= depth) scratch_.resize(depth + 1);
    Texture& st = scratch_[depth];
    if (!st || st.w < w || st.h < h) {
        // Sides only grow and are rounded up to multiples of 64 (100 becomes 128, 129 becomes
        // 192), which saves making a new texture for small changes in size. The old sides are read
        // before reset() sets them to zero.
        int nw = std::max(st.w, (w + 63) / 64 * 64), nh = std::max(st.h, (h + 63) / 64 * 64);
        st.reset();
        st.tex =
            SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, nw, nh);
        if (!st.tex) return false;
        st.w = nw, st.h = nh;
    }
    SDL_Texture* tex = st.tex;
    pushTarget(tex, nullptr, stageToOff, w, h, true);
    drawBody(o, toOff, 1.0, Tint{});
    // `out` is filled only after the body is drawn. Nested passes write to the same readback
    // buffer during drawBody, so filling it earlier would lose the outer picture.
    out.reset(w, h);
    SDL_Rect r{0, 0, w, h};
    // SDL reads from the current target, so this has to come before popTarget().
    bool ok = SDL_RenderReadPixels(sdl_, &r, SDL_PIXELFORMAT_ARGB8888, out.argb.data(), w * 4) == 0;
    popTarget();
    return ok;
}

void SdlRenderer::drawWithEffects(DisplayObject& o, const Matrix& m, double alpha, Tint tint) {
    const Rect b = o.contentBounds();
    if (b.empty() || !saneRect(b)) return;
    const ColourEffects fx = ColourEffects::of(o);
    // The margin is in raster pixels and is not scaled, so the glow has room to fade out; one more
    // pixel is left around the content.
    const int reach = reachOf(o) + 1;
    double s = rasterScale(scaleOf(m));
    double longest = std::max(b.w, b.h) * s + 2 * reach;
    // The margin is taken off before the ratio because it does not shrink with the scale. With
    // 6000 pixels of content and a reach of 1, the scale is multiplied by 4094 / 6000.
    if (longest > kMaxOffscreenSide) s *= (kMaxOffscreenSide - 2 * reach) / (longest - 2 * reach);
    const double px0 = std::floor(b.x * s) - reach, py0 = std::floor(b.y * s) - reach;
    const int w = static_cast<int>(std::ceil(b.right() * s) + reach - px0);
    const int h = static_cast<int>(std::ceil(b.bottom() * s) + reach - py0);
    if (w <= 0 || h <= 0 || w > kMaxOffscreenSide || h > kMaxOffscreenSide) return;

    EffectEntry& e = lookup(effects_, &o, o.weak_from_this());
    // Only the stepped scale and the raster's placement come in from the matrix. An object that
    // merely moves, turns or fades keeps its raster, and small changes in size within a step do
    // too.
    std::uint64_t sig = mix(mix(mix(0x5eed, bitsOf(s)), bitsOf(px0)), bitsOf(py0));
    sig = mix(mix(sig, w), h);
    for (double v : {fx.brightness, fx.saturation, fx.tintAmount}) sig = mix(sig, bitsOf(v));
    sig = mixGlow(mix(sig, fx.tintColor), fx.glow);
    sig = signature(o, true, sig);
    if (!e.tracked || e.signature != sig || !e.tex) {
        e.signature = sig;
        const Matrix toOff{s, 0, 0, s, -px0, -py0};
        // Read from right to left: from the stage to the current target, back into the object,
        // then to the offscreen raster. Masks inside the subtree need it, as their bounds are
        // taken on the stage.
        const Matrix stageToOff = toOff * m.inverted() * targets_.back().stageToTarget;
        if (!renderOffscreen(o, toOff, stageToOff, w, h, readback_)) return;
        applyEffects(readback_, fx, effectScratch_);
        if (!upload(e.tex, readback_.argb.data(), w, h)) return;
        e.ox = px0 / s, e.oy = py0 / s, e.s = s;
        ++stats_.effectPasses;
    }
    // Alpha and tint are applied to the finished raster as one picture, so overlapping children do
    // not show through one another when the object is faded.
    drawQuad(e.tex, {e.ox, e.oy, e.tex.w / e.s, e.tex.h / e.s}, m, alpha, tint, &o);
}

// ---------------------------------------------------------------- capture and pictures

BitmapDataRef SdlRenderer::capture(DisplayObject& object) {
    // Zero for both sides asks for the object's own scaled size.
    return captureSized(object, 0, 0);
}

BitmapDataRef SdlRenderer::captureSized(DisplayObject& o, int width, int height) {
    // Pictures are often made from throw-away clips between frames (a list of characters):
    // free what the previous ones left behind instead of waiting for the frame sweep.
    sweepDead();
    const Matrix own{o.scaleX, 0, 0, o.scaleY, 0, 0};  // its own scale, not its place or turn
    Rect sb = own.applyRect(o.contentBounds());
    // Bounds that are not usable become empty, which leads to a blank picture below, not to a
    // failure.
    if (!saneRect(sb)) sb = {};
    const auto side = [](double v) {
        // The small subtraction keeps a side of 100.0000001 from becoming 101 pixels.
        return static_cast<int>(std::clamp(std::ceil(v - 1e-6), 0.0, double(kMaxOffscreenSide)));
    };
    const int outW = width > 0 ? std::min(width, kMaxOffscreenSide) : side(sb.w);
    const int outH = height > 0 ? std::min(height, kMaxOffscreenSide) : side(sb.h);
    auto result = std::make_shared<BitmapData>(outW, outH, 0u);
    // The result is never null; an object with nothing to draw gives a clear picture, possibly of
    // zero size.
    if (outW <= 0 || outH <= 0 || sb.empty() || degenerate(own)) return result;

    const int reach = reachOf(o);
    const int w = std::min(outW + 2 * reach, kMaxOffscreenSide);
    const int h = std::min(outH + 2 * reach, kMaxOffscreenSide);
    // The content's top left lands at (reach, reach). The margin around it lets glows near the
    // edge be worked out in full, and the copy below cuts it off again.
    const Matrix toOff = Matrix{1, 0, 0, 1, reach - sb.x, reach - sb.y} * own;
    if (!renderToReadback(o, toOff, w, h)) return result;
    for (int y = 0; y < outH && y + reach < h; ++y) {
        const std::uint32_t* src = readback_.row(y + reach) + reach;
        // The width is limited because the side cap may have made the raster narrower than the
        // picture plus its margins; columns and rows not covered stay clear.
        std::memcpy(result->pixels.data() + static_cast<std::size_t>(y) * outW, src,
                    sizeof(std::uint32_t) * std::min(outW, w - reach));
    }
    return result;
}

BitmapDataRef SdlRenderer::captureFromOrigin(DisplayObject& o, int width, int height) {
    sweepDead();
    const int w = std::clamp(width, 0, kMaxOffscreenSide);
    const int h = std::clamp(height, 0, kMaxOffscreenSide);
    auto result = std::make_shared<BitmapData>(w, h, 0u);
    if (w <= 0 || h <= 0) return result;
    // The object's own coordinates are the pixels'.
    if (!renderToReadback(o, Matrix{}, w, h)) return result;
    for (int y = 0; y < h; ++y)
        std::memcpy(result->pixels.data() + static_cast<std::size_t>(y) * w, readback_.row(y),
                    sizeof(std::uint32_t) * w);
    return result;
}

bool SdlRenderer::renderToReadback(DisplayObject& o, const Matrix& toOff, int w, int h) {
    const Matrix concat = o.concatenatedMatrix();
    // Masks are found on the stage, so stage coordinates must be led back through the object's
    // full matrix. When that cannot be inverted, toOff stands in for it.
    const Matrix stageToOff = degenerate(concat) ? toOff : toOff * concat.inverted();

    // The drawing goes to its own target; the frame's targets and clip come back after it.
    SDL_Texture* outer = soft_ ? nullptr : SDL_GetRenderTarget(sdl_);
    // With the stack set aside, the drawing starts at depth 0 and works the same within a frame or
    // between frames. It is swapped back before the result is looked at, so a failure leaves the
    // outer state intact too.
    std::vector<Target> outerTargets;
    outerTargets.swap(targets_);
    const bool ok = renderOffscreen(o, toOff, stageToOff, w, h, readback_);
    targets_.swap(outerTargets);
    if (!soft_) SDL_SetRenderTarget(sdl_, outer);
    if (!targets_.empty()) applyClip();
    if (!ok) return false;
    ++stats_.effectPasses;
    // drawBody leaves out the object's own effects, so they are added here. Without effects the
    // pixels still have to be turned from premultiplied to straight colours, which applyEffects
    // otherwise does. The object's own alpha, mask and colour multiply do not enter a capture.
    if (const ColourEffects fx = ColourEffects::of(o); fx.any()) {
        applyEffects(readback_, fx, effectScratch_);
    } else {
        unpremultiply(readback_);
    }
    return true;
}

bool SdlRenderer::readTarget(SDL_Texture* tex, int w, int h, Pixels& out) {
    // Reading needs the texture to be the current target, so the previous one is remembered and
    // restored even when the read fails.
    SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
    SDL_SetRenderTarget(sdl_, tex);
    out.reset(w, h);
    SDL_Rect r{0, 0, w, h};
    bool ok = SDL_RenderReadPixels(sdl_, &r, SDL_PIXELFORMAT_ARGB8888, out.argb.data(), w * 4) == 0;
    SDL_SetRenderTarget(sdl_, previous);
    return ok;
}

bool SdlRenderer::saveScreenshot(const std::string& pngPath) {
    Pixels frame;
    if (soft_) {
        // A copy, so that forcing the alpha below does not touch the canvas.
        frame = canvas_;
    } else if (!readTarget(main_.tex, main_.w, main_.h, frame)) {
        std::fprintf(stderr, "screenshot %s: %s\n", pngPath.c_str(), SDL_GetError());
        return false;
    }
    for (auto& p : frame.argb) p |= 0xFF000000u;  // the stage is opaque
    return writePng(frame, pngPath);
}

BitmapDataRef SdlRenderer::loadPicture(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes;
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    BitmapDataRef picture =
        bytes.empty() ? nullptr : decodePictureBytes(bytes.data(), bytes.size());
    if (!picture) std::fprintf(stderr, "cannot read picture %s\n", path.c_str());
    return picture;
}

BitmapDataRef SdlRenderer::decodePicture(const void* data, std::size_t size) {
    return decodePictureBytes(data, size);
}

bool SdlRenderer::encodePng(const BitmapData& pixels, std::vector<unsigned char>& out) {
    return encodePictureAsPng(pixels, out);
}

}  // namespace plat
