// The software renderer's own compositing against SDL's, on small scenes: faded, tinted,
// stretched and opaque copies, turned copies kept per angle, and frames not drawn again while
// nothing changes. SDL's renderer (on an offscreen surface) draws the same stage for the
// reference pixels.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/render/sdl_renderer.h"

namespace {

using namespace plat;
namespace fs = std::filesystem;

const char* kFont = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";

std::shared_ptr<Shape> rect(double x, double y, double w, double h, std::uint32_t colour,
                            double alpha = 1) {
    auto s = std::make_shared<Shape>();
    s->beginFill(colour, alpha);
    s->drawRect(x, y, w, h);
    s->endFill();
    return s;
}

// A 64x48 picture: opaque, with a red band at the top, a blue one at the bottom and a soft
// round spot in the middle (alpha ramps for the blends to work on).
BitmapDataRef picture(bool opaque) {
    auto d = std::make_shared<BitmapData>(64, 48, 0xFF30C040u);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            std::uint32_t& p = d->pixels[y * 64 + x];
            if (y < 10) p = 0xFFE03020u;
            if (y >= 38) p = 0xFF2040E0u;
            const double r = std::hypot(x - 32, y - 24);
            if (!opaque && r < 16) p = (static_cast<std::uint32_t>(255 * r / 16) << 24) | 0xF0F0A0u;
        }
    }
    return d;
}

class SoftRender : public ::testing::Test {
  protected:
    void SetUp() override {
        PlatformOptions o;
        o.headless = true;
        o.virtualTime = true;
        o.fontPath = kFont;
        p = std::make_unique<Platform>(o);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, SdlRenderer::kWidth, SdlRenderer::kHeight, 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(surface_);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_TRUE(sdl_);
        reference_ =
            std::make_unique<SdlRenderer>(sdl_, false, kFont, SdlRenderer::Compositing::Sdl);
    }
    void TearDown() override {
        reference_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
        p.reset();
    }

    Stage& stage() { return p->stage(); }
    Renderer& own() { return p->renderer(); }

    BitmapDataRef shot(Renderer& r, const std::string& name) {
        const fs::path dir = fs::path(GAME_TEST_ARTIFACT_DIR) / "soft_render";
        fs::create_directories(dir);
        const std::string path = (dir / name).string();
        EXPECT_TRUE(r.saveScreenshot(path));
        return r.loadPicture(path);
    }

    // Draws the stage both ways and counts the pixels whose colours differ by more than
    // `tolerance` in some channel.
    int differing(const std::string& name, int tolerance) {
        own().render(stage());
        reference_->render(stage());
        BitmapDataRef mine = shot(own(), name + "-own.png");
        BitmapDataRef theirs = shot(*reference_, name + "-sdl.png");
        if (!mine || !theirs) return -1;
        int count = 0;
        for (std::size_t i = 0; i < mine->pixels.size(); ++i) {
            const std::uint32_t a = mine->pixels[i], b = theirs->pixels[i];
            for (int shift : {16, 8, 0}) {
                if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) {
                    ++count;
                    break;
                }
            }
        }
        return count;
    }

    std::unique_ptr<Platform> p;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> reference_;
};

TEST_F(SoftRender, FadedTintedStretchedAndOpaqueCopiesMatchSdl) {
    stage().addChild(rect(0, 0, 640, 960, 0x204060));
    stage().addChild(rect(20, 20, 600, 200, 0xFFFFFF, 0.5));  // a half-clear panel
    struct Copy {
        bool opaque;
        double alpha, scale;
        std::uint32_t multiply;
        bool smooth;
    };
    const Copy copies[] = {
        {true, 1, 1, 0xFFFFFF, true},      // opaque: plain rows
        {false, 1, 1, 0xFFFFFF, true},     // blended edges
        {true, 0.5, 1, 0xFFFFFF, true},    // faded
        {false, 0.3, 1, 0xFFFFFF, true},   // faded, with its own alpha
        {false, 1, 1, 0xFF8040, true},     // tinted
        {false, 0.6, 1, 0x80FF80, true},   // tinted and faded
        {true, 1, 1.5, 0xFFFFFF, true},    // stretched, smoothed
        {false, 0.7, 2, 0xFFFFFF, false},  // stretched with the nearest pixel
        {false, 1, 0.5, 0xFFFFFF, true},   // shrunk
    };
    int i = 0;
    for (const Copy& c : copies) {
        auto b = std::make_shared<Bitmap>(picture(c.opaque));
        b->x = 30 + (i % 3) * 200, b->y = 260 + (i / 3) * 200;
        b->alpha = c.alpha;
        b->scaleX = b->scaleY = c.scale;
        b->colorMultiply = c.multiply;
        b->smoothing = c.smooth;
        stage().addChild(b);
        ++i;
    }
    // Whole-pixel copies blend with SDL's own arithmetic: at most a step of rounding apart.
    // Stretched copies sample the same pixels with their own fractions (a few levels).
    EXPECT_EQ(differing("copies", 6), 0);
    EXPECT_LT(differing("copies", 1), 3000) << "of 614,400";
}

