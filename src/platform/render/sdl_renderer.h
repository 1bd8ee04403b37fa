#pragma once
// The renderer on SDL2. Every frame it draws the display tree into a target texture as large as
// the device screen (Stage::screen; 640x960 for a screen of the design's shape) and,
// with a window, scales that into the window (letterboxed). Shapes, text fields and bitmaps are
// kept as textures per object and drawn into pixels again only when their content changes.
// Objects with colour effects or a glow are drawn offscreen, processed, and composited; that
// result is kept too while nothing in the subtree changes.
//
// On SDL's software renderer (headless, or a machine without a GPU) the frame is composited by
// our own loops into pixels instead (soft_blit.h): SDL's blitters are slow for copies with an
// alpha or a colour, and make scratch surfaces for every turned copy. Turned copies are kept
// per angle, fully opaque copies are plain row copies, and a frame whose drawn tree did not
// change is not drawn again.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/pixel_effects.h"
#include "platform/render/renderer.h"
#include "platform/render/shape_raster.h"
#include "platform/render/soft_blit.h"
#include "platform/render/text_raster.h"
#include "platform/render/ttf_text_engine.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace plat {

class SdlRenderer final : public Renderer {
  public:
    static constexpr int kWidth = 640, kHeight = 960;
    static constexpr std::uint64_t kSweepEveryFrames = 120;  // frames between sweeps of the caches

    // Who composites the frame: our own loops on the software renderer (Auto), or SDL's
    // renderer always (Sdl: what a GPU does; tests compare the two).
    enum class Compositing { Auto, Sdl };

    // `presentToWindow`: copy each frame into the window and present it (false when headless).
    // Throws LoadError when the font cannot be opened, std::runtime_error when SDL fails.
    SdlRenderer(SDL_Renderer* sdl, bool presentToWindow, const std::string& fontPath,
                Compositing compositing = Compositing::Auto);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void render(Stage& stage) override;
    bool saveScreenshot(const std::string& pngPath) override;
    BitmapDataRef capture(DisplayObject& object) override;
    BitmapDataRef captureSized(DisplayObject& object, int width, int height) override;
    BitmapDataRef captureFromOrigin(DisplayObject& object, int width, int height) override;
    BitmapDataRef loadPicture(const std::string& path) override;
    BitmapDataRef decodePicture(const void* data, std::size_t size) override;
    bool encodePng(const BitmapData& pixels, std::vector<unsigned char>& out) override;
    TextEngine* textEngine() override { return &text_; }
    RenderStats stats() const override { return stats_; }

  private:
    // A raster ready to draw: an SDL texture, or with our own compositing the pixels
    // themselves (straight colours).
    struct Texture {
        SDL_Texture* tex = nullptr;
        std::vector<std::uint32_t> px;
        std::vector<OpaqueRun> runs;
        int w = 0, h = 0;
        bool opaque = false;   // every pixel has alpha 255
        std::uint64_t id = 0;  // new with every upload: names the turned copies made of it
        Texture() = default;
        Texture(Texture&& o) noexcept;
        Texture& operator=(Texture&& o) noexcept;
        ~Texture();
        void reset();
        explicit operator bool() const { return tex != nullptr || !px.empty(); }
    };
    // What one copy draws from.
    struct Source {
        SDL_Texture* tex = nullptr;
        ImageView view;
        int w = 0, h = 0;
        std::uint64_t id = 0;
        bool linear = true;
    };
    static Source sourceOf(const Texture& t) {
        return {t.tex, {t.px.data(), t.w, t.h, t.opaque, t.runs.empty() ? nullptr : t.runs.data()},
                t.w,   t.h,
                t.id,  true};
    }
    // Colour multiplied into a draw (negative brightness needs no offscreen pass).
    struct Tint {
        float r = 1, g = 1, b = 1;
    };
    struct ClipRect {
        int x = 0, y = 0, w = 0, h = 0;
        bool on = false;
    };
    struct Target {
        SDL_Texture* tex;
        Pixels* canvas;        // with our own compositing
        Matrix stageToTarget;  // stage coordinates to this target's pixels (for masks)
        int w, h;
        ClipRect clip;
    };
    // Cache entries remember their object weakly, so that a new object at a freed one's
    // address never inherits its raster. Objects not held by a shared pointer (made on the
    // stack, say) cannot be told apart that way and are drawn anew each time.
    struct Owned {
        std::weak_ptr<const void> owner;
        bool tracked = false;
        std::uint64_t lastFrame = 0;
        double lastScale = -1;  // the scale the object was drawn at last
    };
    // One raster per distinct shape and scale, shared by every object that draws it: the card
    // behind each of many characters, the rows of a list.
    struct SharedShape {
        std::vector<ShapeCommand> commands;
        double scale = 0;
        Texture tex;
        double ox = 0, oy = 0, s = 1;
    };
    struct ShapeEntry : Owned {
        std::uint64_t version = 0;
        std::size_t commands = 0;
        double scale = 0;
        std::shared_ptr<SharedShape> raster;
    };
    struct TextKey {
        std::uint64_t version = 0, boxW = 0, boxH = 0;
        std::uint32_t bg = 0, border = 0;
        bool operator==(const TextKey&) const = default;
    };
    struct TextEntry : Owned {
        TextKey key;
        Texture tex;
        double ox = 0, oy = 0;
    };
    struct BitmapEntry : Owned {
        std::uint64_t version = 0;
        Texture tex;  // empty with our own compositing: the bitmap's pixels are drawn directly
        bool linear = true;
        bool uploaded = false;
        bool opaque = false;
        std::vector<OpaqueRun> runs;
        std::uint64_t id = 0;
    };
    // A turned (or skewed, or mirrored) copy of a raster, kept for the next frames.
    struct TurnKey {
        std::uint64_t id;
        std::uint64_t a, b, c, d;
        bool linear;
        bool operator==(const TurnKey&) const = default;
    };
    struct TurnKeyHash {
        std::size_t operator()(const TurnKey& k) const;
    };
    struct Turned {
        Matrix key;  // texture pixels to target pixels, the move left out
        Pixels px;
        int ox = 0, oy = 0;
        std::uint64_t lastFrame = 0;
    };
    // The angle and scale an object was drawn at last: one that keeps turning (or growing while
    // turned) is drawn at steps of the turn and the scale, so that its copies are shared by the
    // frames to come.
    struct LastTurn {
        double angle = 0, sx = 0, sy = 0;
        std::uint64_t frame = 0;
    };
    struct EffectEntry : Owned {
        std::uint64_t signature = 0;
        Texture tex;
        double ox = 0, oy = 0, s = 1;
    };

