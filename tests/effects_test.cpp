// Visual effects: each ends where it should and takes away what it made.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "harness/harness.h"

namespace {

using plat::Value;

// The game reference is taken from the harness, so the harness has to be declared first: members
// are initialised in order of declaration. Each test has a game of its own, which lets it leave
// tweens and clips behind.
class Effects : public ::testing::Test {
  protected:
    test::Harness h;
    GameMain& g = h.game();

    plat::ClipRef clipOnStage(double x = 300, double y = 500) {
        auto clip = h.platform().library().createClip("MC_icon_pow");
        g.AD(g.self(), clip, x, y);
        return clip;
    }
    // Runs frames until the field lands exactly on `value`; false when it does not in time.
    bool landsOn(const double& field, double value, int maxFrames = 90) {
        for (int i = 0; i < maxFrames; ++i) {
            h.frames(1);
            if (field == value) return true;
        }
        return false;
    }
    bool hasTweens(const plat::ObjectRef& o) { return h.platform().tweens().has(o.get()); }
};

TEST_F(Effects, AWobbleTiltsEitherWayAndEndsAtItsRememberedRotation) {
    auto clip = clipOnStage();
    clip->rotation = 5;
    // The tilt is 8 degrees around the remembered 5, so the swings reach 5 + 8 = 13, then 5 - 8 =
    // -3, and end at 5. The three waits must stay in this order, as each one runs the frames that
    // lead to the next.
    g.Rizumu(clip, 1, 8, 2);
    EXPECT_TRUE(clip->get("isInitMat").toBool());
    EXPECT_TRUE(landsOn(clip->rotation, 13)) << "an even count tilts +r first";
    EXPECT_TRUE(landsOn(clip->rotation, -3));
    EXPECT_TRUE(landsOn(clip->rotation, 5));
    h.frames(2);
    EXPECT_FALSE(hasTweens(clip)) << "count 2 is three swings";
    EXPECT_DOUBLE_EQ(clip->scaleY, 1) << "the squash comes back to the height it had";

    // Taken off the display mid-wobble, it settles back by itself.
    g.Rizumu(clip, 1, 8, 16);
    h.advance(500);
    g.RM(clip);
    h.advance(1000 + 400);
    EXPECT_DOUBLE_EQ(clip->rotation, 5);
    EXPECT_FALSE(hasTweens(clip));
}

TEST_F(Effects, APopInSpringsToTheRememberedScaleElseToTheGoal) {
    auto remembered = clipOnStage();
    remembered->scaleX = remembered->scaleY = 0.6;
    // Remembered at 0.6, a scale that is not among the arguments passed to Poyon below. Ending
    // there shows that the remembered scale wins over them; the plain clip has none and ends at 1.
    g.InitMat(remembered);
    auto plain = clipOnStage();
    g.Poyon(remembered, 2, 1, 0.5);
    g.Poyon(plain);
    EXPECT_DOUBLE_EQ(remembered->scaleX, 2) << "starts at startScale at once";
    EXPECT_DOUBLE_EQ(plain->scaleY, 0.5);
    h.advance(800);
    EXPECT_DOUBLE_EQ(remembered->scaleX, 0.6);
    EXPECT_DOUBLE_EQ(remembered->scaleY, 0.6);
    EXPECT_DOUBLE_EQ(plain->scaleX, 1);
    EXPECT_DOUBLE_EQ(plain->scaleY, 1);
}

TEST_F(Effects, ATintShowsAtOnceAndGoesAfterItsTime) {
    auto clip = clipOnStage();
    g.FlashCol(clip);
    // The mask drops everything above the 24 colour bits before comparing. No frame has run yet,
    // so the tint was set by the call itself and not by a tween.
    EXPECT_EQ(clip->tintColor & 0xFFFFFF, 0xFFFF00u);
    EXPECT_DOUBLE_EQ(clip->tintAmount, 1);
    h.advance(60);
    EXPECT_DOUBLE_EQ(clip->tintAmount, 0);
    EXPECT_FALSE(hasTweens(clip));
}

TEST_F(Effects, AHopRisesHalfItsHeightThenAQuarterAndGrowsToTheRememberedScale) {
    auto clip = clipOnStage(300, 600);
    g.InitMat(clip);
    // The scale goes to 0 only after InitMat has remembered it as 1. The other way round, the clip
    // would remember 0 and have nothing to grow to.
    g.SC(clip, 0);
    g.Tonton(clip, 0, 0.4, -300);
    double firstTop = 600, secondTop = 600;
    for (int frame = 0; frame < 60; ++frame) {
        h.frames(1);
        // Screen y grows downwards, so the smallest y is the highest point. Frame 25 separates the
        // hops: of the height of 300, the first rises 150 and the second 75. The split has to fall
        // where the clip is low, or the first hop would count towards the second.
        if (frame < 25)
            firstTop = std::min(firstTop, clip->y);
        else
            secondTop = std::min(secondTop, clip->y);
    }
    EXPECT_NEAR(600 - firstTop, 150, 2);
    EXPECT_NEAR(600 - secondTop, 75, 2);
    EXPECT_DOUBLE_EQ(clip->y, 600);
    EXPECT_DOUBLE_EQ(clip->scaleX, 1);
    EXPECT_FALSE(hasTweens(clip));
}

TEST_F(Effects, AHaloTurnsEvenlyUntilItsOwnerTakesItAway) {
    auto holder = clipOnStage(320, 400);
    plat::ClipRef halo = g.addGokou(holder, 2);
    ASSERT_TRUE(halo);
    EXPECT_EQ(halo->parent(), holder.get());
    EXPECT_EQ(holder->getChildAt(holder->numChildren() - 1), halo);
    EXPECT_DOUBLE_EQ(halo->x, 0);
    // At 2 seconds a turn, 1 second gives 180 degrees. Another 2 seconds add a whole turn and lead
    // back to the same angle.
    h.advance(1000);
    EXPECT_NEAR(halo->rotation, 180, 6);
    h.advance(2000);
    EXPECT_NEAR(halo->rotation, 180, 6) << "a second turn at the same pace";
    EXPECT_TRUE(hasTweens(halo));

    const long live = plat::DisplayObject::liveDisplayCount();
    g.RM(halo);
    // The weak pointer watches the halo without owning it. Once the test drops its own reference
    // as well, the halo expires only if nothing in the game still holds it. The wait is longer
    // than one turn, so a turn already under way can end.
    std::weak_ptr<plat::MovieClip> gone = halo;
    halo.reset();
    h.advance(2100);
    EXPECT_TRUE(gone.expired()) << "a removed halo stops turning and is freed";
    EXPECT_LT(plat::DisplayObject::liveDisplayCount(), live);
}

TEST_F(Effects, ABurstThrowsItsClipsInArcsAndRemovesThemAtTheEnd) {
    struct Case {
        double x0, y0, low, high;
    };
    // NAN for both start values picks the burst's own: a start height of 480 and landing places
    // from 20 up to 570.
    for (const Case c : {Case{NAN, NAN, 20, 570}, Case{500, 800, 200, 750}}) {
        h.frames(1);
        const long live = plat::DisplayObject::liveDisplayCount();
        std::vector<plat::DisplayRef> made;
        auto maker = Value::fn([&]() -> plat::ClipRef {
            auto clip = h.platform().library().createClip("MC_exp");
            made.push_back(clip);
            return clip;
        });
        g.animeCoinFerver(10, maker, 0.8, 500, 0.8, Value(), nullptr, c.x0, c.y0);
        ASSERT_EQ(made.size(), 10u);
        h.advance(100);
        EXPECT_TRUE(made[0]->visible);
        // The clips start 0.08 s apart, so the sixth is due at 0.4 s and is still hidden after 0.1
        // s.
        EXPECT_FALSE(made[5]->visible) << "hidden until its own start";
        h.advance(600);
        EXPECT_TRUE(made[0]->parent()) << "still flying";
        EXPECT_LT(made[0]->y, std::isnan(c.y0) ? 480 : c.y0) << "up in the air";
        // The last clip starts 0.08 * 9 = 0.72 s after the first. The wait covers that delay and
        // 200 ms more.
        h.advance(0.08 * 9 * 1000 + 200);
        for (auto& clip : made) {
            EXPECT_FALSE(clip->parent()) << "removed when its flight ended";
            EXPECT_GE(clip->x, c.low);
            EXPECT_LT(clip->x, c.high);
            EXPECT_NEAR(clip->y, std::isnan(c.y0) ? 480 : c.y0, 1e-9)
                << "fell back to the height it rose from";
        }
        // The vector owns the clips too, so it has to be emptied before the live count can return
        // to where it began.
        made.clear();
        EXPECT_EQ(plat::DisplayObject::liveDisplayCount(), live);
    }
}

TEST_F(Effects, ABurstWithACallBackHandsItsClipsOverAndAnEmptyOneDoesNothing) {
    std::vector<plat::ObjectRef> handed;
    auto maker = Value::fn([&]() { return h.platform().library().createClip("MC_exp"); });
    g.animeCoinFerver(3, maker, 0.5, 400, 1, Value(), nullptr, 100, 700,
                      Value::fn([&](plat::Args a) { handed.push_back(a[0].object()); }));
    h.advance(1000);
    ASSERT_EQ(handed.size(), 3u);
    // With a callback the burst leaves the clips on the display, and removing them is up to
    // whoever receives them.
    for (auto& o : handed) EXPECT_TRUE(std::static_pointer_cast<plat::DisplayObject>(o)->parent());

    const std::size_t children = g.numChildren();
    // Even a burst of none returns something that can be called, so callers need no check before
    // disposing.
    Value dispose = g.animeCoinFerver(0, maker);
    dispose();
    EXPECT_EQ(g.numChildren(), children);
}

TEST_F(Effects, DisposingAnItemBurstLeavesThePoolIconsOnTheBattleScreen) {
    Value dispose = g.animeCoinFerver(6, Value::fn([&]() { return g.getItemCache(1); }), 1, 400,
                                      1.1, Value(), g._p, 300, 600, Value::fn([](plat::Args) {}));
    h.advance(200);
    // Disposed after 200 ms, with the burst under way. The long wait that follows would reveal an
    // icon whose start or tween was still pending.
    dispose();
    h.advance(1500);
    for (auto& icon : g._itemPowCache) {
        EXPECT_EQ(icon->parent(), g._p.get());
        EXPECT_FALSE(icon->visible);
        EXPECT_FALSE(h.platform().tweens().has(icon.get()));
    }
    // And they serve the next burst as before.
    EXPECT_EQ(g.getItemCache(1), g._itemPowCache[0]);
}

TEST(EventReward, FloatsItsAmountInTheRightFormAndGoes) {
    struct Case {
        std::string language, amount;
    };
    // Japanese groups by ten thousand, so 12345 reads 1万2345, while English groups by thousands.
    // The language is an option of the harness and has to be set before the game is created.
    for (const Case& c : {Case{"ja-JP", "+1万2345点"}, Case{"en-US", "+12,345points"}}) {
        test::HarnessOptions o;
        o.language = c.language;
        test::Harness h(o);
        GameMain& g = h.game();
        const std::size_t children = g.numChildren();
        g.addCoinAnime(12345, g._isE ? "Event reward\n" : "イベント報酬\n", 10);
        h.frames(2);
        EXPECT_EQ(g.numChildren(), children) << "shows after 0.1 s";
        h.advance(150);
        ASSERT_EQ(g.numChildren(), children + 1) << c.language;
        EXPECT_NE(g._com_txt->htmlText().find(c.amount), std::string::npos)
            << g._com_txt->htmlText();
        // The old child count is the index of the one child added since.
        auto text = g.getChildAt(children);
        const double startY = text->y;
        h.advance(2000);
        // 380 px in 4 s is 95 px a second, so 2 s give 190.
        EXPECT_NEAR(startY - text->y, 190, 5) << "rises 380 px in 4 s, evenly";
        h.advance(2200);
        EXPECT_EQ(g.numChildren(), children);
    }
}

}  // namespace
