// Text fields, outlined popups drawn as bitmaps, captions, the shake and the fixed-text
// finders, on the real game with the real renderer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "harness/booted_suite.h"
#include "platform/text_markup.h"

namespace {

using plat::DisplayRef;

// The clips the finder test builds. MC_TextArt nests a second clip, so a finder has to go down a
// level to reach a fixed text, and the first one it meets there is empty while the next holds
// characters. MC_TextPlain has a "text" item instead of a "static" one, which must not count as
// fixed.
const char* kClips = R"json({"classes": {
  "MC_TextArt": {"items": [
      {"name": "card", "shape": [{"roundRect": [0, 0, 80, 40, 8], "fill": "#FFFF00"}]},
      {"name": "inner", "clip": "MC_TextArtInner"}]},
  "MC_TextArtInner": {"items": [
      {"name": "empty", "static": "", "width": 80, "height": 30},
      {"name": "art", "static": "(^o^)/", "width": 80, "height": 30}]},
  "MC_TextPlain": {"items": [{"name": "label", "text": "not fixed", "width": 80, "height": 30}]}
}})json";

class Text : public test::BootedSuite<Text> {
  public:
    static const char* extraClips() { return kClips; }

  protected:
    // Counts pixels whose top byte, the alpha, is above zero, so the half-covered edges of
    // smoothed glyphs count as drawn too.
    static int opaquePixels(const plat::BitmapData& d) {
        return static_cast<int>(std::count_if(d.pixels.begin(), d.pixels.end(),
                                              [](std::uint32_t p) { return (p >> 24) > 0; }));
    }
};

TEST_F(Text, PopupRisesOnItsParentAsABitmapAndDisposesItself) {
    auto layer = box();
    g().addChild(layer);
    // Taken after the layer is on the stage, so the layer is part of the count and the test can
    // expect the same number back while the layer is still there.
    const long before = plat::DisplayObject::liveDisplayCount();
    // A rise of 250 pixels over 2.1 seconds with fading off. The checks below use these numbers:
    // half the time, 1050 ms, must give half the way, 125 pixels.
    plat::Value dispose = g().animeTxtY("<font size='40'>1234</font>", 300, 500, 0xFF0000, 2.1,
                                        -250, false, 2, layer);
    ASSERT_EQ(layer->numChildren(), 1u);
    auto bmp = std::dynamic_pointer_cast<plat::Bitmap>(layer->getChildAt(0));
    ASSERT_TRUE(bmp);
    const double fieldW = g()._com_txt->width();
    // The bitmap is 2 wider than the field, but x is still worked out from the field's width.
    // Centring by the bitmap's own width would land a pixel further left.
    EXPECT_DOUBLE_EQ(bmp->x, 300 - fieldW / 2) << "centred on x, not centred as a bitmap";
    EXPECT_EQ(bmp->y, 500);
    ASSERT_TRUE(bmp->bitmapData);
    // The width is rounded up to whole pixels. Taking off 1e-9 first keeps rounding noise from
    // adding a pixel: 102.0000000001 gives 102, not 103.
    EXPECT_EQ(bmp->bitmapData->width, static_cast<int>(std::ceil(fieldW + 2 - 1e-9)));
    EXPECT_GT(opaquePixels(*bmp->bitmapData), 50) << "the text and its outline are drawn";
    const auto& px = bmp->bitmapData->pixels;
    // Looks for one fully opaque pixel that is clearly red. The limits of 200 and 60 leave room
    // for blending where the outline meets the glyphs.
    EXPECT_TRUE(std::any_of(px.begin(), px.end(), [](std::uint32_t p) {
        return (p >> 24) == 0xFF && ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 60 &&
               (p & 0xFF) < 60;
    })) << "a red outline";
    EXPECT_FALSE(g()._com_txt->visible) << "the shared field stays hidden";
    EXPECT_EQ(g()._com_txt->parent(), nullptr);

    h().advance(1050);
    // At 250 / 2.1, about 119 pixels a second, the tolerance of 6 pixels is worth some 50 ms of
    // frame timing. An eased movement that is off by more than that at half time fails here.
    EXPECT_NEAR(bmp->y, 500 - 125, 6) << "constant speed";
    EXPECT_EQ(bmp->alpha, 1) << "no fading without isAlpha";
    // 1050 + 1200 = 2250 ms, just past the 2100 ms of the rise.
    h().advance(1200);
    EXPECT_EQ(layer->numChildren(), 0u) << "gone when its rise ends";
    EXPECT_TRUE(bmp->bitmapData->disposed);
    dispose();  // later calls do nothing
    // The test's own pointer would keep the bitmap alive, so it has to go before counting. The
    // dispose value is still held here, so the count also shows that it keeps no display object
    // alive.
    bmp.reset();
    EXPECT_EQ(plat::DisplayObject::liveDisplayCount(), before);
    layer->removeFromParent();
}

