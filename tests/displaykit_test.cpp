// The display kit every screen builds with, and the input hooks, on the real game object.

#include <gtest/gtest.h>

#include <cmath>

#include "harness/booted_suite.h"

namespace {

using plat::DisplayRef;

// The raw string needs the json delimiter because the faces in it contain a closing bracket
// followed by a quote, which would end a plain raw string early.
const char* kClips = R"json({"classes": {
  "MC_KitThree": {"frames": 3, "items": [
      {"name": "bg", "shape": [{"rect": [0, 0, 100, 50], "fill": "#FFFFFF"}]}]},
  "MC_KitOne": {"items": [{"name": "dot", "shape": [{"circle": [5, 5, 5], "fill": "#FF0000"}]}]},
  "MC_KitArt": {"items": [
      {"name": "art", "static": "(^_^)", "width": 80, "height": 30},
      {"name": "card", "shape": [{"roundRect": [0, 0, 80, 40, 8], "fill": "#FFFF00"}]}]},
  "MC_KitOnlyArt": {"items": [{"name": "art", "static": "(o_o)", "width": 80, "height": 30}]}
}})json";

// The class passes itself to its base as the template argument, which lets the base reach the
// static extraClips() without a virtual call. The clip() helper creates from the running game's
// own library, so the classes above must have been loaded there.
class DisplayKit : public test::BootedSuite<DisplayKit> {
  public:
    static const char* extraClips() { return kClips; }

  protected:
    plat::ClipRef clip(const char* name) { return h().platform().library().createClip(name); }
};

TEST_F(DisplayKit, AddPutsTheChildOnTopAndSetsOnlyWhatIsGiven) {
    auto parent = box();
    auto below = box();
    parent->addChild(below);
    auto kid = clip("MC_KitThree");
    // None of these values is a default, so AD would show up here if it wrote a position, scale or
    // frame that the caller left out.
    kid->x = 7, kid->y = 8, kid->scaleX = 2, kid->scaleY = 3;
    kid->gotoAndStop(2);

    EXPECT_EQ(g().AD(parent, kid), kid);
    EXPECT_EQ(parent->getChildAt(1), kid);
    EXPECT_EQ(kid->x, 7);
    EXPECT_EQ(kid->y, 8);
    EXPECT_EQ(kid->scaleX, 2);
    EXPECT_EQ(kid->scaleY, 3);
    EXPECT_EQ(kid->currentFrame(), 2);

    // Taken from its former parent; 0 is a scale like any other.
    auto other = box();
    // NAN stands for "leave as it is", so y stays 8 while x becomes 10. One scale argument sets
    // both axes, here to 0, and the frame argument moves the clip to 3 and stops it.
    g().AD(other, kid, 10, NAN, 0, 3);
    EXPECT_EQ(kid->parent(), other.get());
    // Only the box called below is left, so adding to a new parent also removes the child from the
    // old one.
    EXPECT_EQ(parent->numChildren(), 1u);
    EXPECT_EQ(kid->x, 10);
    EXPECT_EQ(kid->y, 8);
    EXPECT_EQ(kid->scaleX, 0);
    EXPECT_EQ(kid->scaleY, 0);
    EXPECT_EQ(kid->currentFrame(), 3);
    EXPECT_FALSE(kid->isPlaying());
}

TEST_F(DisplayKit, FrontRemoveAndScaleLeaveOrphansAndMissingObjectsAlone) {
    auto parent = box();
    auto a = box(), b = box();
    parent->addChild(a);
    parent->addChild(b);
    a->visible = false;

    // The object moves from index 0 to the top, index 1. The flag can only show an object; leaving
    // it out doesn't hide one.
    g().HD(a);
    EXPECT_EQ(parent->getChildAt(1), a);
    EXPECT_FALSE(a->visible) << "show false moves it to the front and leaves it hidden";
    g().HD(b, true);
    EXPECT_EQ(parent->getChildAt(1), b);

    auto orphan = box();
    orphan->visible = false;
    g().HD(orphan, true);
    EXPECT_FALSE(orphan->visible) << "without a parent nothing changes";

    // Null and an object without a parent are both accepted, so callers may remove without
    // checking first.
    g().RM(nullptr);
    g().RM(orphan);
    g().RM(a);
    EXPECT_EQ(a->parent(), nullptr);

    // Without a scale argument SC collapses the object to 0 on both axes.
    g().SC(b);
    EXPECT_EQ(b->scaleX, 0);
    EXPECT_EQ(b->scaleY, 0);
    g().XY(b, 3, 4, 0.5);
    EXPECT_EQ(b->x, 3);
    EXPECT_EQ(b->scaleY, 0.5);
}

