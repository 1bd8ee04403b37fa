// The display tree's behaviour that the game's screens rely on: frames with their children,
// named children, the order pointer events arrive in, and bounds that count hidden children.

#include "platform/display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/library.h"

namespace {

using namespace plat;

// Frames count from 1 and a span includes both its ends: "ja" is on frame 1 only, "kid" on 1 and
// 2, "en" on 2 and 3. The label "en" names frame 2, so a jump by label can be checked against a
// frame number. The tests below are built on these spans; moving one changes which children they
// find on each frame.
const char* kClips = R"({"classes": {
  "MC_Two": {"frames": 3, "labels": {"ja": 1, "en": 2},
             "items": [
               {"name": "bg", "shape": [{"rect": [0, 0, 100, 50], "fill": "#FFFFFF"}]},
               {"name": "ja", "frame": 1, "static": "にほんご", "width": 100, "height": 30},
               {"name": "en", "frames": [2, 3], "text": "English", "width": 100, "height": 30},
               {"name": "kid", "clip": "MC_Kid", "x": 10, "y": 5, "frames": [1, 2]}]},
  "MC_Kid": {"items": [{"name": "dot", "shape": [{"circle": [5, 5, 5], "fill": "#FF0000"}]}]}
}})";

// Each test gets its own fixture object, so every one starts from a freshly loaded library and no
// clip or class carries over. The second argument of loadText is the name the source goes by when
// a load fails.
struct Tree : ::testing::Test {
    Library lib;
    void SetUp() override { lib.loadText(kClips, "test"); }
};

TEST_F(Tree, FramesShowTheirChildrenAndKeepIdentityAcrossASpan) {
    ClipRef clip = lib.createClip("MC_Two");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->totalFrames(), 3);
    EXPECT_TRUE(clip->getChildByName("ja"));
    EXPECT_FALSE(clip->getChildByName("en"));
    // This reference is held to the end of the test. It keeps the first "kid" alive after the clip
    // drops it, so a later child can't be given the same address and pass for the old one.
    DisplayRef kid = clip->getChildByName("kid");
    ASSERT_TRUE(kid);

    clip->gotoAndStop("en");
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_FALSE(clip->getChildByName("ja"));
    EXPECT_TRUE(clip->getChildByName("en"));
    EXPECT_EQ(clip->getChildByName("kid"), kid) << "a child spanning frames 1-2 is the same object";

    // Frame 3 lies past the 1-2 span of "kid" but inside the 2-3 span of "en", so one child goes
    // while the other stays.
    clip->gotoAndStop(3);
    EXPECT_FALSE(clip->getChildByName("kid"));
    EXPECT_TRUE(clip->getChildByName("en"));
    // Out-of-range frames clamp.
    clip->gotoAndStop(99);
    EXPECT_EQ(clip->currentFrame(), 3);
    // The clip comes from frame 3, where "kid" was absent, so frame 1 starts its span anew. Code
    // that keeps a reference to a timeline child must look it up again after such a jump.
    clip->gotoAndStop(1);
    EXPECT_NE(clip->getChildByName("kid"), kid) << "re-entering a span makes a new child";
}

TEST_F(Tree, NamedChildrenAreFieldsAndPathsAndChildrenTheGameAddedStayOnTop) {
    ClipRef clip = lib.createClip("MC_Two");
    // This child comes from code and belongs to no frame span, so a frame change must neither
    // remove it nor cover it.
    auto mine = std::make_shared<Shape>();
    mine->name = "mine";
    clip->addChild(mine);
    // Going from frame 1 to 2 takes "ja" off and puts "en" in. The newcomer has to go in below
    // "mine", which therefore still holds the last index.
    clip->gotoAndStop(2);
    EXPECT_EQ(clip->getChildAt(clip->numChildren() - 1), mine);
    EXPECT_TRUE(clip->get("kid").as<DisplayObject>());
    // A path is followed one name at a time: "kid" in the clip, then "dot" in that child. A name
    // that isn't found gives an empty result, as the next check shows.
    EXPECT_EQ(clip->findByPath("kid.dot"),
              clip->getChildByName("kid")->get("dot").as<DisplayObject>());
    EXPECT_FALSE(clip->findByPath("kid.nothing"));
    auto en = std::dynamic_pointer_cast<TextField>(clip->getChildByName("en"));
    ASSERT_TRUE(en);
    EXPECT_EQ(en->text(), "English");
}