TEST_F(SoftRender, TurnedCopiesMatchSdlAndAreKeptPerAngle) {
    stage().addChild(rect(0, 0, 640, 960, 0xFFF4E0));
    auto holder = std::make_shared<DisplayContainer>();
    holder->x = 320, holder->y = 480;
    auto b = std::make_shared<Bitmap>(picture(true));
    b->scaleX = b->scaleY = 2;
    b->x = -64, b->y = -48;  // the holder turns it about its middle
    holder->addChild(b);
    auto faded = std::make_shared<Bitmap>(picture(false));
    faded->x = 100, faded->y = 100, faded->rotation = 30, faded->alpha = 0.5;
    stage().addChild(faded);
    stage().addChild(holder);

    // A quarter turn a frame is a whole step of the turn: the same pixels as SDL's, with the
    // turned edges smoothed a little differently.
    const std::uint64_t before = own().stats().turnedCopies;
    for (int turn = 0; turn < 8; ++turn) {
        holder->rotation = 45.0 * turn;
        const int edges = differing("turned-" + std::to_string(turn), 40);
        EXPECT_LT(edges, 1000) << "at " << holder->rotation << " degrees";
    }
    const std::uint64_t made = own().stats().turnedCopies - before;
    EXPECT_LE(made, 8u + 1u) << "one copy per angle, and the held one once";
    // A second round draws from the copies kept.
    for (int turn = 0; turn < 8; ++turn) {
        holder->rotation = 45.0 * turn;
        own().render(stage());
    }
    EXPECT_EQ(own().stats().turnedCopies - before, made);
}

TEST_F(SoftRender, AFrameWithAChangeAfterASkippedFrameIsDrawn) {
    stage().addChild(rect(0, 0, 640, 960, 0x000000));
    auto square = rect(0, 0, 40, 40, 0xFFFFFF);
    square->x = 100, square->y = 100;
    stage().addChild(square);
    auto pic = std::make_shared<BitmapData>(20, 20, 0xFF00FF00u);
    auto bmp = std::make_shared<Bitmap>(pic);
    bmp->x = 300, bmp->y = 100;
    stage().addChild(bmp);
    auto box = std::make_shared<DisplayContainer>();
    stage().addChild(box);
    auto window = rect(0, 0, 640, 960, 0);
    window->isMask = true;
    stage().addChild(window);
    box->addChild(rect(400, 400, 40, 40, 0xFF0000));
    box->mask = window;

    struct Change {
        const char* what;
        std::function<void()> apply;
        int x, y;
        std::uint32_t want;  // the pixel at (x, y) afterwards
    };
    const Change changes[] = {
        {"moved", [&] { square->x = 150; }, 160, 110, 0xFFFFFF},
        {"faded", [&] { square->alpha = 0.5; }, 160, 110, 0x808080},
        {"multiplied", [&] { square->colorMultiply = 0xFF0000; }, 160, 110, 0x800000},
        {"pixels changed",
         [&] {
             std::fill(pic->pixels.begin(), pic->pixels.end(), 0xFF0000FFu);
             ++pic->version;
         },
         310, 110, 0x0000FF},
        {"hidden", [&] { bmp->visible = false; }, 310, 110, 0x000000},
        {"child added", [&] { box->addChild(rect(500, 500, 20, 20, 0x00FFFF)); }, 510, 510,
         0x00FFFF},
        {"mask moved", [&] { window->y = 450; }, 410, 410, 0x000000},
    };
    own().render(stage());
    for (const Change& c : changes) {
        const std::uint64_t skipped = own().stats().skippedFrames;
        own().render(stage());
        EXPECT_EQ(own().stats().skippedFrames, skipped + 1) << "nothing changed before " << c.what;
        c.apply();
        own().render(stage());
        EXPECT_EQ(own().stats().skippedFrames, skipped + 1) << c.what << " is drawn";
        BitmapDataRef px = shot(own(), "skip.png");
        ASSERT_TRUE(px);
        const std::uint32_t got = px->at(c.x, c.y) & 0xFFFFFF;
        for (int shift : {16, 8, 0})
            EXPECT_NEAR(int((got >> shift) & 0xFF), int((c.want >> shift) & 0xFF), 2) << c.what;
    }
}

}  // namespace