TEST_F(Text, EarlyDisposeRemovesAtOnceAndTheEndDoesNothingMore) {
    auto layer = box();
    // Two popups at the same place and time, both drawn from the one shared field. If a bitmap
    // were still tied to that field, the second text would show in both, and the widths compared
    // below would be equal.
    plat::Value first = g().animeTxtY("first", 100, 100, 0x222222, 1.6, -180, true, 2, layer);
    plat::Value second =
        g().animeTxtY("second popup", 100, 100, 0x222222, 1.6, -180, true, 2, layer);
    ASSERT_EQ(layer->numChildren(), 2u);
    auto a = std::dynamic_pointer_cast<plat::Bitmap>(layer->getChildAt(0));
    auto b = std::dynamic_pointer_cast<plat::Bitmap>(layer->getChildAt(1));
    EXPECT_LT(a->bitmapData->width, b->bitmapData->width) << "each shows its own text";

    // No frame runs between this call and the check, so the removal has to happen inside the call
    // and not at the next tick.
    first();
    EXPECT_EQ(layer->numChildren(), 1u);
    EXPECT_EQ(layer->getChildAt(0), b);
    first();
    // 800 ms is half of the 1.6 seconds. Fading is on for these popups, yet at this point it must
    // not have begun.
    h().advance(800);
    EXPECT_GE(b->alpha, 1) << "opaque for most of the rise";
    // This passes 1600 ms for both popups. The end of the first one's rise comes after its bitmap
    // was disposed of by hand and must leave the layer alone.
    h().advance(1000);
    EXPECT_EQ(layer->numChildren(), 0u);
    second();
}

TEST_F(Text, BitmapCopyGeometry) {
    struct Case {
        bool withParent, withP0, isCenter, isRemoveOrg;
        double x, y;
        // A 100 by 40 rectangle becomes a 102 by 42 bitmap. Centred, it moves back by half of
        // that: from (0, 0) to (-51, -21) and from (10, 20) to (-41, -1). Not centred, it lands on
        // the object's own position, (5, 6).
        double bx, by;  // where the bitmap lands
    } cases[] = {
        {false, false, true, false, 0, 0, -51, -21},
        {true, false, false, false, 5, 6, 5, 6},
        {true, true, true, true, 10, 20, -41, -1},
    };
    for (const auto& c : cases) {
        auto parent = box();
        auto p0 = box();
        // Made without a parent, so that the row alone decides whether the object has one when it
        // is copied.
        auto obj = g().Rect(nullptr, 0, 0, 100, 40, 1, 0x3366FF);
        obj->x = c.x, obj->y = c.y;
        obj->visible = false;  // hidden objects are drawn all the same
        if (c.withParent) parent->addChild(obj);
        auto copy =
            g().convertToBmp(obj, c.withP0 ? DisplayRef(p0) : nullptr, c.isCenter, c.isRemoveOrg);
        ASSERT_TRUE(copy->bmp);
        EXPECT_EQ(copy->bmp->bitmapData->width, 102);
        EXPECT_EQ(copy->bmp->bitmapData->height, 42);
        EXPECT_EQ(copy->bmp->x, c.bx);
        EXPECT_EQ(copy->bmp->y, c.by);
        EXPECT_FALSE(obj->visible);
        EXPECT_EQ(copy->bmp->bitmapData->at(50, 20), 0xFF3366FFu);
        EXPECT_EQ(copy->bmp->bitmapData->at(101, 41) >> 24, 0u) << "the margin stays clear";
        // The container passed in wins over the object's own parent. With neither, the bitmap is
        // returned without a parent.
        plat::DisplayObject* expectedParent = c.withP0       ? p0.get()
                                              : c.withParent ? parent.get()
                                                             : nullptr;
        EXPECT_EQ(copy->bmp->parent(), expectedParent);
        // The object ends up without a parent in exactly two cases: it never had one, or the copy
        // was told to remove the original.
        EXPECT_EQ(obj->parent() == nullptr, !c.withParent || c.isRemoveOrg);
        // The result offers the bitmap both as a C++ member and as a script property, and the two
        // must name the same object.
        EXPECT_EQ(copy->get("bmp").as<plat::Bitmap>(), copy->bmp);
        copy->get("dispose")();
        EXPECT_FALSE(copy->bmp) << "dispose forgets the bitmap";
    }
}