    void presentStage();
    void drawObject(DisplayObject& o, const Matrix& parent, double alpha, Tint tint);
    void drawBody(DisplayObject& o, const Matrix& m, double alpha, Tint tint);
    void drawWithEffects(DisplayObject& o, const Matrix& m, double alpha, Tint tint);
    void drawShape(Shape& s, const Matrix& m, double alpha, Tint tint);
    void drawText(TextField& t, const Matrix& m, double alpha, Tint tint);
    void drawBitmap(Bitmap& b, const Matrix& m, double alpha, Tint tint);
    void drawQuad(const Source& t, const Rect& local, const Matrix& m, double alpha, Tint tint,
                  const void* who);
    void drawQuad(const Texture& t, const Rect& local, const Matrix& m, double alpha, Tint tint,
                  const void* who) {
        drawQuad(sourceOf(t), local, m, alpha, tint, who);
    }
    // Our own compositing of one copy onto the current target.
    void softQuad(const Source& t, const Rect& local, const Matrix& m, std::uint8_t alpha,
                  Tint tint, const void* who);
    const Turned* turnedCopy(const Source& t, const Matrix& texelsToTarget, const void* who);
    // An upright copy resized to dw x dh, kept while the object holds that size.
    const Turned* resizedCopy(const Source& t, int dw, int dh, const void* who);

    // Draws the object at toOff into readback_ (w x h), its colour effects applied and the
    // alpha straight; false when nothing could be drawn.
    bool renderToReadback(DisplayObject& o, const Matrix& toOff, int w, int h);
    // Draws `o`'s content and children (not its own effects) with `toOff` into an offscreen
    // target of w x h and reads the premultiplied pixels back into `out`.
    bool renderOffscreen(DisplayObject& o, const Matrix& toOff, const Matrix& stageToOff, int w,
                         int h, Pixels& out);
    void pushTarget(SDL_Texture* tex, Pixels* canvas, const Matrix& stageToTarget, int w, int h,
                    bool clear);
    void popTarget();
    void applyClip();
    bool pushMaskClip(const DisplayObject& masked, ClipRect& saved);
    void popMaskClip(const ClipRect& saved);

    bool upload(Texture& t, const std::uint32_t* argb, int w, int h);
    // The frame's target, as large as the device screen in stage units.
    void makeScreenTexture(int w, int h);
    bool caretShown(const TextField& t) const;
    std::uint64_t signature(const DisplayObject& o, bool root, std::uint64_t h) const;
    bool readTarget(SDL_Texture* tex, int w, int h, Pixels& out);
    template <class Entry>
    Entry& lookup(std::unordered_map<const void*, Entry>& map, const void* key,
                  const std::weak_ptr<const void>& owner);
    void sweep();
    // Drops the rasters of objects that are gone, whatever the frame count.
    void sweepDead();
    void sweepTurned(std::uint64_t keep);

    SDL_Renderer* sdl_;
    bool present_;
    bool soft_ = false;                // our own compositing
    Pixels canvas_;                    // the stage's pixels, with our own compositing
    std::vector<Pixels> softScratch_;  // offscreen targets by nesting depth
    SoftBlitter blitter_;
    std::unordered_map<TurnKey, Turned, TurnKeyHash> turned_;
    std::size_t turnedBytes_ = 0;
    std::unordered_map<const void*, LastTurn> lastTurns_;
    std::uint64_t nextTextureId_ = 1;
    TtfTextEngine text_;
    TextRasteriser textRaster_;
    ShapeRasteriser shapeRaster_;
    EffectScratch effectScratch_;
    ShapeRaster shapePixels_;
    TextRaster textPixels_;
    Pixels readback_;
    Texture main_;
    Texture white_;
    std::vector<Texture> scratch_;  // offscreen targets by nesting depth
    std::vector<Target> targets_;
    std::unordered_map<const void*, ShapeEntry> shapes_;
    std::unordered_multimap<std::uint64_t, std::weak_ptr<SharedShape>> sharedShapes_;
    // The shared rasters made last stay alive a while after their objects are gone, so that
    // pictures made one after another from throw-away clips still share them.
    std::vector<std::shared_ptr<SharedShape>> recentShapes_;
    std::size_t recentShapeNext_ = 0;
    std::shared_ptr<SharedShape> sharedShapeRaster(const std::vector<ShapeCommand>& commands,
                                                   double scale);
    std::unordered_map<const void*, TextEntry> texts_;
    std::unordered_map<const void*, BitmapEntry> bitmaps_;
    std::unordered_map<const void*, EffectEntry> effects_;
    std::uint64_t frame_ = 0;
    std::uint64_t nextSweep_ = kSweepEveryFrames;
    bool drawnOnce_ = false;
    std::uint64_t drawnSignature_ = 0;
    RenderStats stats_;
};

}  // namespace plat
