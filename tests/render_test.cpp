// The SDL renderer drawn headless: what a frame looks like (shapes, turned bitmaps, Japanese
// text with an outline), colour effects, masks, capture into pixels, text measured with the
// real font, and the host turning SDL events into stage input and lifecycle events.
// Screenshots are kept under GAME_TEST_ARTIFACT_DIR/render.

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/render/host.h"
#include "platform/render/ttf_text_engine.h"

namespace {

using namespace plat;
namespace fs = std::filesystem;

// Both fixtures load this font, and the width and line height checks below are tied to its
// metrics, so another face would shift the expected numbers.
const char* kFont = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";

// The directory is made on demand; create_directories does nothing when it already exists, so a
// test may call this once per picture.
std::string artifact(const std::string& name) {
    fs::path dir = fs::path(GAME_TEST_ARTIFACT_DIR) / "render";
    fs::create_directories(dir);
    return (dir / name).string();
}

struct Rgb {
    int r, g, b;
};
// The alpha byte is dropped: 0xFF2040E0 becomes (32, 64, 224). Signed ints let near() subtract two
// channels without wrapping round.
Rgb rgbOf(std::uint32_t argb) {
    return {int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF)};
}
::testing::AssertionResult near(std::uint32_t argb, Rgb want, int tolerance = 3) {
    // The tolerance holds for each channel separately, not for their sum. Checks on antialiased
    // edges pass a wider one than the default 3.
    Rgb got = rgbOf(argb);
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << got.r << "," << got.g << "," << got.b << "), want (" << want.r << ","
           << want.g << "," << want.b << ")";
}

// The offset goes into the drawing, not into the shape's own x and y, which stay untouched. A
// scale or rotation set on the shape later therefore turns about the drawing's origin, not about
// the rectangle's corner.
std::shared_ptr<Shape> rect(double x, double y, double w, double h, std::uint32_t colour) {
    auto s = std::make_shared<Shape>();
    s->beginFill(colour);
    s->drawRect(x, y, w, h);
    s->endFill();
    return s;
}

// The field sizes itself to its text, with x and y as its top left corner, so getBounds() on it
// gives the area the letters take.
TextFieldRef htmlField(const std::string& html, double x, double y) {
    auto t = std::make_shared<TextField>();
    t->autoSize = AutoSize::Left;
    t->setHtmlText(html);
    t->x = x, t->y = y;
    return t;
}

Glow outline(std::uint32_t colour, double blur) {
    Glow g;
    g.active = true;
    g.color = colour;
    g.blurX = g.blurY = blur;
    // At so high a strength the blur's soft falloff saturates, so the glow becomes a solid edge
    // about as wide as the blur. The glow test relies on this: a blur of 4 gives 4 px of full
    // colour and nothing beyond.
    g.strength = 3333;
    return g;
}

class Render : public ::testing::Test {
  protected:
    void SetUp() override {
        PlatformOptions o;
        // Headless with virtual time, the tests need no display and a frame advances when step()
        // is called rather than by the wall clock.
        o.headless = true;
        o.virtualTime = true;
        o.fontPath = kFont;
        p = std::make_unique<Platform>(o);
        // Frames of the design's own shape, whatever screen the platform took.
        p->stage().screen = {0, 0, Stage::Width, Stage::Height};
        // Text fields measure through one engine set globally. Pointing it at the renderer's own
        // keeps layout and drawing on the same font, which the caret and bounds checks need.
        setTextEngine(p->renderer().textEngine());
    }
    void TearDown() override { p.reset(); }

    // Draws a frame, saves it as an artifact and reads it back.
    BitmapDataRef frame(const std::string& name) {
        // The step must come first, as it draws what the screenshot then saves. The picture goes
        // through the file and back, so the pixels tested are those kept as the artifact.
        p->step();
        std::string path = artifact(name);
        // EXPECT rather than ASSERT, because gtest's fatal checks can't be used in a function that
        // returns a value. A failed load therefore comes back as null, and callers check the
        // result before reading pixels from it.
        EXPECT_TRUE(p->renderer().saveScreenshot(path));
        BitmapDataRef shot = p->renderer().loadPicture(path);
        EXPECT_TRUE(shot);
        if (shot) {
            EXPECT_EQ(shot->width, 640);
            EXPECT_EQ(shot->height, 960);
        }
        return shot;
    }
    Stage& stage() { return p->stage(); }

    std::unique_ptr<Platform> p;
};