TEST_F(Tree, BoundsCountHiddenChildrenAndFollowScale) {
    auto box = std::make_shared<DisplayContainer>();
    auto a = std::make_shared<Shape>();
    a->beginFill(0xFF0000);
    a->drawRect(0, 0, 10, 10);
    auto b = std::make_shared<Shape>();
    b->beginFill(0x00FF00);
    b->drawRect(0, 0, 10, 10);
    b->x = 90;
    b->y = 40;
    b->visible = false;
    box->addChild(a);
    box->addChild(b);
    // Measured in the box's own coordinates, so its own scale plays no part. Shape a covers 0 to
    // 10 both ways and b covers 90 to 100 by 40 to 50, which joins to 100 by 50. Were the hidden b
    // left out, the result would be 10 by 10.
    Rect r = box->getBounds(box.get());
    EXPECT_DOUBLE_EQ(r.w, 100);
    EXPECT_DOUBLE_EQ(r.h, 50);
    box->scaleX = 2;
    // Unlike the bounds above, width() includes the object's own scale: 100 * 2 = 200.
    EXPECT_DOUBLE_EQ(box->width(), 200);
    EXPECT_DOUBLE_EQ(box->height(), 50);
    // The new scale is worked out from the unscaled width, 50 / 100 = 0.5, and replaces the
    // earlier 2; it is not multiplied into it.
    box->setWidth(50);
    EXPECT_DOUBLE_EQ(box->scaleX, 0.5);
}

TEST(Events, PointerEventsReachTargetThenAncestorsThenStage) {
    auto stage = std::make_shared<Stage>();
    auto outer = std::make_shared<DisplayContainer>();
    auto button = std::make_shared<Shape>();
    button->beginFill(0);
    button->drawRect(0, 0, 100, 100);
    // The offset sits on the container, so a press at stage (60, 60) has to be carried through its
    // position to become local x 10 in the button.
    outer->x = 50;
    outer->y = 50;
    outer->addChild(button);
    stage->addChild(outer);
    std::vector<std::string> order;
    button->addEventListener(events::MouseDown, [&](Event& e) {
        order.push_back("button");
        EXPECT_EQ(e.target, button.get());
        EXPECT_DOUBLE_EQ(e.localX, 10);
    });
    outer->addEventListener(events::MouseDown, [&](Event&) { order.push_back("outer"); });
    stage->addEventListener(events::MouseDown, [&](Event&) { order.push_back("stage"); });
    stage->pointerDown(60, 60);
    EXPECT_EQ(order, (std::vector<std::string>{"button", "outer", "stage"}));

    order.clear();
    stage->pointerDown(5, 5);  // nothing there: only the stage hears it
    EXPECT_EQ(order, (std::vector<std::string>{"stage"}));

    order.clear();
    // The container goes quiet as well: it has nothing else under the point, so the press falls
    // through to the stage. Hidden children count in bounds but not in hit tests.
    button->visible = false;  // hidden objects take no presses
    stage->pointerDown(60, 60);
    EXPECT_EQ(order, (std::vector<std::string>{"stage"}));
}

// A pop-in starts at scale 0: until it grows, the object must not take presses anywhere on the
// stage (its matrix has no inverse, and every point used to land on its origin).
TEST(Events, AnObjectAtScaleZeroTakesNoPresses) {
    auto stage = std::make_shared<Stage>();
    auto bubble = std::make_shared<DisplayContainer>();
    auto label = std::make_shared<TextField>();
    label->setText("tap");
    bubble->addChild(label);
    bubble->x = 320;
    bubble->y = 500;
    stage->addChild(bubble);
    bubble->scaleX = bubble->scaleY = 0;
    EXPECT_EQ(stage->hitTarget({100, 100}), nullptr);
    // This is the bubble's own origin, the one point where a collapsed object might still seem to
    // be hit.
    EXPECT_EQ(stage->hitTarget({320, 500}), nullptr);
    bubble->scaleX = bubble->scaleY = 1;
    // The point is 5 px inside the label at full scale. It shows that the two empty results came
    // from the scale, and that the hit is the innermost object and not the bubble around it.
    EXPECT_EQ(stage->hitTarget({325, 505}), label.get());
}

