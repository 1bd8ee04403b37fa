// The vertical scrolling list: rows from items, drag and glide through real input, picks,
// limits, the remembered position, and closing without leaving anything behind.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "harness/harness.h"
#include "platform/store.h"

namespace {

using plat::Value;

// Each test gets its own harness and game. The member h must stay declared before g, because g is
// a reference into the game that h owns. The picks vector collects (item, row) pairs from the
// callback that open() installs.
class ScrollList : public ::testing::Test {
  protected:
    test::Harness h;
    GameMain& g = h.game();
    std::vector<std::pair<plat::ObjectRef, plat::ObjectRef>> picks;

    // Frames run from 1 to 800 and then repeat, and rare2 cycles through 1, 2, 3: item 0 gets
    // frame 1 and rare2 1, item 4 gets frame 5 and rare2 2. Only the first item ever carries
    // isNoBtn.
    plat::ListRef items(int n, bool noButtons = false) {
        auto list = plat::list();
        for (int i = 0; i < n; ++i) {
            auto item = plat::record({{"frame", 1 + i % 800}, {"rare2", 1 + i % 3}});
            if (noButtons && i == 0) item->set("isNoBtn", true);
            list->push(Value(item));
        }
        return list;
    }

    // NAN for scrollY0 stands for no start position given. Every list opened here shares the key
    // battleRandomScrollPos, so a list closed earlier in the same test influences where the next
    // one starts.
    plat::ClipRef open(int n, double scrollY0 = NAN, bool noButtons = false,
                       Value onClose = Value()) {
        auto layer = g.addScrollUI(items(n, noButtons), Value::fn([this](plat::Args a) {
                                       picks.emplace_back(a[0].object(), a[1].object());
                                   }),
                                   "battleRandomScrollPos", nullptr, 16, false, scrollY0, 200,
                                   Value(), "<font color='#FFFFFF'>Players</font>", onClose);
        // Storing the layer's own dispose function in the game is what lets close() end the list
        // later.
        g._disposeScroll = layer->get("dispose");
        // Callers read positions right after open(), and the clamp to the scroll limits is only
        // expected once a frame has run.
        h.frames(1);
        return layer;
    }

    // The call goes through a temporary copy, so the function stays held even if the field is
    // cleared while it runs.
    void close() { Value(g._disposeScroll)(); }

    // Drags the finger from (x, y) by dy per frame for `frames` frames and lets go there.
    void flick(double x, double y, double dy, int frames) {
        // The press gets a frame of its own before the first move. Move i is placed at y + dy * i,
        // so 10 frames of -20 from 700 end at 500, and the release at that same point adds no
        // movement.
        h.press(x, y);
        h.frames(1);
        for (int i = 1; i <= frames; ++i) {
            h.stage().pointerMove(x, y + dy * i);
            h.frames(1);
        }
        h.release(x, y + dy * frames);
    }