TEST_F(Render, AScreenshotShowsShapesATurnedBitmapAndOutlinedJapaneseText) {
    // Children draw in the order they are added, so the background has to go in first. The whole
    // scene is built before a single frame is taken, and the pixel checks at the end all read that
    // one picture.
    stage().addChild(rect(0, 0, 640, 960, 0xFFF4E0));
    auto panel = std::make_shared<Shape>();
    panel->lineStyle(4, 0x555555);
    panel->beginFill(0xFFFFFF);
    panel->drawRoundRect(40, 40, 560, 300, 20);
    stage().addChild(panel);
    auto button = std::make_shared<Shape>();
    // The gradient button is built as a raw command, with fill as the top colour and fill2 as the
    // bottom one.
    ShapeCommand c;
    c.kind = ShapeCommand::Kind::RoundRect;
    c.x = 60, c.y = 400, c.w = 240, c.h = 96, c.radius = 18;
    c.gradient = true, c.fill = 0x88DDFF, c.fill2 = 0x0055AA;
    button->add(c);
    stage().addChild(button);
    auto ball = std::make_shared<Shape>();
    ball->beginFill(0xE02020);
    ball->drawCircle(480, 450, 50);
    stage().addChild(ball);

    // An 80x80 green picture with a blue band, turned 30 degrees about its centre.
    auto pic = std::make_shared<BitmapData>(80, 80, 0xFF22AA22u);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 80; ++x) pic->pixels[y * 80 + x] = 0xFF2040E0u;
    auto holder = std::make_shared<DisplayContainer>();
    // Rotation turns about the holder's origin. With the bitmap shifted by half its size, (-40,
    // -40), that origin is the picture's centre, so the centre stays at (320, 720) at any angle.
    holder->x = 320, holder->y = 720, holder->rotation = 30;
    auto bmp = std::make_shared<Bitmap>(pic);
    bmp->x = -40, bmp->y = -40;
    holder->addChild(bmp);
    stage().addChild(holder);

    auto caption = htmlField("<font size='44' color='#FFFFFF'>残り<b>30</b>秒</font>", 80, 120);
    caption->glow = outline(0x330000, 3);
    stage().addChild(caption);
    auto art = std::make_shared<TextField>();
    art->multiline = true;
    art->autoSize = AutoSize::Left;
    art->defaultTextFormat.size = 28;
    art->defaultTextFormat.color = 0x000000;
    // The art goes through setText, so its look comes from defaultTextFormat rather than from
    // markup. It lies on the white panel, which lets the check below count dark pixels as strokes.
    art->setText(" ∧＿∧\n（　´∀｀）\n（　　　　）");
    art->x = 340, art->y = 180;
    stage().addChild(art);
    stage().addChild(htmlField("<font size='24' color='#333333'>Tap to start</font>", 90, 430));

    // A star with an edge, a zigzag line, and a focused input field with its caret.
    auto star = std::make_shared<Shape>();
    ShapeCommand poly;
    poly.kind = ShapeCommand::Kind::Polygon;
    for (int k = 0; k < 10; ++k) {
        // Even points lie 55 px out and odd ones 22, a tenth of a turn apart, starting straight
        // up. For k = 0 the angle is -90 degrees, which puts the top point at (500, 565).
        double r = k % 2 ? 22 : 55, t = k * M_PI / 5 - M_PI / 2;
        poly.points.push_back({500 + r * std::cos(t), 620 + r * std::sin(t)});
    }
    poly.fill = 0xFFCC00, poly.strokeWidth = 3, poly.stroke = 0x996600;
    star->add(poly);
    ShapeCommand zigzag;
    zigzag.kind = ShapeCommand::Kind::Line;
    // An open line has no inside to fill; its stroke alone is drawn.
    zigzag.filled = false;
    zigzag.points = {{60, 860}, {140, 800}, {220, 860}, {300, 800}};
    zigzag.strokeWidth = 6, zigzag.stroke = 0x3344AA;
    star->add(zigzag);
    stage().addChild(star);
    auto input = std::make_shared<TextField>();
    input->isInput = true;
    input->background = true, input->backgroundColor = 0xFFFFFF;
    input->border = true, input->borderColor = 0x888888;
    input->boxWidth = 260, input->boxHeight = 40;
    input->defaultTextFormat.size = 28;
    input->x = 340, input->y = 860;
    input->setText("なまえ");
    stage().addChild(input);
    // Focus makes the field show its caret, which the last check of this test looks for.
    stage().setFocus(input.get());

    BitmapDataRef shot = frame("scene.png");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(near(shot->at(5, 5), {0xFF, 0xF4, 0xE0}));
    EXPECT_TRUE(near(shot->at(300, 300), {255, 255, 255})) << "inside the panel";
    EXPECT_TRUE(near(shot->at(40, 190), {0x55, 0x55, 0x55}, 10)) << "on the panel's edge";
    EXPECT_TRUE(near(shot->at(480, 450), {0xE0, 0x20, 0x20}));
    EXPECT_TRUE(near(shot->at(320, 720), {0x22, 0xAA, 0x22})) << "the picture's centre";
    // A point inside the unturned square's corner lies outside the turned one.
    EXPECT_TRUE(near(shot->at(320 + 37, 720 + 37), {0xFF, 0xF4, 0xE0}));
    // The blue band runs along the turned top edge: 30 px above the centre, turned by 30°.
    EXPECT_TRUE(near(shot->at(320 + 15, 720 - 26), {0x20, 0x40, 0xE0}, 12));
    // Both probes are in one column, 4 px inside the button's top (400) and bottom (496). Green
    // runs from 0xDD to 0x55, about 215 against 91 at these points, so a margin of 80 leaves room
    // for rounding.
    Rgb top = rgbOf(shot->at(180, 404)), bottom = rgbOf(shot->at(180, 492));
    EXPECT_GT(top.g, bottom.g + 80) << "the gradient runs from light at the top to dark below";

    // The caption: white letters with a dark edge around them, inside its box.
    Rect box = caption->getBounds(nullptr);
    // Glyph shapes are not compared pixel by pixel. Counting near-white and near-outline pixels in
    // the caption's box proves that both letters and edge were drawn, without tying the test to
    // exact antialiasing. The outline 0x330000 is (51, 0, 0), well under the dark limits.
    int white = 0, dark = 0;
    for (int y = int(box.y); y < int(box.bottom()); ++y) {
        for (int x = int(box.x); x < int(box.right()); ++x) {
            Rgb c = rgbOf(shot->at(x, y));
            if (c.r > 245 && c.g > 245 && c.b > 245) ++white;
            if (c.r < 90 && c.g < 40) ++dark;
        }
    }
    EXPECT_GT(white, 300);
    EXPECT_GT(dark, 300);
    // The art's ears and face are black strokes on the panel.
    Rect artBox = art->getBounds(nullptr);
    // A red channel under 60 is enough to tell black strokes from the panel's white.
    int black = 0;
    for (int y = int(artBox.y); y < int(artBox.bottom()); ++y)
        for (int x = int(artBox.x); x < int(artBox.right()); ++x)
            if (rgbOf(shot->at(x, y)).r < 60) ++black;
    EXPECT_GT(black, 150);

    EXPECT_TRUE(near(shot->at(500, 620), {0xFF, 0xCC, 0x00})) << "the star's middle";
    // The probe is 1 px below the tip at y = 565, where the point is narrow and the stroke blends
    // with its surroundings, hence the wide tolerance.
    EXPECT_TRUE(near(shot->at(500, 566), {0x99, 0x66, 0x00}, 40)) << "its top point's edge";
    EXPECT_TRUE(near(shot->at(140, 802), {0x33, 0x44, 0xAA}, 10)) << "on the zigzag";
    EXPECT_TRUE(near(shot->at(340 + 130, 860), {0x88, 0x88, 0x88})) << "the field's border";
    // The caret stands after the last letter: the field's x, plus where the first line's first
    // piece begins, plus that piece's width. The probe is 1 px further right and halfway down the
    // 40 px box.
    const double caretX =
        340 + input->layout().lines[0].pieces[0].x + input->layout().lines[0].pieces[0].width;
    EXPECT_TRUE(near(shot->at(int(caretX) + 1, 880), {0x33, 0x33, 0x33}, 10)) << "the caret";
}