TEST(Events, AListenerMayRemoveItselfOrItsObjectWhileEventsRun) {
    auto stage = std::make_shared<Stage>();
    auto a = std::make_shared<Shape>();
    a->beginFill(0);
    a->drawRect(0, 0, 100, 100);
    stage->addChild(a);
    int calls = 0;
    // Declared ahead of the listener and captured by reference, because the id is known only once
    // addEventListener returns. The listener first runs on a later press, when the id is set.
    ListenerId id = 0;
    id = a->addEventListener(events::MouseDown, [&](Event&) {
        ++calls;
        // Both changes happen while the event is still being delivered, so the dispatch must cope
        // with its listener list and the display tree changing under it. The test's own reference
        // keeps the object alive meanwhile.
        a->removeEventListener(id);
        a->removeFromParent();
    });
    stage->pointerDown(10, 10);
    stage->pointerDown(10, 10);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(a->parent());
}

TEST(Events, EnterFrameReachesObjectsOffTheStageAndStopsWhenTheyAreFreed) {
    Stage stage;
    int calls = 0;
    {
        auto loose = std::make_shared<Shape>();
        loose->addEventListener(events::EnterFrame, [&](Event&) { ++calls; });
        // The shape was never added to the stage, so this event can't be found by walking the
        // display tree; having a listener is enough to be reached.
        stage.dispatchEnterFrame();
        EXPECT_EQ(calls, 1);
    }
    // The block's end dropped the last reference without removing the listener. The dispatch must
    // skip the freed object, so the count stays at 1.
    stage.dispatchEnterFrame();
    EXPECT_EQ(calls, 1);
}

TEST(Library, FaultsNameTheFileAndTheClass) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Each expected text is only a part of the message, so the wording around it may change. The
    // case with frame 3 of 2 also names the class MC_B, which is defined nowhere, yet the frame
    // range is what the load reports.
    const Case cases[] = {
        {"{not json", "not valid JSON"},
        {R"({"classes": {"MC_A": {"items": [{"name": "x"}]}}})",
         "class MC_A: item \"x\" needs exactly one"},
        {R"({"classes": {"MC_A": {"items": [{"shape": [{"rect": [1, 2]}]}]}}})", "rect"},
        {R"({"classes": {"MC_A": {"frames": 2, "items": [{"clip": "MC_B", "frame": 3}]}}})",
         "frames outside"},
        {R"({"classes": {"MC_A": {"items": [{"text": "t", "color": "blue"}]}}})", "bad colour"},
    };
    for (auto& c : cases) {
        // A new library per case, so classes from one text can't affect the next.
        Library lib;
        try {
            lib.loadText(c.json, "screens.json");
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const LoadError& e) {
            std::string msg = e.what();
            EXPECT_EQ(e.file(), "screens.json");
            EXPECT_NE(msg.find(c.expected), std::string::npos) << msg;
        }
    }
    // A reference to an unknown class passes loadText and is found only by verify(), so classes
    // can be loaded before the ones they refer to.
    Library lib;
    lib.loadText(R"({"classes": {"MC_A": {"items": [{"clip": "MC_Missing"}]}}})", "a.json");
    EXPECT_THROW(lib.verify(), LoadError);
}

}  // namespace