TEST_F(DisplayKit, TouchSwitchesGoOffAndAllComeBackOn) {
    auto c = box();
    c->mouseChildren = false;  // off before, on after BtnOn all the same
    g().BtnOff(c);
    EXPECT_FALSE(c->mouseEnabled);
    EXPECT_FALSE(c->mouseChildren);
    EXPECT_FALSE(c->get("buttonMode").toBool());
    EXPECT_FALSE(c->get("useHandCursor").toBool());
    // All four switches are set to on; nothing from before BtnOff is restored. An object that
    // should keep its children untouchable has to be switched again afterwards.
    g().BtnOn(c);
    EXPECT_TRUE(c->mouseEnabled);
    EXPECT_TRUE(c->mouseChildren);
    EXPECT_TRUE(c->get("buttonMode").toBool());
    EXPECT_TRUE(c->get("useHandCursor").toBool());
}

TEST_F(DisplayKit, RememberedGeometryIsPutBack) {
    auto parent = box();
    auto c = clip("MC_KitThree");
    parent->addChild(c);
    c->x = 10, c->y = 20, c->scaleX = 2, c->scaleY = 0.5, c->rotation = 0, c->alpha = 0.8;

    g().ResetMat(c);  // never remembered: nothing happens
    EXPECT_EQ(c->x, 10);

    // The remembered size is the scaled one: 100 * 2 = 200 wide and 50 * 0.5 = 25 high. The two
    // scales are kept apart, in "ds" for x and "sy" for y.
    g().InitMat2(c);  // first call remembers
    EXPECT_TRUE(c->get("isInitMat").toBool());
    EXPECT_EQ(c->get("dw").toNumber(), 200);
    EXPECT_EQ(c->get("dh").toNumber(), 25);
    EXPECT_EQ(c->get("ds").toNumber(), 2);
    EXPECT_EQ(c->get("sy").toNumber(), 0.5);

    c->x = 99, c->y = -5, c->scaleX = c->scaleY = 1, c->rotation = 45, c->alpha = 0;
    // Whether the geometry is already remembered decides what the call does. The first call must
    // therefore come while the object is in its resting place, and any later one undoes moves made
    // since.
    g().InitMat2(c);  // second call puts it back
    EXPECT_EQ(c->x, 10);
    EXPECT_EQ(c->y, 20);
    EXPECT_EQ(c->scaleX, 2);
    EXPECT_EQ(c->scaleY, 0.5);
    EXPECT_EQ(c->rotation, 0);
    EXPECT_DOUBLE_EQ(c->alpha, 0.8);

    g().InitMat(nullptr);  // ignored
    auto off = box();
    g().BtnOff(off);
    g().InitMat(off, true);
    EXPECT_TRUE(off->mouseEnabled) << "the flag switches touch input on first";
}

TEST_F(DisplayKit, ChildWalkVisitsDepthFirstOrOnlyDirectChildren) {
    // root: a(a1(a11), a2), b
    auto root = box();
    auto a = box(), a1 = box(), a11 = box(), a2 = box(), b = box();
    a->name = "a", a1->name = "a1", a11->name = "a11", a2->name = "a2", b->name = "b";
    a1->addChild(a11);
    a->addChild(a1);
    a->addChild(a2);
    root->addChild(a);
    root->addChild(b);

    // A count of -1 goes down through all levels, each parent before its children; 0 stops at the
    // direct children. The callback adds a space after each name, hence the one at the end of the
    // expected text.
    struct Case {
        int count;
        std::string order;
    } cases[] = {{-1, "a a1 a11 a2 b "}, {0, "a b "}};
    for (const auto& c : cases) {
        std::string seen;
        g().exeChild(
            *root, [&](plat::DisplayObject& o) { seen += o.name + " "; }, c.count);
        EXPECT_EQ(seen, c.order) << "count " << c.count;
    }
}