TEST_F(Render, TextIsMeasuredWithTheFontSoBoundsAndHitsFollowTheLetters) {
    TextEngine& eng = *p->renderer().textEngine();
    // IPAPGothic is proportional: full-width forms are a full em, a space much less.
    EXPECT_DOUBLE_EQ(eng.measure("∧", 36, false), 36);
    EXPECT_DOUBLE_EQ(eng.measure("\u3000", 36, false), 36);
    // A space must be narrower than half an em, which would fail if a fixed-pitch face were loaded
    // in its place.
    EXPECT_LT(eng.measure(" ", 36, false), 18);
    EXPECT_DOUBLE_EQ(eng.lineHeight(36), 36);
    EXPECT_GT(eng.measure("30", 40, true), eng.measure("30", 40, false)) << "bold is wider";
    EXPECT_EQ(eng.measure("", 24, false), 0);

    auto t = htmlField("<font size='40'>残り30秒</font>", 100, 200);
    stage().addChild(t);
    // The field's width is checked against the engine measuring the same string at the same size,
    // so markup parsing and layout must add nothing of their own.
    const double textW = eng.measure("残り30秒", 40, false);
    EXPECT_NEAR(t->textWidth(), textW, 1);
    Rect b = t->getBounds(nullptr);
    EXPECT_NEAR(b.w, textW + 4, 1) << "the text plus the field's 2 px edges";
    // One 40 px line plus 2 px above and below.
    EXPECT_NEAR(b.h, 44, 1);
    // The field's right edge is at about 100 + textW + 4. The first probe is inside the last
    // letter's end, the second 4 px past the box.
    EXPECT_TRUE(t->hitTestPoint(100 + textW - 2, 220));
    EXPECT_FALSE(t->hitTestPoint(100 + textW + 8, 220));

    // Wrapping breaks where the measured text no longer fits.
    auto wrapped = std::make_shared<TextField>();
    wrapped->wordWrap = true;
    // That leaves 120 px for text. At a full 24 px each, the nine characters would need 216, too
    // much for one line and little enough for two.
    wrapped->boxWidth = 4 + 5 * 24;  // room for five full-width characters at 24 px
    wrapped->defaultTextFormat.size = 24;
    wrapped->setText("ぽむりんエネルギー");
    EXPECT_EQ(wrapped->numLines(), 2);
}