TEST_F(Text, OutlinedCaptionReplacesItsTextClip) {
    auto parent = box();
    auto bmp = g().addBitmapTxt(parent, "<font size='30' color='#FFFFFF'>Lv.5</font>", 200, 100);
    ASSERT_TRUE(bmp);
    ASSERT_EQ(parent->numChildren(), 1u) << "only the bitmap stays";
    EXPECT_EQ(parent->getChildAt(0), bmp);
    // The bitmap's size is in whole pixels, so its centre can miss the asked point by a fraction.
    // The tolerance of 1.01 allows for that.
    EXPECT_NEAR(bmp->x + bmp->width() / 2, 200, 1.01);
    EXPECT_NEAR(bmp->y + bmp->height() / 2, 100, 1.01);
    EXPECT_GT(opaquePixels(*bmp->bitmapData), 50);

    auto clip = g().addTxt(parent, "No.12", 50, 60);
    auto field = std::dynamic_pointer_cast<plat::TextField>(clip->getChildByName("_txt"));
    ASSERT_TRUE(field);
    // The field is moved back by half its size inside the clip, which puts the clip's origin at
    // the middle of the text. The clip itself can then sit exactly on the asked point, as the
    // check of x shows.
    EXPECT_DOUBLE_EQ(field->x, -field->width() / 2);
    EXPECT_DOUBLE_EQ(field->y, -field->height() / 2);
    EXPECT_FALSE(clip->mouseEnabled);
    EXPECT_EQ(clip->x, 50);
}

TEST_F(Text, ShakeSwingsAroundHomeAndSettlesThere) {
    struct Case {
        std::string mode;
        bool movesX, movesY;
    } cases[] = {{"W", true, false}, {"H", false, true}, {"WH", true, true}, {"Z", false, false}};
    for (const auto& c : cases) {
        auto clip = box();
        clip->x = 100, clip->y = 200;
        // Remembers (100, 200) as the home. The move to (140, 260) after it tells the two
        // positions apart: a shaken axis must end at the remembered value, and an axis the mode
        // leaves out must stay where the move put it.
        g().InitMat(clip);
        clip->x = 140, clip->y = 260;  // moved since; the home is where it was remembered
        g().Shake(clip, 30, 0.7, c.mode, 2);
        double minX = clip->x, maxX = clip->x, minY = clip->y, maxY = clip->y;
        for (int i = 0; i < 50; ++i) {
            h().frames(1);
            // Sampled on every frame, because the swing has died down by the end and the last
            // position alone would not show it.
            minX = std::min(minX, clip->x), maxX = std::max(maxX, clip->x);
            minY = std::min(minY, clip->y), maxY = std::max(maxY, clip->y);
        }
        if (c.movesX) {
            EXPECT_EQ(clip->x, 100) << c.mode;
            // Going from 140 to 100 would not be a swing. A value below 100 shows that the clip
            // went past its home and came back.
            EXPECT_LT(minX, 100) << c.mode;
        } else {
            EXPECT_EQ(clip->x, 140) << c.mode;
        }
        if (c.movesY) {
            EXPECT_EQ(clip->y, 200) << c.mode;
            EXPECT_LT(minY, 200) << c.mode;
        } else {
            EXPECT_EQ(clip->y, 260) << c.mode;
        }
    }
}