TEST_F(DisplayKit, BackgroundIsTheFirstChildThatIsNotFixedText) {
    auto art = clip("MC_KitArt");
    // The fixed text comes first in the clip and is passed over, so the card is chosen. The result
    // is also stored on the clip as "Bg", where later code can read it.
    DisplayRef bg = g().getBg(art);
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->name, "card");
    EXPECT_EQ(art->get("Bg").as<plat::DisplayObject>(), bg);
    // With nothing but fixed text there is no background, and callers get null.
    EXPECT_EQ(g().getBg(clip("MC_KitOnlyArt")), nullptr);
}

TEST_F(DisplayKit, RootPositionAddsAtMostTenAncestors) {
    // Twelve levels above the object, each 1 px to the right; the object itself at 100.
    std::shared_ptr<plat::MovieClip> top = box();
    top->x = 1;
    auto at = top;
    for (int i = 0; i < 11; ++i) {
        auto next = box();
        next->x = 1;
        next->y = 2;
        at->addChild(next);
        at = next;
    }
    auto leaf = box();
    leaf->x = 100;
    leaf->y = 100;
    at->addChild(leaf);
    // The ten nearest ancestors add 1 each, 100 + 10 = 110; all twelve would give 112. For y they
    // add 2 each, 100 + 20 = 120.
    EXPECT_EQ(g().getRootX(leaf), 110);
    EXPECT_EQ(g().getRootY(leaf), 120);
}

TEST_F(DisplayKit, RandomFrameStaysInRange) {
    // With a single frame the result is certain, so it can be checked exactly.
    EXPECT_EQ(g().RadFrame(clip("MC_KitOne")), 1);
    auto three = clip("MC_KitThree");
    for (int i = 0; i < 50; ++i) {
        int f = g().RadFrame(three);
        EXPECT_GE(f, 1);
        EXPECT_LE(f, 3);
        // The number returned must be the frame the clip now shows, so callers can use either.
        EXPECT_EQ(three->currentFrame(), f);
    }
}

TEST_F(DisplayKit, RectangleClipAndMeasuresWithoutStrokes) {
    auto parent = box();
    // A child already in place makes index 1 proof that the rectangle goes on top.
    parent->addChild(box());
    auto r = g().Rect(parent, 10, 20, 100, 50, 0.5, 0xFF0000, 4, 0x000000);
    ASSERT_TRUE(r);
    EXPECT_EQ(parent->getChildAt(1), r);
    // The offset of 10 and 20 is part of the drawing; the clip itself stays at 0. The edges
    // measured below therefore come from the drawn shape: 20 at the top and 20 + 50 = 70 at the
    // bottom.
    EXPECT_EQ(r->x, 0);
    auto shape = std::dynamic_pointer_cast<plat::Shape>(r->getChildAt(0));
    ASSERT_TRUE(shape);
    ASSERT_EQ(shape->commands.size(), 1u);
    EXPECT_EQ(shape->commands[0].fill, 0xFF0000u);
    EXPECT_EQ(shape->commands[0].fillAlpha, 0.5);
    EXPECT_EQ(shape->commands[0].strokeWidth, 4);
    // Edges of the rectangle itself, the 4 px outline left out.
    EXPECT_EQ(g().TopSize(r), 20);
    EXPECT_EQ(g().BottomSize(r), 70);
    EXPECT_EQ(g().LeftSize(r), 10);
}