TEST_F(Render, ColourEffectsChangeTheWholeSubtree) {
    // Each row sets one effect on a plain red square's container and gives the colour expected in
    // the square's middle.
    struct Case {
        const char* name;
        void (*apply)(DisplayObject&);
        Rgb want;
    };
    // The expected values follow from pure red. Brightness 0.5 goes halfway to white and -0.5
    // halfway to black, while 2 is past full white and has to clamp. Grey is red's luma weight,
    // 0.299 x 255 = 76. The tint mixes half red with half blue.
    const Case cases[] = {
        {"none", [](DisplayObject&) {}, {255, 0, 0}},
        {"brighter", [](DisplayObject& o) { o.brightness = 0.5; }, {255, 128, 128}},
        {"darker", [](DisplayObject& o) { o.brightness = -0.5; }, {128, 0, 0}},
        {"white flash", [](DisplayObject& o) { o.brightness = 2; }, {255, 255, 255}},
        {"grey", [](DisplayObject& o) { o.saturation = 0; }, {76, 76, 76}},
        {"tinted",
         [](DisplayObject& o) { o.tintColor = 0x0000FF, o.tintAmount = 0.5; },
         {128, 0, 128}},
    };
    stage().addChild(rect(0, 0, 640, 960, 0x000000));
    std::vector<ContainerRef> holders;
    int i = 0;
    for (auto& c : cases) {
        // The effect sits on a container; the red square inside it takes it.
        auto holder = std::make_shared<DisplayContainer>();
        // The squares are 80 px wide at a pitch of 100, so neighbours never touch, and x + 40 with
        // y = 140 is the middle of each.
        holder->x = 20 + 100 * i++, holder->y = 100;
        holder->addChild(rect(0, 0, 80, 80, 0xFF0000));
        c.apply(*holder);
        stage().addChild(holder);
        holders.push_back(holder);
    }
    BitmapDataRef shot = frame("effects.png");
    ASSERT_TRUE(shot);
    for (std::size_t k = 0; k < holders.size(); ++k)
        EXPECT_TRUE(near(shot->at(int(holders[k]->x) + 40, 140), cases[k].want)) << cases[k].name;

    // Undoing an effect brings the colours back.
    holders[1]->brightness = 0;
    // A second frame is needed to see the change; it also shows that a coloured result kept from
    // the first one is not reused.
    shot = frame("effects-undone.png");
    EXPECT_TRUE(near(shot->at(int(holders[1]->x) + 40, 140), {255, 0, 0}));
}