namespace {

TEST(Values, NumbersPrintInPlainShortestDigits) {
    struct Case {
        double n;
        const char* text;
    };
    // Zero loses its sign, and large or tiny numbers are written out without an exponent. Only the
    // digits needed to identify the double are kept, then zeros fill up: 12345678901234567890
    // prints as 12345678901234567000.
    const Case cases[] = {{0, "0"},
                          {-0.0, "0"},
                          {1, "1"},
                          {-2.5, "-2.5"},
                          {0.1, "0.1"},
                          {1.0 / 3, "0.3333333333333333"},
                          {1e21, "1000000000000000000000"},
                          {1.5e25, "15000000000000000000000000"},
                          {12345678901234567890.0, "12345678901234567000"},
                          {1e-7, "0.0000001"},
                          {NAN, "NaN"},
                          {INFINITY, "Infinity"}};
    for (auto& c : cases) EXPECT_EQ(plat::numberToText(c.n), c.text) << c.text;
}

TEST(Values, ConversionsAndTheSetTest) {
    using plat::Value;
    EXPECT_EQ(Value("").toNumber(), 0);
    EXPECT_EQ(Value(" 12 ").toNumber(), 12);
    EXPECT_TRUE(std::isnan(Value("12px").toNumber()));
    EXPECT_TRUE(std::isnan(Value().toNumber()));
    EXPECT_EQ(Value(plat::Null{}).toNumber(), 0);
    // Integers wrap at 32 bits: 2^32 + 5 becomes 5, and 2^31 becomes the lowest int. That one is
    // written as -2147483647 - 1 because 2147483648 doesn't fit an int. Fractions are cut towards
    // zero, so -1.9 gives -1 and not -2.
    EXPECT_EQ(Value(4294967296.0 + 5).toInt32(), 5);
    EXPECT_EQ(Value(2147483648.0).toInt32(), -2147483647 - 1);
    EXPECT_EQ(Value(-1.9).toInt32(), -1);
    EXPECT_EQ(Value(NAN).toInt32(), 0);
    EXPECT_EQ(Value(INFINITY).toUint32(), 0u);
    for (const Value& unset :
         {Value(), Value(plat::Null{}), Value(false), Value(0), Value(NAN), Value("")})
        EXPECT_FALSE(unset.isSet());
    EXPECT_TRUE(Value(plat::list()).isSet()) << "an empty list counts as set";
    EXPECT_TRUE(Value(plat::record()).isSet()) << "an empty map counts as set";
    EXPECT_TRUE(Value("0").isSet());
    // Counts UTF-16 units, not characters or bytes: 1 for the letter, 2 for the two kanji and 2
    // for the emoji, which needs a surrogate pair.
    EXPECT_EQ(plat::utf16Length("a日本😀"), 5u);
}

// Records keep their fields in the order they were first set, small or large, through erases
// and copies, and a field's number stays where a tween found it while others come and go.
TEST(Values, RecordFieldsKeepTheOrderTheyWereSetIn) {
    using plat::Value;
    for (int n : {3, 40}) {
        SCOPED_TRACE(n);
        auto o = std::make_shared<plat::Object>();
        std::vector<std::string> want;
        for (int i = n; i > 0; --i) {
            // The leading digit keeps set order apart from alphabetical order: with 40 keys,
            // "k9_37" is followed by "k2_36". The number at the end keeps every key unique.
            std::string key = "k" + std::to_string(i * 7 % 10) + "_" + std::to_string(i);
            o->set(key, Value(i));
            want.push_back(key);
        }
        // A raw pointer to the stored number, used again after the sets and erases below. It must
        // still point at this field then, or the write of 99 goes astray.
        double* slot = o->numberField(want[1]);
        o->set(want[0], Value("again"));  // a key set again keeps its place
        ASSERT_TRUE(o->erase(want[2]));
        o->set(want[2], Value(0));  // an erased key comes back at the end
        want.push_back(want[2]);
        want.erase(want.begin() + 2);
        // Thirty fields come and go to make the record grow past its first size and shrink again,
        // while the pointer is held.
        for (int i = 0; i < 30; ++i) o->set("extra" + std::to_string(i), Value(i));
        for (int i = 0; i < 30; ++i) o->erase("extra" + std::to_string(i));
        *slot = 99;
        EXPECT_EQ(o->get(want[1]).toNumber(), 99) << "the number slot moved";
        std::vector<std::string> got;
        for (const auto& [k, v] : o->fields()) got.push_back(k);
        EXPECT_EQ(got, want);
        // The copy has to keep the order and also find its fields by name; the last key is the one
        // erased and set again to 0.
        plat::Object::Fields copy = o->fields();
        got.clear();
        for (const auto& [k, v] : copy) got.push_back(k);
        EXPECT_EQ(got, want);
        EXPECT_EQ(copy.find(want.back())->second.toNumber(), 0);
        EXPECT_EQ(copy.count("missing"), 0u);
    }
}

}  // namespace