TEST_F(DisplayKit, FitKeepsTheAspectWithinTheBox) {
    struct Case {
        double w, h;
        double scale;
    } cases[] = {
        {100, 50, 3.5},       // too narrow: widened to 350; height 175 fits
        {1000, 1000, 0.394},  // too wide: 560, then too tall: 394
        {400, 200, 1},        // fits as it is
    };
    for (const auto& c : cases) {
        auto parent = box();
        auto r = g().Rect(parent, 0, 0, c.w, c.h);
        // One scale serves both axes. The width is brought into 350 to 560 first and the height is
        // then held to 394, so a height that is too large has the last word: 1000 goes to 560 and
        // then to 394.
        g().Fit(r, 350, 560, 250, 394);
        EXPECT_NEAR(r->scaleX, c.scale, 1e-9) << c.w << "x" << c.h;
        EXPECT_NEAR(r->scaleY, c.scale, 1e-9) << c.w << "x" << c.h;
    }
}

TEST_F(DisplayKit, NumberAndIconAreCentredAsAPair) {
    auto holder = box();
    auto field = std::make_shared<plat::TextField>();
    auto icon = g().Rect(holder, 0, 0, 40, 40);
    holder->addChild(field);
    // The number is rounded before it is printed, 2.5 to 3 and 2.4 to 2. The expected text comes
    // from addComma with the game's language flag, so the cases hold in either language.
    struct Case {
        double n;
        std::string shown;
    } cases[] = {{2.5, g().addComma(3, !g()._isE)},
                 {2.4, g().addComma(2, !g()._isE)},
                 {123456789, g().addComma(123456789, !g()._isE)}};
    for (const auto& c : cases) {
        g().centerTxtIcon(c.n, field, icon, "x", "!");
        EXPECT_EQ(field->text(), "x" + c.shown + "!") << c.n;
        EXPECT_EQ(field->autoSize, plat::AutoSize::Center);
        // The field is centred and then moved right by half the icon's width, 20 px, to make room.
        // The icon ends up 40 * 0.4 + 5 = 21 px left of the field's x. The field's width depends
        // on its text, so the text has to be set before either position is worked out.
        EXPECT_DOUBLE_EQ(field->x, -field->width() / 2 + 40 * 0.5);
        EXPECT_DOUBLE_EQ(icon->x, field->x - 40 * 0.4 - 5);
    }
}

TEST_F(DisplayKit, LanguageFrameAndDistance) {
    auto c = clip("MC_KitThree");
    g().setLang(c);
    // Frame 2 holds the art for _isE and frame 1 the other; a null clip is ignored.
    EXPECT_EQ(c->currentFrame(), g()._isE ? 2 : 1);
    g().setLang(nullptr);
    auto a = box(), b = box();
    b->x = 3, b->y = 4;
    EXPECT_EQ(g().DistanceMc(a, b), 5);
}

TEST_F(DisplayKit, EachPressRunsTheHookOncePerListenerSet) {
    // Start-up installs two sets of stage listeners; each runs the hooks once per event.
    int downs = 0, ups = 0, frames = 0;
    g()._mouseDown = plat::Null{};
    h().press(600, 300);
    EXPECT_TRUE(g()._isDown) << "a press with no hook only sets the touch state";
    h().release(600, 300);
    EXPECT_FALSE(g()._isDown);

    g()._mouseDown = plat::Value::fn([&] { ++downs; });
    g()._mouseUp = plat::Value::fn([&] { ++ups; });
    g()._enterFrame = plat::Value::fn([&] { ++frames; });
    h().press(600, 300);
    // One press gives two calls, one from each set of stage listeners, so a hook that toggles or
    // counts has to allow for running twice.
    EXPECT_EQ(downs, 2);
    h().release(600, 300);
    EXPECT_EQ(ups, 2);
    // Counting starts afresh so that only the three frames below matter: 3 * 2 = 6.
    frames = 0;
    h().frames(3);
    EXPECT_EQ(frames, 6);
    // The hooks hold references to this test's local counters. They must be cleared before the
    // test returns, or the game would call into variables that no longer exist.
    g()._mouseDown = g()._mouseUp = g()._enterFrame = plat::Null{};
}

}  // namespace