TEST_F(Render, AGlowDrawsAroundTheContentAndAlphaMultipliesDown) {
    stage().addChild(rect(0, 0, 640, 960, 0x000000));
    auto holder = std::make_shared<DisplayContainer>();
    holder->x = 100, holder->y = 100;
    holder->addChild(rect(0, 0, 60, 60, 0xFFFFFF));
    holder->glow = outline(0x00FF00, 4);
    stage().addChild(holder);

    auto faded = std::make_shared<DisplayContainer>();
    // The container's 0.5 multiplies the square's own 0.5: 0.25 x 255 is about 64 on black.
    faded->alpha = 0.5;
    auto inner = rect(300, 100, 60, 60, 0xFFFFFF);
    inner->alpha = 0.5;
    faded->addChild(inner);
    stage().addChild(faded);

    // Effects nest: a tint on the outer container covers the inner glow too, and the turned
    // inner square keeps its glow around its turned edges.
    auto tinted = std::make_shared<DisplayContainer>();
    // The nested offsets add up, (100, 300) and (30, 30), so the turned square's centre is at
    // (130, 330) on the stage. Its rectangle runs from -30 to 30, so it turns about that centre.
    tinted->x = 100, tinted->y = 300;
    tinted->tintColor = 0x0000FF, tinted->tintAmount = 0.5;
    auto glowing = std::make_shared<DisplayContainer>();
    glowing->x = 30, glowing->y = 30, glowing->rotation = 45;
    glowing->addChild(rect(-30, -30, 60, 60, 0xFFFFFF));
    glowing->glow = outline(0x00FF00, 4);
    tinted->addChild(glowing);
    stage().addChild(tinted);

    BitmapDataRef shot = frame("glow.png");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(near(shot->at(130, 130), {255, 255, 255}));
    // The square begins at x = 100, so its 4 px edge takes columns 96 to 99. The probes at 98, 96
    // and 95 are in the edge, on its last column and just outside.
    EXPECT_TRUE(near(shot->at(98, 130), {0, 255, 0}, 10)) << "2 px left of the square: the edge";
    EXPECT_TRUE(near(shot->at(130, 162), {0, 255, 0}, 10)) << "2 px below";
    EXPECT_TRUE(near(shot->at(96, 130), {0, 255, 0}, 10)) << "a blur of 4 is a 4 px edge";
    EXPECT_TRUE(near(shot->at(95, 130), {0, 0, 0})) << "beyond the edge";
    EXPECT_TRUE(near(shot->at(330, 130), {64, 64, 64}, 3)) << "0.5 x 0.5 of white on black";

    // About 42.4 px: turned by 45 degrees, the 60 px square reaches half its diagonal upwards, to
    // y of about 287.6.
    const double corner = 30 * std::sqrt(2.0);  // the turned square's top corner above its centre
    // White mixed half with 0x0000FF gives (128, 128, 255), and the green glow treated the same
    // way gives (0, 128, 128).
    EXPECT_TRUE(near(shot->at(130, 330), {128, 128, 255})) << "white tinted half blue";
    EXPECT_TRUE(near(shot->at(130, int(330 - corner - 2)), {0, 128, 128}, 12))
        << "the glow above the top corner, tinted too";
    EXPECT_TRUE(near(shot->at(130 + 36, 330 - 36), {0, 0, 0}))
        << "the unturned square's corner stays clear";
}

TEST_F(Render, MasksClipAndHiddenOrMaskObjectsAreNotDrawn) {
    stage().addChild(rect(0, 0, 640, 960, 0x000000));
    auto list = std::make_shared<DisplayContainer>();
    list->addChild(rect(100, 100, 300, 100, 0x00FF00));
    // The mask covers x from 100 to 250 while the list's rectangle runs to 400. The probe at 300
    // is therefore inside the content and is black only if the mask clips it.
    auto window = rect(100, 100, 150, 100, 0xFF00FF);
    window->isMask = true;
    list->mask = window;
    stage().addChild(window);
    stage().addChild(list);
    auto hidden = rect(100, 300, 100, 100, 0xFFFFFF);
    hidden->visible = false;
    stage().addChild(hidden);

    BitmapDataRef shot = frame("mask.png");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(near(shot->at(200, 150), {0, 255, 0}));
    EXPECT_TRUE(near(shot->at(300, 150), {0, 0, 0})) << "outside the mask";
    EXPECT_TRUE(near(shot->at(150, 350), {0, 0, 0})) << "hidden";
}

// The field is never added to the stage and is invisible, so capture() has to draw the object it
// is given without regard to either.
TEST_F(Render, CaptureDrawsAHiddenOffStageFieldWithItsOutline) {
    auto t = htmlField("<font size='30' color='#FFFFFF'>HEAL!! ぽむりん</font>", 50, 60);
    t->glow = outline(0x000000, 2);
    t->visible = false;
    t->scaleX = t->scaleY = 2;  // captured at its own scale, without its place
    // These bounds are in the field's own units, before its scale, so the expected picture size is
    // twice them, rounded up to whole pixels.
    Rect own = t->contentBounds();

    BitmapDataRef px = p->renderer().capture(*t);
    ASSERT_TRUE(px);
    EXPECT_EQ(px->width, int(std::ceil(own.w * 2)));
    EXPECT_EQ(px->height, int(std::ceil(own.h * 2)));
    int white = 0, edge = 0;
    // Only fully opaque pixels are counted, which leaves the blended rims of the letters out of
    // both totals.
    for (auto v : px->pixels) {
        unsigned a = v >> 24;
        Rgb c = rgbOf(v);
        if (a == 255 && c.r > 245) ++white;
        if (a == 255 && c.r < 20) ++edge;
    }
    EXPECT_GT(white, 500);
    EXPECT_GT(edge, 500);
    EXPECT_EQ(px->at(0, 0) >> 24, 0u) << "clear where nothing is drawn";

    // With a margin the outline reaches past the text's box on the right.
    BitmapDataRef wide = p->renderer().captureSized(*t, px->width + 8, px->height + 8);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->width, px->width + 8);
    // Encoding and decoding in memory must return every pixel unchanged, alpha included.
    // Semi-transparent pixels make this strict, as premultiplying and dividing back would round
    // their colours.
    std::vector<unsigned char> png;
    EXPECT_TRUE(p->renderer().encodePng(*wide, png));
    BitmapDataRef back = p->renderer().decodePicture(png.data(), png.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels, wide->pixels) << "PNG keeps straight alpha exactly";
    std::FILE* f = std::fopen(artifact("capture.png").c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(png.data(), 1, png.size(), f);
    std::fclose(f);
}