TEST_F(Text, CentringKeepsTheTextWhenNoneIsGiven) {
    auto field = std::make_shared<plat::TextField>();
    field->setHtmlText("<font size='30'>GO</font>");
    // An empty text leaves the field's text alone and places it again. The second round starts
    // from a centred field, so an offset that added up from call to call would be seen here.
    for (const std::string& html : {std::string(), std::string("")}) {
        g().CenteringTxt(field, html);
        EXPECT_EQ(field->text(), "GO");
        EXPECT_DOUBLE_EQ(field->y, -field->height() / 2);
    }
    // A new text has to be set before the height is read: with the height of the one-line "GO" the
    // two lines would sit too low.
    g().CenteringTxt(field, "<font size='20'>two\nlines</font>");
    EXPECT_EQ(field->numLines(), 2);
    EXPECT_DOUBLE_EQ(field->y, -field->height() / 2);
}

TEST_F(Text, FixedTextFindersAndTheClipboard) {
    auto& lib = h().platform().library();
    auto& device = h().platform().device();
    // A marker in the clipboard, so that a copy which should not happen shows as a change.
    device.setClipboard("before");

    // With no fixed text to find, the copying finder returns null and leaves the clipboard as it
    // was, instead of emptying it.
    EXPECT_EQ(g().copyStaticTxt(lib.createClip("MC_TextPlain")), plat::Value(plat::Null{}));
    EXPECT_EQ(g().getStaticTxt(lib.createClip("MC_TextPlain")), nullptr)
        << "a text field the game fills is no fixed text";
    EXPECT_EQ(device.clipboard(), "before");

    auto art = lib.createClip("MC_TextArt");
    auto first = g().getStaticTxt(art);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "empty") << "the first fixed text, at any depth";
    // The two finders differ on an empty text: getStaticTxt stops at it, copyStaticTxt goes on to
    // the next that has characters. The false turns the copying off and leaves the returned text
    // the same.
    EXPECT_EQ(g().copyStaticTxt(art, false).toText(), "(^o^)/") << "the first that holds text";
    EXPECT_EQ(device.clipboard(), "before");
    g().copyStaticTxt(art);
    EXPECT_EQ(device.clipboard(), "(^o^)/");
}

