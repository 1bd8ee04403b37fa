// Object pools: filled once on the battle screen, handed out in ring order, never allocating
// while the battle runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/harness.h"

namespace {

// Pointers to members let one loop read a pool and its index on any game object, while take goes
// through the game's own hand-out call. A new pool needs a row here and a place in the
// filling-order list below.
struct PoolCase {
    std::string name;
    std::vector<plat::ClipRef> GameMain::*pool;
    std::uint32_t GameMain::*index;
    std::function<plat::ClipRef(GameMain&)> take;
    std::string className;
};

// Called without a kind, getMyShellCache serves the first pool. The first and third pools both
// hold MC_coin and differ in the frame shown, 1 against 2.
std::vector<PoolCase> poolCases() {
    return {
        {"shell1", &GameMain::_myShellCache1, &GameMain::_myShellCache1_index,
         [](GameMain& g) { return g.getMyShellCache(); }, "MC_coin"},
        {"shell2", &GameMain::_myShellCache2, &GameMain::_myShellCache2_index,
         [](GameMain& g) { return g.getMyShellCache(2); }, "MC_shell_star"},
        {"shell3", &GameMain::_myShellCache3, &GameMain::_myShellCache3_index,
         [](GameMain& g) { return g.getMyShellCache(3); }, "MC_coin"},
        {"exp", &GameMain::_expCache, &GameMain::_expCache_index,
         [](GameMain& g) { return g.getExpCache(); }, "MC_exp"},
        {"bakuha", &GameMain::_bakuhaCache, &GameMain::_bakuhaCache_index,
         [](GameMain& g) { return g.getBakuhaCache(); }, "MC_bakuha"},
        {"itemPow", &GameMain::_itemPowCache, &GameMain::_itemPowCache_index,
         [](GameMain& g) { return g.getItemCache(1); }, "MC_icon_pow"},
        {"itemHoming", &GameMain::_itemHomingCache, &GameMain::_itemHomingCache_index,
         [](GameMain& g) { return g.getItemCache(2); }, "MC_icon_homing"},
        {"itemSpeed", &GameMain::_itemSpeedCache, &GameMain::_itemSpeedCache_index,
         [](GameMain& g) { return g.getItemCache(3); }, "MC_icon_speed"},
        {"itemExp", &GameMain::_itemExpCache, &GameMain::_itemExpCache_index,
         [](GameMain& g) { return g.getItemCache(4); }, "MC_icon_ooiri"},
    };
}

class Pools : public ::testing::Test {
  protected:
    // h must stay declared before g: members are initialised in that order, and g is bound to the
    // game inside h.
    test::Harness h;
    GameMain& g = h.game();
};

TEST_F(Pools, AreFilledHiddenAndUntouchableOnTheBattleScreenInTheirOrder) {
    ASSERT_TRUE(g._p);
    // Carried across the pools without a reset, so the rising child indexes prove the order
    // between pools as well as inside each. Starting at -1 lets a clip at index 0 pass.
    long lastIndex = -1;
    // Filling order: the experience icons come before the speed-up icons.
    for (const char* name : {"shell1", "shell2", "shell3", "exp", "bakuha", "itemPow", "itemHoming",
                             "itemExp", "itemSpeed"}) {
        // poolCases lists itemSpeed before itemExp, so each name of the filling order is looked up
        // instead of walking the table as it stands.
        for (auto& c : poolCases()) {
            if (c.name != name) continue;
            const auto& pool = g.*c.pool;
            for (const auto& clip : pool) {
                ASSERT_TRUE(clip) << name;
                EXPECT_EQ(clip->parent(), g._p.get()) << name;
                EXPECT_FALSE(clip->visible) << name;
                EXPECT_FALSE(clip->mouseEnabled) << name;
                EXPECT_EQ(clip->className(), c.className) << name;
                const long index = g._p->getChildIndex(clip.get());
                EXPECT_GT(index, lastIndex) << name;
                lastIndex = index;
            }
        }
    }
    EXPECT_EQ(g._myShellCache3[0]->currentFrame(), 2);
    EXPECT_EQ(g._myShellCache1[0]->currentFrame(), 1);
    EXPECT_DOUBLE_EQ(g._expCache[0]->scaleX, 0.7);
    EXPECT_DOUBLE_EQ(g._expCache[0]->scaleY, 0.7);
}

TEST_F(Pools, HandOutInRingOrderVisibleAndOnTop) {
    for (auto& c : poolCases()) {
        const auto& pool = g.*c.pool;
        // The second round shows the wrap: after the last slot, slot 0 must come again.
        for (std::size_t round = 0; round < 2; ++round) {
            for (std::size_t slot = 0; slot < pool.size(); ++slot) {
                plat::ClipRef clip = c.take(g);
                ASSERT_EQ(clip, pool[slot]) << c.name << " slot " << slot;
                EXPECT_TRUE(clip->visible);
                EXPECT_EQ(g._p->getChildAt(g._p->numChildren() - 1), clip) << c.name;
                clip->visible = false;  // a user ends its use by hiding it
            }
        }
        // An index may rest one past the last slot. In a pool of six it reads 6 after the sixth
        // clip, and the next call hands out slot 0, so it must not be used as a subscript as it
        // is.
        EXPECT_EQ(g.*c.index, pool.size()) << c.name << ": wraps only on the next call";
    }
}

TEST_F(Pools, UnknownKindsGiveNothingAndMoveNoIndex) {
    // Two valid calls first move some indexes, so that a wrongly reset index would show against
    // the values saved next.
    g.getMyShellCache(1);
    g.getItemCache(2);
    std::vector<std::uint32_t> before;
    for (auto& c : poolCases()) before.push_back(g.*c.index);
    for (int kind : {0, 4, -1}) EXPECT_FALSE(g.getMyShellCache(kind)) << kind;
    for (int kind : {0, 5, -3}) EXPECT_FALSE(g.getItemCache(kind)) << kind;
    std::size_t i = 0;
    for (auto& c : poolCases()) EXPECT_EQ(g.*c.index, before[i++]) << c.name;
}

TEST_F(Pools, AClipTakenOverDropsItsPreviousFlight) {
    plat::ClipRef first = g.getItemCache(1);
    bool oldEndingRan = false;
    g.T(plat::Value(first),
        plat::record(
            {{"t", 2}, {"x", 500}, {"comp", plat::Value::fn([&] { oldEndingRan = true; })}}));
    // At 100 ms the two-second flight is still under way, which is the state a taken-over clip can
    // be in.
    h.advance(100);
    for (int i = 0; i < 5; ++i) g.getItemCache(1);
    // This seventh call comes round to the first clip. Its x is read only after the hand-out, and
    // the three seconds that follow would have carried the old flight to its end and run comp.
    plat::ClipRef again = g.getItemCache(1);
    ASSERT_EQ(again, first);
    const double x = again->x;
    h.advance(3000);
    EXPECT_DOUBLE_EQ(again->x, x) << "the old flight no longer moves the clip";
    EXPECT_FALSE(oldEndingRan);
    EXPECT_TRUE(again->visible);
}

TEST_F(Pools, ResetShellStopsAFlightAtOnce) {
    plat::ClipRef shell = g.getMyShellCache(1);
    shell->rotation = 45;
    g.T(plat::Value(shell), plat::record({{"t", 1}, {"y", -200}}));
    h.advance(200);
    // The reset falls 200 ms into a one-second flight, and the wait after it is longer than the
    // rest, so a flight still alive would change y.
    g.resetShell(shell);
    const double y = shell->y;
    h.advance(1000);
    EXPECT_FALSE(shell->visible);
    EXPECT_DOUBLE_EQ(shell->rotation, 0);
    EXPECT_DOUBLE_EQ(shell->y, y);
}

TEST_F(Pools, HandingOutNeverMakesADisplayObject) {
    h.frames(2);
    const long live = plat::DisplayObject::liveDisplayCount();
    // 400 rounds over nine pools make 3600 hand-outs, each with a half-second flight. Frames run
    // only in every twentieth round, so many clips are taken again while still flying.
    for (int i = 0; i < 400; ++i) {
        for (auto& c : poolCases()) {
            plat::ClipRef clip = c.take(g);
            g.T(plat::Value(clip), plat::record({{"t", 0.5}, {"x", 100}}));
        }
        if (i % 20 == 0) h.frames(1);
    }
    // Outlasts the half-second flights, so the count is taken with none of them left running.
    h.advance(1000);
    EXPECT_EQ(plat::DisplayObject::liveDisplayCount(), live);
}

}  // namespace