TEST_F(Render, TextRastersAreMadeOnlyWhenTheTextChanges) {
    auto t = htmlField("<font size='28'>スコア 100</font>", 20, 20);
    stage().addChild(t);
    auto moving = rect(0, 0, 50, 50, 0x3366CC);
    stage().addChild(moving);
    // The first frame makes the rasters for both objects, so the counts are taken after it and not
    // before.
    p->step();
    const RenderStats before = p->renderer().stats();
    // Ten frames in which only positions change; neither counter may move.
    for (int i = 0; i < 10; ++i) {
        moving->x += 3;
        t->y += 1;
        p->step();
    }
    RenderStats after = p->renderer().stats();
    EXPECT_EQ(after.textRasters, before.textRasters) << "moving a field keeps its raster";
    EXPECT_EQ(after.shapeRasters, before.shapeRasters) << "moving a shape keeps its raster";
    t->setHtmlText("<font size='28'>スコア 200</font>");
    // Two frames but one new raster: the changed text is drawn again once, and the second frame
    // reuses the result.
    p->step();
    p->step();
    EXPECT_EQ(p->renderer().stats().textRasters, after.textRasters + 1);
}

TEST_F(Render, BrokenShapesAndObjectsDrawNothingWrongAndNeverCrash) {
    // Each broken command in a shape of its own, beside a good square, so that none of them
    // hides another (one huge point shrinks the whole shape's raster).
    std::vector<ShapeCommand> broken;
    // This command is reused, and a later one keeps whatever was set before unless it is reset
    // with {}. Check what carries over before reordering the steps.
    ShapeCommand c;
    c.kind = ShapeCommand::Kind::Polygon;
    // First a point that is not a number, then finite points far beyond what a pixel coordinate
    // can hold.
    c.points = {{10, 10}, {NAN, 50}, {60, 60}};
    broken.push_back(c);
    c.points = {{10, 10}, {1e300, 50}, {60, -1e300}};
    broken.push_back(c);
    c = {};
    c.kind = ShapeCommand::Kind::RoundRect;
    // A negative width, with a corner radius far larger than the box.
    c.x = 10, c.y = 10, c.w = -50, c.h = 40, c.radius = 1e9;
    broken.push_back(c);
    // Kind, position and height carry over from the command above. Now the width is valid, and the
    // negative radius and enormous stroke are the odd values.
    c.w = 50, c.radius = -5, c.strokeWidth = 1e6;
    broken.push_back(c);
    c = {};
    c.kind = ShapeCommand::Kind::Line;
    // A single point gives a line no segment to draw.
    c.points = {{5, 5}};
    c.strokeWidth = 4;
    broken.push_back(c);
    c.kind = ShapeCommand::Kind::Ellipse;
    // The point and the stroke width carry over from the line; the infinite width is what this
    // case tests.
    c.x = 0, c.y = 0, c.w = INFINITY, c.h = 10;
    broken.push_back(c);
    std::vector<std::shared_ptr<Shape>> shapes;
    for (auto& cmd : broken) {
        auto s = rect(0, 0, 8, 8, 0x00FF00);
        s->add(cmd);
        stage().addChild(s);
        shapes.push_back(s);
    }
    auto odd = rect(0, 0, 10, 10, 0xFF0000);
    odd->scaleX = NAN;
    stage().addChild(odd);
    auto empty = std::make_shared<Bitmap>(std::make_shared<BitmapData>(0, 0));
    stage().addChild(empty);
    auto gone = std::make_shared<BitmapData>(8, 8, 0xFF00FF00u);
    // The pixels are released before the bitmap is made, so the renderer meets a picture that has
    // already been disposed of.
    gone->dispose();
    stage().addChild(std::make_shared<Bitmap>(gone));
    // On top, a small square blown up far past the stage still covers it.
    auto huge = rect(0, 0, 10, 10, 0xFF0000);
    // It spans x from -2000 to 3000 and y from 0 to 5000. Being added last, it also shows that
    // drawing carried on past all the broken objects.
    huge->x = -2000, huge->scaleX = huge->scaleY = 500;
    stage().addChild(huge);
    BitmapDataRef shot = frame("broken.png");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(near(shot->at(600, 900), {255, 0, 0}));
    // Captured alone, each broken shape must still give a picture rather than null.
    for (auto& s : shapes) EXPECT_TRUE(p->renderer().capture(*s));
    // An empty object gives a picture of zero width, not null, so the result can be read without a
    // check.
    EXPECT_EQ(p->renderer().capture(*empty)->width, 0);
}