TEST_F(Text, CounterWaitsThenRisesToExactlyTheGoal) {
    std::vector<double> seen;
    g().animeCountTxt(0, 100, plat::Value::fn([&](plat::Args a) { seen.push_back(a[0].number()); }),
                      0.2);
    h().advance(190);
    // The last argument is a wait in seconds: at 190 ms, just short of 0.2, the callback must not
    // have been called even with the start value.
    EXPECT_TRUE(seen.empty());
    h().advance(800);
    ASSERT_GT(seen.size(), 10u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // The first call comes after the first step, so it is already above 0 and still short of 100.
    EXPECT_GT(seen.front(), 0);
    EXPECT_LT(seen.front(), 100);
    // Compared exactly: a last step that stopped at 99.9 or overshot would leave a wrong total on
    // the screen.
    EXPECT_EQ(seen.back(), 100);
    // The callback writes to a local vector, so the counter has to be finished before the test
    // ends. Another 500 ms without a call shows that it is.
    const std::size_t count = seen.size();
    h().advance(500);
    EXPECT_EQ(seen.size(), count);
}

TEST_F(Text, OutsideTextShowsAsItsCharacters) {
    // Holds a whole tag, an entity and a tag left open. The ampersand has to be escaped as well as
    // the brackets, or "&amp;" would come out as a bare "&".
    const std::string name = "<font size='200'>Bob</font>&amp;<b>";
    auto field = std::make_shared<plat::TextField>();
    field->setHtmlText("<font size='24'>" + GameMain::escapeHtml(name) + "</font>");
    EXPECT_EQ(field->text(), name);
    ASSERT_EQ(field->paragraphs().size(), 1u);
    // A tag inside the name that was obeyed would show up as a run of size 200.
    for (const auto& run : field->paragraphs()[0].runs) EXPECT_EQ(run.size, 24);
}

TEST_F(Text, FieldsSizeThemselvesAlignTheirLinesAndWrap) {
    // Auto-size from the centre: the box fits the widest line and keeps its centre; lines of
    // a centred paragraph centre on one another.
    auto field = std::make_shared<plat::TextField>();
    // The box starts from 0 to 400, so its centre is 200. Shrinking to the text must move x to the
    // right to keep that centre.
    field->boxWidth = 400;
    field->x = 0;
    field->defaultTextFormat.align = plat::TextAlign::Center;
    field->setAutoSize(plat::AutoSize::Center);
    field->setHtmlText("<font size='30'>a much longer line\nshort</font>");
    // The 4 is the margin between text and box, 2 pixels on each side.
    EXPECT_NEAR(field->width(), field->textWidth() + 4, 1e-9);
    EXPECT_NEAR(field->x + field->width() / 2, 200, 1e-6) << "grows from its centre";
    const auto& lines = field->layout().lines;
    ASSERT_EQ(lines.size(), 2u);
    const double mid0 = lines[0].pieces.front().x + lines[0].width / 2;
    const double mid1 = lines[1].pieces.front().x + lines[1].width / 2;
    EXPECT_NEAR(mid0, mid1, 1e-6);
    EXPECT_NEAR(field->height(), 2 * 30 + 4, 4);

    // Word wrap keeps the width and grows downwards.
    auto wrap = std::make_shared<plat::TextField>();
    wrap->boxWidth = 200;
    wrap->wordWrap = true;
    wrap->setAutoSize(plat::AutoSize::Center);
    wrap->setHtmlText("<font size='24'>one two three four five six seven eight</font>");
    EXPECT_EQ(wrap->width(), 200);
    EXPECT_GT(wrap->numLines(), 1);
    // The box of 200 less the margin of 4 leaves 196 for a line.
    for (const auto& line : wrap->layout().lines) EXPECT_LE(line.width, 196 + 1e-9);
    // This text has no spaces, so a wrap that breaks at spaces alone would leave it on one line.
    wrap->setHtmlText("<font size='24'>日本語の長い文章はどこでも折り返せます</font>");
    EXPECT_GT(wrap->numLines(), 1);
}

// Japanese lines break between words where they can: kanji stay with the kana that end their
// word, katakana words and compounds stay whole, and no line starts with a closing mark.
TEST_F(Text, JapaneseLinesKeepWordsWhole) {
    struct Case {
        const char* text;
        int chars;  // the box's width in characters
        std::vector<std::string> lines;
    };
    // In the first row four characters would fit, but the fourth would split the two-kanji word,
    // so the line ends after three. In the third row the comma may not start a line, so the
    // character before it moves down with it: three characters, then three.
    const Case cases[] = {
        {"目指せ図鑑", 4, {"目指せ", "図鑑"}},
        {"ぼくのキャラクター", 8, {"ぼくの", "キャラクター"}},
        {"あいうえ、お", 4, {"あいう", "え、お"}},
        {"倒してね！目指せ", 6, {"倒してね！", "目指せ"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto f = std::make_shared<plat::TextField>();
        f->wordWrap = true;
        // Room for the first `chars` characters (each of three bytes here) and no more.
        const std::string first = std::string(c.text).substr(0, 3 * c.chars);
        // The measured text plus the margin of 4. The extra 0.5 absorbs rounding and is far too
        // little for one more character at size 20.
        f->boxWidth = plat::textEngine().measure(first, 20, false) + 4 + 0.5;
        f->setHtmlText(std::string("<font size='20'>") + c.text + "</font>");
        std::vector<std::string> got;
        for (const auto& line : f->layout().lines) {
            std::string t;
            // A line may be laid out in several pieces, so they are joined before comparing.
            for (const auto& p : line.pieces) t += p.text;
            got.push_back(t);
        }
        EXPECT_EQ(got, c.lines);
    }
}

TEST_F(Text, InputFieldTakesTypingAndStaysReadableAfterRemoval) {
    auto d = g().showDialogInput("name?", plat::Null{}, plat::Null{});
    ASSERT_TRUE(d);
    // The dialog has to finish opening before the field's place on the stage is measured, or the
    // tap would miss.
    h().advance(300);
    auto input = std::dynamic_pointer_cast<plat::TextField>(d->findByPath("Body.input_txt"));
    ASSERT_TRUE(input);
    EXPECT_TRUE(input->isInput);
    plat::Rect b = input->getBounds(nullptr);
    h().tap(b.x + b.w / 2, b.y + b.h / 2);
    EXPECT_EQ(h().stage().focus(), input.get());
    h().stage().textInput("ぽむ");
    // Typed text is taken as characters, not as markup, so the backspace takes away just the ">"
    // and leaves "<b" behind.
    h().stage().textInput("<b>");
    h().stage().backspace();
    EXPECT_EQ(input->text(), "ぽむ<b");
    plat::Rect c = d->findByPath("Body.BtnCancel")->getBounds(nullptr);
    h().tap(c.x + c.w / 2, c.y + c.h / 2);
    h().advance(200);
    EXPECT_EQ(d->parent(), nullptr);
    EXPECT_EQ(h().stage().focus(), nullptr) << "keys no longer go to the closed dialog";
    EXPECT_EQ(input->text(), "ぽむ<b") << "readable after the dialog is gone";
}

// Server texts reach the fields' markup, so every text reads as a browser reads it within the
// subset: numeric references decode, a "<" that opens no tag is text, and what follows an
// unclosed "<" still has its entities decoded. Each paragraph shows as text with [colour] runs.
TEST(TextMarkup, AnyTextReadsAsABrowserReadsIt) {
    plat::TextFormat base;
    base.color = 0x333333;
    // Joins paragraphs with "|" and puts the colour, in decimal, before a run that differs from
    // the base. 0xFF0000 therefore reads as [16711680].
    auto show = [&](const std::string& html) {
        std::string out;
        for (const auto& p : plat::parseTextMarkup(html, base)) {
            if (!out.empty()) out += "|";
            for (const auto& r : p.runs) {
                if (r.color != base.color) out += "[" + std::to_string(r.color) + "]";
                out += r.text;
            }
        }
        return out;
    };
    // A reference without its semicolon still decodes. Zero, a surrogate, a number above 0x10FFFF
    // and one too large to hold become U+FFFD. Decoding happens once: "&amp;#60;" gives "&#60;",
    // not "<".
    const std::pair<const char*, const char*> cases[] = {
        {"&#12354;&#x3042;&#X3044;&#60;b&#62;", "ああい<b>"},
        {"&#65&#66;", "AB"},
        {"&#0;&#xD800;&#x110000;&#99999999999;", "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"&#; &#x; &amp;#60;", "&#; &#x; &#60;"},
        {"1 < 2 <font color=\"#ff0000\">red</font>", "1 < 2 [16711680]red"},
        {"5 </ 6 <3 <b>x</b>", "5 </ 6 <3 x"},
        {"a <b &amp; c", "a <b & c"},
        {"tail < &#x3042; &lt;", "tail < あ <"},
        {"<unknown>hid</unknown>den<!-- note -->", "hidden"},
        {"one<br>two", "one|two"},
    };
    for (const auto& [html, want] : cases) EXPECT_EQ(show(html), want) << html;
}

TEST_F(Text, AnInputFieldsLimitHoldsForAnyPastedBytes) {
    struct Case {
        const char* name;
        std::string pasted;
        bool multiline;
        std::string kept;
    };
    // With a limit of 4, the cut-short sequence becomes one U+FFFD and leaves room for "xyz".
    // Three stray bytes become three, leaving room for one "z". A character outside the basic
    // plane counts as two, so two of them fill the field.
    const Case cases[] = {
        // A lead byte with a carriage return where its next byte should be: counted as one
        // character before, it let four more bytes past the limit.
        {"lead byte before a CR", "ab\xF0\r\x41\x42\x43\x44", false, "ab\uFFFDA"},
        {"cut-short sequence", "\xE3\x81xyz", false, "\uFFFDxyz"},
        {"stray bytes", "\xFF\xFE\x80zz", false, "\uFFFD\uFFFD\uFFFDz"},
        {"line breaks in one line", "a\r\nb\nc\nd\ne", false, "abcd"},
        {"line breaks kept in several", "a\r\nb\nc", true, "a\nb\nc"},
        {"kana", "ぽむぽむぽむ", false, "ぽむぽむ"},
        {"two units a character", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", false,
         "\xF0\x9F\x98\x80\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto field = std::make_shared<plat::TextField>();
        field->isInput = true;
        field->multiline = c.multiline;
        // The row that keeps its line breaks needs five units, "a", "b", "c" and two breaks, since
        // a CR LF pair counts as one break.
        field->maxChars = 4 + (c.multiline ? 1 : 0);
        field->insertText(c.pasted);
        EXPECT_EQ(field->text(), c.kept);
        // The limit counts UTF-16 units, not bytes: four kana are twelve bytes and still fit.
        EXPECT_LE(plat::utf16Length(field->text()), static_cast<std::size_t>(field->maxChars));
    }
}

}  // namespace