    // The result is used directly as pointer coordinates for presses and taps, hence the bounds
    // with no target object to relate them to.
    static plat::Point centreOf(const plat::DisplayObject& o) {
        plat::Rect b = o.getBounds(nullptr);
        return {b.x + b.w / 2, b.y + b.h / 2};
    }
};

TEST_F(ScrollList, ADragFollowsTheFingerAndAFlickGlidesAsTheInertiaSays) {
    auto layer = open(300);
    // This start value is the base of the sums below: 10 moves of -20 take the layer from -40 to
    // -240.
    ASSERT_DOUBLE_EQ(layer->y, -40);
    flick(100, 700, -20, 10);
    EXPECT_NEAR(layer->y, -240, 1e-9) << "the layer followed the finger, measured from the press";
    // Two runs of the frame step per frame leave the finger's last movement as the speed; each
    // run then keeps 0.88 of it: the glide adds v * 0.88 / 0.12.
    h.frames(120);
    // The glide adds -20 * 0.88 / 0.12, about -146.67, so the layer rests near -386.67. After 120
    // frames with two runs each, the speed left is 0.88 to the power 240, far below the tolerance.
    EXPECT_NEAR(layer->y, -240 + -20 * 0.88 / 0.12, 1e-6);

    // Only the rows near the window cost drawing: the rest are hidden.
    int shown = 0;
    // Child 0 is the header, so rows start at index 1. The loops over rows in the other tests rely
    // on the same layout.
    for (std::size_t i = 1; i < layer->numChildren(); ++i) {
        auto row = layer->getChildAt(i);
        const double top = layer->y + row->y;
        // A row must be visible exactly when its top lies strictly between -100 and 1060, so a row
        // hidden too early fails as surely as one left showing.
        EXPECT_EQ(row->visible, top > -100 && top < 1060) << "row " << i;
        shown += row->visible;
    }
    EXPECT_LT(shown, 12);
    EXPECT_TRUE(layer->getChildAt(0)->visible) << "the header is never hidden";
}

// Rows far down the list show their own character pictures once the list is scrolled to them.
TEST_F(ScrollList, RowsScrolledIntoViewShowTheirPictures) {
    auto layer = open(300);
    // Each round drags by 600 and then glides about 220 further, so three rounds move the list by
    // roughly 2460.
    for (int k = 0; k < 3; ++k) {
        flick(100, 700, -30, 20);
        h.frames(120);
    }
    int checked = 0;
    for (std::size_t i = 1; i < layer->numChildren(); ++i) {
        auto row = std::dynamic_pointer_cast<plat::MovieClip>(layer->getChildAt(i));
        if (!row->visible) continue;
        ASSERT_GT(i, 12u) << "the list was scrolled past its first screen";
        EXPECT_FALSE(row->getChildByName("Chara")) << "row " << i;
        plat::DisplayRef picture;
        // The picture is found by its bmp property, since the child named Chara must be gone by
        // now.
        for (const auto& c : row->children())
            if (c->get("bmp").isSet()) picture = c;
        ASSERT_TRUE(picture) << "row " << i;
        // The row reaches its item through "o". Comparing the picture's frame with that item's
        // frame catches a picture that belongs to another row.
        EXPECT_EQ(picture->get("tFrame").toNumber(),
                  row->get("o").object()->get("frame").toNumber());
        ++checked;
    }
    // Without a minimum the loop would also pass if no row were visible at all.
    EXPECT_GT(checked, 4);
}

TEST_F(ScrollList, ATapOnARowButtonHandsThePickToTheCaller) {
    auto layer = open(300);
    flick(100, 700, -30, 20);
    h.frames(120);
    // A row fully inside the window, well after the first screen.
    plat::ObjectRef row;
    // The scan stops at the first match. With the layer near -860 after the flick, a top between
    // 300 and 600 means a row->y between about 1160 and 1460.
    for (std::size_t i = 1; i < layer->numChildren() && !row; ++i) {
        auto r = layer->getChildAt(i);
        const double top = layer->y + r->y;
        if (top > 300 && top < 600) row = r;
    }
    ASSERT_TRUE(row);
    auto rowClip = std::dynamic_pointer_cast<plat::MovieClip>(row);
    auto button = std::dynamic_pointer_cast<plat::MovieClip>(rowClip->getChildByName("BtnOK"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->currentFrame(), 8);
    const plat::Point p = centreOf(*button);
    h.tap(p.x, p.y);
    ASSERT_EQ(picks.size(), 1u);
    plat::ObjectRef item = picks[0].first;
    EXPECT_EQ(picks[0].second, row);
    // Item and row point at each other once the row is built: "o" leads from row to item, "m" from
    // item to row.
    EXPECT_EQ(rowClip->get("o").object(), item);
    EXPECT_EQ(item->get("m").object(), row);
    // The item's "i" counts from 0, while the row's child index is one higher because of the
    // header.
    EXPECT_EQ(item->get("i").toNumber(),
              static_cast<double>(layer->getChildIndex(rowClip.get()) - 1));
    EXPECT_GT(item->get("i").toNumber(), 5);
}

TEST_F(ScrollList, ADraggedReleaseOverARowPicksNothingButStillWritesTheStore) {
    auto layer = open(300);
    auto row = std::dynamic_pointer_cast<plat::MovieClip>(layer->getChildAt(3));
    const plat::Point p = centreOf(*row->getChildByName("BtnOK"));
    // The probe value is what the fresh Store below looks for; reading it through a second Store
    // shows what reached the file, not what the game holds in memory.
    g.saveLocal("scrollProbe", 7);
    // The list follows the finger, so the release lands on the pressed button again.
    flick(p.x, p.y, -3, 10);
    EXPECT_TRUE(picks.empty());
    auto onDisk = plat::Store::open(g._so->path());
    EXPECT_EQ(onDisk->data()->get("scrollProbe").toNumber(), 7);
}

TEST_F(ScrollList, DraggingPastALimitHoldsThereAndFollowsAgainWhenTheFingerComesBack) {
    auto layer = open(300);
    h.press(100, 400);
    h.frames(1);
    // The finger is now 200 below the press, which would put the layer at 160, but the upper limit
    // holds it at -40.
    h.stage().pointerMove(100, 600);
    h.frames(2);
    EXPECT_DOUBLE_EQ(layer->y, -40);
    h.stage().pointerMove(100, 300);
    h.frames(2);
    // The finger is 100 above the press point, so the layer is at -40 - 100. Had the movement been
    // counted from the held position at 600, it would be at -340.
    EXPECT_DOUBLE_EQ(layer->y, -140);
    h.release(100, 300);
    // A new press stops a glide at once.
    flick(100, 700, -40, 5);
    // Two frames after the release the glide is still under way, so the position sampled next
    // belongs to a moving list.
    h.frames(2);
    const double gliding = layer->y;
    h.press(100, 500);
    h.frames(3);
    EXPECT_DOUBLE_EQ(layer->y, gliding);
    h.release(100, 500);
}

// Each case pairs a row count with the expected behaviour: below 480 in height the list does not
// scroll, from 480 to 960 it scrolls without a bar, and above 960 it also gets the bar. The second
// case shows that a given start of 1 is kept as it is on a short list.
TEST_F(ScrollList, HeightDecidesScrollingAndTheBar) {
    struct Case {
        int rows;
        double scrollY0;
        bool scrolls, bar;
        double opensAt;
    };
    for (const Case c : {Case{2, NAN, false, false, -40}, Case{2, 1, false, false, 1},
                         Case{4, NAN, true, false, -40}, Case{12, NAN, true, true, -40}}) {
        // close() at the end of the previous round leaves a position under this key, which would
        // otherwise shift the start of the next list.
        g.set("battleRandomScrollPos", Value());  // nothing remembered
        auto layer = open(c.rows, c.scrollY0);
        const double height = layer->height();
        if (!c.scrolls)
            EXPECT_LT(height, 480) << c.rows;
        else if (!c.bar)
            EXPECT_TRUE(height >= 480 && height <= 960) << c.rows << " " << height;
        else
            EXPECT_GT(height, 960) << c.rows;
        EXPECT_DOUBLE_EQ(layer->y, c.opensAt) << c.rows;
        flick(100, 700, -15, 6);
        h.frames(60);
        // The drag covers 90, so a list that scrolls must have left its start and one that does
        // not must still be exactly there.
        EXPECT_EQ(layer->y != c.opensAt, c.scrolls) << c.rows;
        int bars = 0;
        // The bar is recognised by its width of 10 and is made of two visible children of the game
        // itself, not of the layer.
        for (auto& child : g.children())
            if (child->visible && child->getBounds(nullptr).w == 10) ++bars;
        EXPECT_EQ(bars, c.bar ? 2 : 0) << c.rows;
        close();
    }
}

TEST_F(ScrollList, ReopeningStartsWhereTheLastListOfTheKeyStoppedClampedToTheNewLimits) {
    auto first = open(300);
    flick(100, 700, -20, 10);
    h.frames(120);
    const double stopped = first->y;
    close();
    // The position is written under the key that open() passes to addScrollUI.
    EXPECT_DOUBLE_EQ(g.get("battleRandomScrollPos").toNumber(), stopped);

    auto again = open(300);
    EXPECT_DOUBLE_EQ(again->y, stopped);
    close();

    auto shortList = open(3);
    // The lower limit is 260 minus the height, for example -220 at a height of 480. The remembered
    // position is near -386.67, so the two assertions below make sure this list is tall enough to
    // take it and short enough to need the clamp.
    const double lowest = -40 - shortList->height() + 300;
    ASSERT_GE(shortList->height(), 480) << "long enough to take the remembered position";
    ASSERT_LT(stopped, lowest) << "the short list cannot go down as far";
    EXPECT_DOUBLE_EQ(shortList->y, lowest) << "clamped at the first frame";
}

TEST_F(ScrollList, ClosingTakesEveryPartAndHookAwayAndFreesTheRows) {
    // The slot starts out filled, so the first round's check that it is empty afterwards passes
    // only if something really cleared it.
    g._mouseUp = Value::fn([] {});
    h.frames(2);
    // The baseline is taken before any list exists, and after two frames so that the game's own
    // start has had time to settle.
    const long live = plat::DisplayObject::liveDisplayCount();
    const std::size_t children = g.numChildren();
    // Repeating the cycle makes leftovers add up and shows that a list can be opened again after a
    // close.
    for (int round = 0; round < 3; ++round) {
        bool closedByButton = false;
        // The callback holds closedByButton by reference, which works because the list is closed
        // before the round ends.
        auto layer = open(40, NAN, false, Value::fn([&] { closedByButton = true; }));
        EXPECT_EQ(g.numChildren(), children + 5);
        EXPECT_TRUE(g._mouseDown.isSet());
        EXPECT_TRUE(g._enterFrame.isSet());
        auto header = std::dynamic_pointer_cast<plat::MovieClip>(layer->getChildAt(0));
        const plat::Point p = centreOf(*header->getChildByName("BtnClose"));
        // The test drops its own reference to the layer before the close, so it does not keep the
        // layer alive itself.
        layer.reset();
        h.tap(p.x, p.y);
        h.advance(300);
        EXPECT_TRUE(closedByButton);
        EXPECT_EQ(g.numChildren(), children);
        EXPECT_FALSE(g._mouseDown.isSet());
        EXPECT_FALSE(g._mouseUp.isSet());
        EXPECT_FALSE(g._enterFrame.isSet());
        EXPECT_FALSE(g._disposeScroll.isSet());
    }
    h.frames(2);
    EXPECT_EQ(plat::DisplayObject::liveDisplayCount(), live);
}

// Only the first item carries the flag, yet the tap goes to the second item's row (child 2): one
// flag switches off the buttons of the whole list.
TEST_F(ScrollList, WithNoButtonsOnTheFirstItemARowTapDoesNothingByItself) {
    auto layer = open(30, NAN, true);
    auto row = std::dynamic_pointer_cast<plat::MovieClip>(layer->getChildAt(2));
    const plat::Point p = centreOf(*row->getChildByName("BtnOK"));
    h.tap(p.x, p.y);
    h.advance(300);
    EXPECT_TRUE(picks.empty());
}

}  // namespace

namespace {

// The list in both languages: the header's label and the row buttons show the language's
// frame; the screenshots are for looking at.
TEST(ScrollListLook, RowsShowTheLanguageOfThePlayer) {
    // The language is a start option of the harness, so each one needs a new harness and game.
    for (const char* language : {"ja-JP", "en-US"}) {
        test::HarnessOptions o;
        o.language = language;
        test::Harness h(o);
        GameMain& g = h.game();
        auto items = plat::list();
        for (int i = 0; i < 60; ++i) {
            // 37 and 831 share no factor, so the 60 rows get 60 different frames; i = 23 gives 851
            // % 831 + 1 = 21.
            auto item = plat::record({{"frame", 1 + (i * 37) % 831}, {"rare2", 1 + i % 3}});
            // The index is captured by value because the function outlives this pass of the loop.
            // Row i = 3 reads "Player 4" and "Stage 121".
            item->set("init", Value::fn([i](plat::Args a) {
                          auto row = a[0].as<plat::MovieClip>();
                          auto field = std::dynamic_pointer_cast<plat::TextField>(
                              row->getChildByName("_txt"));
                          field->setHtmlText("Player " + std::to_string(i + 1) +
                                             "\n<font size='22' color='#888888'>Stage " +
                                             std::to_string(100 + 7 * i) + "</font>");
                      }));
            items->push(Value(item));
        }
        auto layer = g.addScrollUI(items, Value(), "battleRandomScrollPos", nullptr, 16, false, NAN,
                                   200, Value(), g._isE ? "Presents" : "プレゼント");
        h.frames(2);
        const int frame = g._isE ? 2 : 1;
        auto header = std::dynamic_pointer_cast<plat::MovieClip>(layer->getChildAt(0));
        // This is the same 16 that was handed to addScrollUI, while the label inside the header
        // follows the language.
        EXPECT_EQ(header->currentFrame(), 16);
        EXPECT_EQ(std::dynamic_pointer_cast<plat::MovieClip>(header->getChildByName("Title"))
                      ->currentFrame(),
                  frame);
        auto row = std::dynamic_pointer_cast<plat::MovieClip>(layer->getChildAt(1));
        auto button = std::dynamic_pointer_cast<plat::MovieClip>(row->getChildByName("BtnOK"));
        EXPECT_EQ(std::dynamic_pointer_cast<plat::MovieClip>(button->getChildByName("Txt"))
                      ->currentFrame(),
                  frame);
        EXPECT_FALSE(row->getChildByName("Chara")) << "the placeholder gave way to the picture";
        h.screenshot(std::string("scroll_list_") + language);
    }
}

}  // namespace