TEST(RenderFont, AMissingFontIsALoadErrorNamingTheFile) {
    try {
        TtfTextEngine engine("/nonexistent/font.ttf");
        // Reached only when the constructor doesn't throw. The error has to carry the path in
        // file() as well as a readable message.
        FAIL() << "no error";
    } catch (const LoadError& e) {
        EXPECT_EQ(e.file(), "/nonexistent/font.ttf");
        EXPECT_NE(std::string(e.what()).find("cannot open font"), std::string::npos);
    }
}

// ---------------------------------------------------------------- the host's events

class HostEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        Host::Config c;
        c.headless = true;
        c.fontPath = kFont;
        host = Host::create(c);
        // The window is found through its SDL id, so that a test can resize it as the system
        // would.
        window = SDL_GetWindowFromID(host->windowId());
        ASSERT_TRUE(window);
        stage = std::make_shared<Stage>();
        // SDL's queue is shared by the whole process. Emptying it drops events from creating the
        // window or from an earlier test, which would otherwise show up in the recorded lists.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        for (auto type : {events::MouseDown, events::MouseUp, events::MouseMove}) {
            // Events are recorded as text with rounded stage coordinates, so one comparison of
            // lists checks type, place, order and count together.
            stage->addEventListener(type, [this](Event& e) {
                seen.push_back(e.type + " " + std::to_string(int(std::lround(e.stageX))) + "," +
                               std::to_string(int(std::lround(e.stageY))));
            });
        }
        device.onActivate([this] { life.push_back("activate"); });
        device.onDeactivate([this] { life.push_back("deactivate"); });
        device.onBackKey([this] { life.push_back("back"); });
    }
    void TearDown() override {
        stage.reset();
        host.reset();
    }

    // SDL_Event is a union, so the type decides whether the motion or the button part is filled
    // in. SDL_PushEvent copies the event, and the host sees it at the next pump().
    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = host->windowId(), e.motion.x = x, e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.windowID = host->windowId(), e.button.x = x, e.button.y = y;
            e.button.button = SDL_BUTTON_LEFT, e.button.which = which;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        SDL_PushEvent(&e);
    }
    // SDL gives finger positions as fractions of the window, from 0 to 1, not in pixels. Leaving
    // the id at its default makes several calls belong to the same finger.
    void finger(Uint32 type, float x, float y, SDL_FingerID id = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.windowID = host->windowId();
        e.tfinger.fingerId = id;
        e.tfinger.x = x, e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    void key(SDL_Keycode k, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    }
    void windowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = host->windowId();
        e.window.event = id;
        SDL_PushEvent(&e);
    }
    // Hands the queued events to the stage and the device. The result turns false when the
    // application is to quit.
    bool pump() { return host->pumpEvents(*stage, device); }

    std::unique_ptr<Host> host;
    SDL_Window* window = nullptr;
    std::shared_ptr<Stage> stage;
    Device device;
    std::vector<std::string> seen, life;
};

TEST_F(HostEvents, PointerInputLandsInStageCoordinatesInALetterboxedWindow) {
    // A window half as wide as the stage: the stage is drawn at half size with bars above and
    // below (240 px each).
    SDL_SetWindowSize(window, 320, 960);
    // Handles the resize first, so that the clicks below are mapped with the new window size.
    pump();
    // The scale is 0.5 and the top bar 240 px, so (160, 480) becomes (160 x 2, (480 - 240) x 2) =
    // (320, 480). The release at y = 100 would give -280 and is held to 0.
    mouse(SDL_MOUSEBUTTONDOWN, 160, 480);
    mouse(SDL_MOUSEMOTION, 170, 490);
    mouse(SDL_MOUSEMOTION, 180, 500);
    mouse(SDL_MOUSEBUTTONUP, 200, 100);   // released over the top bar: held to the edge
    mouse(SDL_MOUSEBUTTONDOWN, 100, 50);  // pressed on the bar: nothing
    // A release whose press was ignored must be ignored as well, or the stage would see a mouseUp
    // without its mouseDown.
    mouse(SDL_MOUSEBUTTONUP, 100, 50);
    EXPECT_TRUE(pump());
    EXPECT_EQ(seen,
              (std::vector<std::string>{"mouseDown 320,480", "mouseMove 360,520", "mouseUp 400,0"}))
        << "moves in one pump are folded into the last";
}

TEST_F(HostEvents, TouchesDriveThePointerOnceAndOneFingerAtATime) {
    finger(SDL_FINGERDOWN, 0.5f, 0.25f);
    // SDL can report a touch a second time as a mouse event marked SDL_TOUCH_MOUSEID. Both copies
    // are queued here, and one press and one release must come out.
    mouse(SDL_MOUSEBUTTONDOWN, 320, 240, SDL_TOUCH_MOUSEID);  // SDL's copy of the touch
    finger(SDL_FINGERDOWN, 0.9f, 0.9f, 8);                    // a second finger
    finger(SDL_FINGERUP, 0.9f, 0.9f, 8);
    // The first finger's release is still followed after the second has come and gone: (0.25, 0.5)
    // of the 640 x 960 window is (160, 480).
    finger(SDL_FINGERUP, 0.25f, 0.5f);
    mouse(SDL_MOUSEBUTTONUP, 160, 480, SDL_TOUCH_MOUSEID);
    pump();
    EXPECT_EQ(seen, (std::vector<std::string>{"mouseDown 320,240", "mouseUp 160,480"}));
}

TEST_F(HostEvents, KeysAndWindowEventsReachTheDevice) {
    key(SDLK_ESCAPE);
    key(SDLK_ESCAPE, true);  // held down: one back key
    key(SDLK_AC_BACK);
    // Losing focus and being minimised are two window events but one deactivation, so the device
    // must not be told twice.
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(pump());
    EXPECT_EQ(life, (std::vector<std::string>{"back", "back", "deactivate", "activate"}));

    life.clear();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The queue held nothing but the quit event, so the deactivation recorded here is caused by
    // quitting itself.
    EXPECT_FALSE(pump());
    EXPECT_EQ(life, (std::vector<std::string>{"deactivate"})) << "deactivate (the save) first";
}

TEST_F(HostEvents, TypedTextGoesToTheFocusedInputFieldOnly) {
    auto field = std::make_shared<TextField>();
    field->isInput = true;
    field->boxWidth = 300;
    stage->addChild(field);
    // SDL holds the text in a fixed array inside the event. snprintf cuts it to that size and
    // always ends it with a null; the longest string used here is well within it.
    auto push = [](Uint32 type, const char* text) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_TEXTINPUT)
            std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
        else
            std::snprintf(e.edit.text, sizeof e.edit.text, "%s", text);
        SDL_PushEvent(&e);
    };
    push(SDL_TEXTINPUT, "x");
    pump();
    EXPECT_EQ(field->text(), "") << "no focus, no typing";
    EXPECT_FALSE(SDL_IsTextInputActive());

    stage->setFocus(field.get());
    // SDL's text input follows the focus at the next pump, not at setFocus() itself, so a pump has
    // to come between the two before the state is checked.
    pump();
    EXPECT_TRUE(SDL_IsTextInputActive());
    // A draft is not part of the field's text. Were it added, the result would begin with one
    // character too many.
    push(SDL_TEXTEDITING, "ぽ");  // the input method's draft
    push(SDL_TEXTINPUT, "ぽむ");
    push(SDL_TEXTINPUT, "りんA");
    // Backspace is handled in its place after the typed text and removes one whole character, the
    // final A.
    key(SDLK_BACKSPACE);
    pump();
    EXPECT_EQ(field->text(), "ぽむりん");

    stage->setFocus(nullptr);
    pump();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace

namespace {

TEST_F(Render, ShapesThatLookAlikeShareOneRaster) {
    // A list of cards: many shapes with the same drawing and scale, a few that differ.
    std::vector<std::shared_ptr<Shape>> cards;
    for (int i = 0; i < 20; ++i) {
        // Cards 0 to 17 are white and the last two orange. Position is not part of the drawing, so
        // two distinct rasters are expected.
        auto card = rect(0, 0, 120, 80, i < 18 ? 0xFFFFFF : 0xFF8800);
        // Four columns, 150 px apart, and rows of 100 px. The 120 x 80 cards never overlap, so a
        // probe in a card's middle reads that card alone.
        card->x = (i % 4) * 150;
        card->y = (i / 4) * 100;
        stage().addChild(card);
        cards.push_back(card);
    }
    // Taken before the first frame, so that the rasters made in it are counted.
    const RenderStats before = p->renderer().stats();
    p->step();
    EXPECT_EQ(p->renderer().stats().shapeRasters, before.shapeRasters + 2)
        << "one raster for the eighteen white cards, one for the two orange ones";
    // A changed drawing gets a raster of its own and leaves the others' alone.
    cards[0]->clear();
    cards[0]->beginFill(0x00FF00);
    cards[0]->drawRect(0, 0, 120, 80);
    p->step();
    EXPECT_EQ(p->renderer().stats().shapeRasters, before.shapeRasters + 3);
    // The counters alone would not show a shared raster being overwritten. The pixels do: the
    // middle of card 0 is now green, while card 1, which shared its raster, is still white.
    auto shot = p->renderer().capture(stage());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->at(60, 40) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(shot->at(150 + 60, 40) & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace
