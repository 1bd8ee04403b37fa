// The tween engine on a virtual clock, and the translation of the game's short tween keys.

#include "platform/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "platform/display.h"
#include "platform/easing.h"
#include "platform/loop.h"
#include "ui/tween_options.h"

namespace {

using plat::list;
using plat::record;
using plat::Value;

// Length of a frame at 60 a second, about 16.667 ms. It has no exact binary form, so sums of
// frames carry small rounding errors that the time comparisons must allow for.
constexpr double FrameMs = 1000.0 / 60;

// Fixture that drives the engine by hand: time passes only when a test moves the clock, and tweens
// move only when update() is called with the new time. The clock is declared before the engine
// because members are built in order of declaration and the engine is built from it.
class TweenEngine : public ::testing::Test {
  protected:
    plat::VirtualClock clock;
    plat::Tweens tweens{clock};

    // Moves the clock first and then updates, so each update sees the time at the end of its
    // frame. update() takes the absolute run time, not the length of the frame.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advance(FrameMs);
            tweens.update(clock.runMs());
        }
    }
    // Runs frames until `ms` have passed (the last frame may be shorter).
    void advance(double ms) {
        // The end is fixed once from the current time, so rounding does not add up from frame to
        // frame. The 1e-9 lets a last full frame count even if the sum lands a hair above the end:
        // advance(500) is 30 frames. advance(290) is 17 frames (283.33 ms) and a short one of 6.67
        // ms.
        double end = clock.runMs() + ms;
        while (clock.runMs() + FrameMs <= end + 1e-9) frames(1);
        if (clock.runMs() < end) {
            clock.advance(end - clock.runMs());
            tweens.update(clock.runMs());
        }
    }
    // A callback that appends `what` to the log.
    Value logs(std::string what) {
        // The text is copied into the callback, but the log is reached through the fixture, so the
        // value must not be called after the test is over.
        return Value::fn([this, what] { log.push_back(what); });
    }
    std::vector<std::string> log;
};

double num(const plat::ObjectRef& o, const char* key) {
    return o->get(key).toNumber();
}

// Both tweens are added at time 0, and the second waits out the 0.5 s of the first. Its start
// value has to be read when its delay ends: halfway it is then at 7, between 10 and 4. Read at
// add() it would start from 0 and be at 2.
TEST_F(TweenEngine, DelayedLinksOfAChainStartWhereThePreviousEnded) {
    auto counter = record({{"n", 0}});
    tweens.add(counter, *record({{"n", 10}, {"time", 0.5}, {"transition", "easeNone"}}));
    tweens.add(counter,
               *record({{"n", 4}, {"time", 0.5}, {"delay", 0.5}, {"transition", "easeNone"}}));
    advance(500);
    EXPECT_NEAR(num(counter, "n"), 10, 1e-9);
    advance(250);
    EXPECT_NEAR(num(counter, "n"), 7, 1e-9);
    advance(250);
    // Compared exactly, unlike the values on the way, because a finished tween must leave its end
    // value itself. A finished tween also no longer counts in size().
    EXPECT_EQ(num(counter, "n"), 4);
    EXPECT_EQ(tweens.size(), 0u);
}

// The duration of 0.37 s is not a whole number of frames, so the last update comes late and has to
// be held to the end value. The elastic curve would show any error, as it swings around its
// target.
TEST_F(TweenEngine, LastUpdateLandsExactlyOnTheEndValuesThenCompletes) {
    auto m = std::make_shared<plat::DisplayObject>();
    m->x = 0.1;
    std::vector<double> seen;
    auto params = record({{"x", 0.3},
                          {"time", 0.37},
                          {"transition", "easeOutElastic"},
                          {"onStart", logs("start")},
                          {"onComplete", logs("complete")}});
    params->set("onUpdate", Value::fn([&] { seen.push_back(m->x); }));
    tweens.add(m, *params);
    advance(2000);
    // Fatal on purpose: back() on an empty vector is undefined behaviour, so the test must stop
    // here if no update ran.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 0.3);  // exactly, not 0.1 + (0.3 - 0.1) * 1
    EXPECT_EQ(m->x, 0.3);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "complete"}));
    EXPECT_EQ(seen.size(), 23u);  // 22 frames reach 0.3666 s, the 23rd passes 0.37 s
}

// Without a "time" key a tween has no duration and applies its values in one step: inside add()
// when there is no delay, otherwise on the frame where the delay ends. In both cases the callbacks
// run once each, in the order start, update, complete.
TEST_F(TweenEngine, ZeroDurationTweens) {
    struct Case {
        const char* name;
        double delay;
        int framesBeforeApplied;  // 0: already applied when add() returns
    };
    for (const Case& c : {Case{"no delay", 0, 0}, Case{"delay 1 s", 1, 60}}) {
        SCOPED_TRACE(c.name);
        // Both cases write to the fixture's log, so the entries of the first must not reach the
        // second.
        log.clear();
        auto m = std::make_shared<plat::DisplayObject>();
        auto params = record({{"alpha", 0.25},
                              {"onStart", logs("start")},
                              {"onUpdate", logs("update")},
                              {"onComplete", logs("complete")}});
        // The key is set only for a real delay, so the first case covers a record that has no
        // "delay" at all.
        if (c.delay) params->set("delay", c.delay);
        tweens.add(m, *params);
        if (c.framesBeforeApplied) {
            // One frame short of the delay: 59 frames reach 983.3 ms, and neither the value nor
            // the callbacks may show anything yet.
            frames(c.framesBeforeApplied - 1);
            EXPECT_EQ(m->alpha, 1);
            EXPECT_TRUE(log.empty());
            frames(1);
        }
        EXPECT_EQ(m->alpha, 0.25);
        EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "complete"}));
        EXPECT_FALSE(tweens.has(m.get()));
    }
}

// The start callback moves x to 50 when the delay ends at 1 s. The tween then runs from 50 to 100
// and is at 75 half a second later. Had the start value been read before the callback, x would be
// at 50 there.
TEST_F(TweenEngine, StartCallbackRunsBeforeStartValuesAreRead) {
    auto m = std::make_shared<plat::DisplayObject>();
    auto params = record({{"x", 100}, {"time", 1}, {"delay", 1}, {"transition", "easeNone"}});
    params->set("onStart", Value::fn([&] { m->x = 50; }));
    tweens.add(m, *params);
    advance(1500);
    EXPECT_NEAR(m->x, 75, 1e-9);
}

// Removing by target drops both tweens of the shell, the flight that is being updated and the fade
// beside it, and neither reports completion. The tween of the other object, run in the same
// frames, must not be disturbed by the change to the set.
TEST_F(TweenEngine, RemoveByTargetFromInsideItsOwnCallback) {
    auto shell = std::make_shared<plat::DisplayObject>();
    auto other = std::make_shared<plat::DisplayObject>();
    // The callback needs the plain pointer: it captures by reference, and the shared pointer is
    // already empty when it runs. Holding a shared pointer in the callback would also add an owner
    // and spoil the lifetime checks below.
    plat::DisplayObject* raw = shell.get();
    int updates = 0;
    auto flight = record({{"y", -1000}, {"time", 10}, {"onComplete", logs("flight done")}});
    flight->set("onUpdate", Value::fn([&] {
                    if (++updates == 3) tweens.remove(raw);  // the shell hit something
                }));
    tweens.add(shell, *flight);
    tweens.add(shell, *record({{"alpha", 0}, {"time", 10}, {"onComplete", logs("fade done")}}));
    tweens.add(other, *record({{"x", 5}, {"time", 0.1}, {"onComplete", logs("other done")}}));
    std::weak_ptr<plat::DisplayObject> watch = shell;
    shell.reset();  // the engine keeps it alive while it runs
    EXPECT_FALSE(watch.expired());
    // Past the 10 s of both shell tweens, so a tween that survived the removal would have logged
    // its completion by now.
    advance(11000);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"other done"}));
    EXPECT_TRUE(watch.expired());  // released once the frame was over
    EXPECT_EQ(tweens.size(), 0u);
}

// A tween with a delay and no fields serves as a plain timer on an empty record. remove() tells
// whether it found something to remove, and a second call for the same target returns false and
// does no harm.
TEST_F(TweenEngine, RemoveDuringDelayMeansTheCallbackNeverRuns) {
    auto timer = record();
    tweens.add(timer, *record({{"delay", 1}, {"onComplete", logs("fired")}}));
    advance(500);
    EXPECT_TRUE(tweens.remove(timer.get()));
    EXPECT_FALSE(tweens.remove(timer.get()));  // nothing left: left alone
    advance(2000);
    EXPECT_TRUE(log.empty());
}

// A pause takes in only the tweens that exist when it is called. The old one stops at 4 after 400
// ms, sits out the 1000 ms, and needs 600 ms more after the resume. The fresh one has run 1000 of
// its 2000 ms at the resume and 1600 ms at the next check, hence 5 and then 8.
TEST_F(TweenEngine, PauseKeepsRemainingTimeAndLeavesNewTweensAlone) {
    auto old = record({{"n", 0}});
    auto fresh = record({{"n", 0}});
    tweens.add(old, *record({{"n", 10},
                             {"time", 1},
                             {"transition", "easeNone"},
                             {"onComplete", logs("old done")}}));
    advance(400);
    EXPECT_NEAR(num(old, "n"), 4, 1e-9);
    tweens.pauseAll();
    // Started while paused: runs at once and normally.
    tweens.add(fresh, *record({{"n", 10},
                               {"time", 2},
                               {"transition", "easeNone"},
                               {"onComplete", logs("fresh done")}}));
    advance(1000);
    EXPECT_NEAR(num(old, "n"), 4, 1e-9);
    EXPECT_NEAR(num(fresh, "n"), 5, 1e-9);
    tweens.resumeAll();
    // The fresh tween was never paused, so the resume does not shift it.
    advance(600);
    EXPECT_NEAR(num(old, "n"), 10, 1e-9);
    EXPECT_NEAR(num(fresh, "n"), 8, 1e-9);
    advance(400);
    EXPECT_EQ(log, (std::vector<std::string>{"old done", "fresh done"}));
}

// A pause also stops a delay that is still running. 700 ms are used up before it, so 300 ms
// remain: after 290 ms (990 in all) nothing has fired, after 20 more (1010) the timer has.
TEST_F(TweenEngine, PausedDelayKeepsItsRemainder) {
    auto timer = record();
    tweens.add(timer, *record({{"delay", 1}, {"onComplete", logs("fired")}}));
    advance(700);
    tweens.pauseAll();
    advance(5000);
    tweens.resumeAll();
    advance(290);
    EXPECT_TRUE(log.empty());
    advance(20);
    EXPECT_EQ(log.size(), 1u);
}

// A caller animates no fields: it makes "count" calls to onUpdate spread over "time", here near
// 333, 667 and 1000 ms. Calls happen only on updates, so the first two may be off by up to a
// frame, while the third falls on the end of the sixtieth frame. Completion is reported once,
// after all the calls.
TEST_F(TweenEngine, CallerSpreadsItsCallsOverTheDuration) {
    auto target = record();
    std::vector<double> at;
    auto params = record(
        {{"count", 3}, {"time", 1}, {"transition", "easeNone"}, {"onComplete", logs("done")}});
    params->set("onUpdate", Value::fn([&] { at.push_back(clock.runMs()); }));
    tweens.addCaller(target, *params);
    advance(2000);
    ASSERT_EQ(at.size(), 3u);
    EXPECT_NEAR(at[0], 1000.0 / 3, FrameMs);
    EXPECT_NEAR(at[1], 2000.0 / 3, FrameMs);
    EXPECT_NEAR(at[2], 1000, 1e-6);
    EXPECT_EQ(log, (std::vector<std::string>{"done"}));
}

// The second tween takes x over when its delay ends at 0.5 s, and finishes at 0.9 s. The first
// then writes only y, also on its last update at 1 s, where it would otherwise put x back to 100.
// It still completes, so the log has "second" before "first".
TEST_F(TweenEngine, LaterTweenTakesOverAFieldButTheEarlierStillCompletes) {
    auto m = record({{"x", 0}});
    tweens.add(m, *record({{"x", 100},
                           {"y", 100},
                           {"time", 1},
                           {"transition", "easeNone"},
                           {"onComplete", logs("first")}}));
    tweens.add(m, *record({{"x", -50},
                           {"time", 0.4},
                           {"delay", 0.5},
                           {"transition", "easeNone"},
                           {"onComplete", logs("second")}}));
    advance(1000);
    EXPECT_EQ(num(m, "x"), -50);
    EXPECT_EQ(num(m, "y"), 100);
    EXPECT_EQ(log, (std::vector<std::string>{"second", "first"}));
}

// Field names are resolved by the kind of target: "1" is an index into the list, "width" and the
// colour values belong to the display object. No transition is given, so only the end values are
// checked.
TEST_F(TweenEngine, AnimatesFieldsOfRecordsListsAndDisplayObjects) {
    auto items = list({1, 2});
    tweens.add(items, *record({{"1", 12}, {"time", 0.5}}));
    frames(3);
    // Growing from 2 to 102 items can move the storage of the vector. A tween that held a pointer
    // to its element would write to freed memory, so the element has to be found anew by its
    // index.
    items->items.resize(102, Value(0.0));  // the list grows under the running tween
    auto box = std::make_shared<plat::Shape>();
    box->beginFill(0xFF0000);
    box->drawRect(0, 0, 10, 20);
    tweens.add(box,
               *record({{"width", 40}, {"brightness", -0.7}, {"saturation", 0}, {"time", 0.5}}));
    advance(600);
    EXPECT_EQ(items->at(1).number(), 12);
    EXPECT_EQ(items->size(), 102u);
    EXPECT_NEAR(box->width(), 40, 1e-9);
    EXPECT_EQ(box->brightness, -0.7);
    EXPECT_EQ(box->saturation, 0);
}

// From no tint, the colour is set at once and only the amount runs from 0 to 1. From one tint to
// another the channels are mixed: halfway from red to blue, red and blue are both near 127.5,
// which is why the checks allow 1. A null tint without a time clears it before add() returns.
TEST_F(TweenEngine, TintSetsAndClears) {
    auto m = std::make_shared<plat::DisplayObject>();
    tweens.add(m, *record({{"tint", 0xFF0000}, {"time", 1}, {"transition", "easeNone"}}));
    advance(500);
    EXPECT_NEAR(m->tintAmount, 0.5, 1e-9);
    EXPECT_EQ(m->tintColor, 0xFF0000u);  // one colour all the way, only its amount grows
    advance(500);
    EXPECT_EQ(m->tintAmount, 1);
    // Red towards blue passes through a mix of the two, never through black.
    tweens.add(m, *record({{"tint", 0x0000FF}, {"time", 1}, {"transition", "easeNone"}}));
    advance(500);
    // The shifts take the channels out of a 0xRRGGBB value: red from the top byte, then green,
    // then blue from the lowest.
    EXPECT_NEAR((m->tintColor >> 16) & 0xFF, 128, 1);
    EXPECT_EQ((m->tintColor >> 8) & 0xFF, 0u);
    EXPECT_NEAR(m->tintColor & 0xFF, 128, 1);
    advance(500);
    tweens.add(m, *record({{"tint", nullptr}}));
    EXPECT_EQ(m->tintAmount, 0);
}

// A glow that was off takes its colour and full strength from the start, and only the blur grows.
// Halfway the strength is already 3333 while the blur is 2 of 4. Otherwise the blur and the
// strength would both fade in.
TEST_F(TweenEngine, GlowSwitchesOnAndGrowsFromNothing) {
    auto m = std::make_shared<plat::DisplayObject>();
    ASSERT_FALSE(m->glow.active);
    tweens.add(m, *record({{"glowColor", 0xFF0000},
                           {"glowStrength", 3333},
                           {"glowBlurX", 4},
                           {"glowBlurY", 4},
                           {"glowQuality", 2},
                           {"time", 1},
                           {"transition", "easeNone"}}));
    advance(500);
    EXPECT_TRUE(m->glow.active);
    EXPECT_EQ(m->glow.color, 0xFF0000u);
    EXPECT_EQ(m->glow.strength, 3333);
    EXPECT_NEAR(m->glow.blurX, 2, 1e-9);
    advance(500);
    EXPECT_EQ(m->glow.blurY, 4);
}

// Start and end are both 0, so any movement comes from the control values alone. "bezier" takes a
// single record or a list of them, and the end value must still be met exactly.
TEST_F(TweenEngine, BezierBendsThroughControlValues) {
    auto one = record({{"x", 0}});
    tweens.add(
        one,
        *record(
            {{"x", 0}, {"time", 1}, {"transition", "easeNone"}, {"bezier", record({{"x", 100}})}}));
    auto path = record({{"x", 0}});
    tweens.add(path, *record({{"x", 0},
                              {"time", 1},
                              {"transition", "easeNone"},
                              {"bezier", list({record({{"x", 100}}), record({{"x", -100}})})}}));
    advance(500);
    EXPECT_NEAR(num(one, "x"), 50, 1e-9);  // (1-u)^2 0 + 2u(1-u) 100 + u^2 0 at u = 0.5
    EXPECT_NEAR(num(path, "x"), 0, 1e-9);  // the middle of two opposite bends
    advance(250);
    // The bound is loose on purpose of shape: two joined quadratic bends would give -50 here and a
    // single cubic about -28. Both lie well on the side of the second control.
    EXPECT_LT(num(path, "x"), -20);  // bending through the second control
    advance(250);
    EXPECT_EQ(num(one, "x"), 0);
    EXPECT_EQ(num(path, "x"), 0);
}

// The timer ends on the sixth frame and adds two tweens from its completion. The instant one sets
// n to 5 at once; the timed one must not be updated in the same frame, so n is still 5 and one
// tween is left.
TEST_F(TweenEngine, TweensStartedFromCallbacksWaitForTheNextFrame) {
    auto m = record({{"n", 0}});
    auto params = record({{"delay", 0.1}});
    params->set("onComplete", Value::fn([&] {
                    tweens.add(m, *record({{"n", 1}, {"time", 1}}));
                    tweens.add(m, *record({{"n", 5}}));  // instant, even inside a callback
                }));
    tweens.add(m, *params);
    advance(100);
    EXPECT_EQ(num(m, "n"), 5);
    EXPECT_EQ(tweens.size(), 1u);
}

// A timer that re-arms itself from its completion keeps its rate: each link counts from the
// moment the previous one was due, so 1/16-s links at 60 frames a second fire 16 times a
// second, not 15, and a long frame fires every link it covers.
TEST_F(TweenEngine, ATimerReArmedFromItsCompletionKeepsItsAverageRate) {
    auto timer = record();
    int fired = 0;
    // A std::function, since the inner callback has to call arm by name, which a plain lambda
    // cannot do. The callbacks hold references to arm and fired, so the timer must not outlive
    // this test body.
    std::function<void()> arm = [&] {
        auto params = record({{"time", 1.0 / 16}});
        params->set("onStart", Value::fn([&] { ++fired; }));
        params->set("onComplete", Value::fn([&] { arm(); }));
        tweens.add(timer, *params);
    };
    arm();
    // 16 s hold 256 links of 62.5 ms. If each link counted from the frame that noticed the end of
    // the last, it would take 4 frames (66.7 ms), and only 240 would fit. Starts are counted, so
    // the link that begins right at 16 s may or may not be included: 256 or 257.
    frames(16 * 60);
    EXPECT_GE(fired, 256);
    EXPECT_LE(fired, 257);

    fired = 0;
    clock.advance(1000);  // one frame of a whole second
    tweens.update(clock.runMs());
    EXPECT_EQ(fired, 16);
    // The timer re-arms itself without end, and its callbacks refer to locals of this test, so it
    // is taken out before they go.
    tweens.remove(timer.get());
}

// Looks names up in two ways: the list must resolve name by name, and every curve in the engine's
// own table must run from 0 to 1. A curve that missed either end would make a tween jump. An
// unknown name gives a null pointer, not a default curve.
TEST(Easing, EveryNameStartsAtZeroAndEndsAtOne) {
    const char* gameNames[] = {
        "easeNone",       "easeOutQuad",     "easeOutExpo",     "easeOutBack", "easeOutBounce",
        "easeOutElastic", "easeOutInQuad",   "easeOutInExpo",   "easeInBack",  "easeInOutQuad",
        "easeInOutExpo",  "easeInOutBack",   "easeInOutBounce", "easeInExpo",  "easeInQuad",
        "easeInBounce",   "easeInOutElastic"};
    for (const char* n : gameNames) EXPECT_NE(plat::easingByName(n), nullptr) << n;
    EXPECT_EQ(plat::easingNames().size(), 42u);  // linear twice, 10 families x 4
    for (auto name : plat::easingNames()) {
        auto f = plat::easingByName(name);
        EXPECT_NEAR(f(0), 0, 1e-9) << name;
        EXPECT_NEAR(f(1), 1, 1e-9) << name;
    }
    EXPECT_EQ(plat::easingByName("easeSideways"), nullptr);
}

// Fixed points that tell the variants apart. The combined curves are two half-size copies:
// easeInOutQuad at 0.25 is half of easeInQuad at 0.5 (0.125), and easeOutInQuad at 0.25 is half of
// easeOutQuad at 0.5 (0.375). Back and elastic curves may leave the range 0 to 1, the bounce may
// not.
TEST(Easing, ShapesOfTheCurves) {
    auto at = [](const char* name, double t) { return plat::easingByName(name)(t); };
    EXPECT_DOUBLE_EQ(at("easeOutQuad", 0.5), 0.75);
    EXPECT_DOUBLE_EQ(at("easeInQuad", 0.5), 0.25);
    EXPECT_DOUBLE_EQ(at("easeInOutQuad", 0.25), 0.125);
    EXPECT_DOUBLE_EQ(at("easeOutInQuad", 0.25), 0.375);
    EXPECT_LT(at("easeInBack", 0.2), 0);   // pulls back first
    EXPECT_GT(at("easeOutBack", 0.8), 1);  // overshoots
    EXPECT_GT(at("easeOutElastic", 0.1), 1);
    EXPECT_NEAR(at("easeOutBounce", 1 / 2.75), 1, 1e-12);  // first touch of the floor
    for (double t = 0; t <= 1; t += 0.01) {
        EXPECT_GE(at("easeOutBounce", t), 0);
        EXPECT_LE(at("easeOutBounce", t), 1 + 1e-12);
    }
}

// The out-in back and elastic curves are the standard ones (overshoot 1.70158, period 0.3),
// written out here from the equations with begin 0, change 1 and duration 1.
TEST(Easing, OutInBackAndElasticFollowTheStandardEquations) {
    constexpr double pi = 3.14159265358979323846;
    // In these four functions t runs from 0 to 1, b is the value at the start and c the change
    // over the whole curve. They take b and c so that each can be squeezed into one half of the
    // combined curve.
    auto outBack = [](double t, double b, double c) {
        const double s = 1.70158;
        t = t - 1;
        return c * (t * t * ((s + 1) * t + s) + 1) + b;
    };
    auto inBack = [](double t, double b, double c) {
        const double s = 1.70158;
        return c * t * t * ((s + 1) * t - s) + b;
    };
    auto outElastic = [&](double t, double b, double c) {
        if (t == 0) return b;
        // The formula does not end exactly on its target: at t = 1 the wave still has a height of
        // 2^-10 and a sine of 0.5, about 0.0005 too much. The end is therefore returned directly.
        if (t == 1) return b + c;
        const double p = 0.3, s = p / 4;
        return c * std::pow(2, -10 * t) * std::sin((t - s) * (2 * pi) / p) + c + b;
    };
    auto inElastic = [&](double t, double b, double c) {
        // Here the leftover of about 0.0005 lies at the start, as this curve mirrors the one
        // above.
        if (t == 0) return b;
        if (t == 1) return b + c;
        const double p = 0.3, s = p / 4;
        t -= 1;
        return -(c * std::pow(2, 10 * t) * std::sin((t - s) * (2 * pi) / p)) + b;
    };
    // Plays the "out" curve over the first half of the time and of the distance, then the "in"
    // curve over the second. At t = 0.7 it calls in(0.4, 0.5, 0.5). At exactly 0.5 the second
    // branch is taken and gives its start value, 0.5.
    auto outIn = [](auto out, auto in, double t) {
        return t < 0.5 ? out(t * 2, 0, 0.5) : in(t * 2 - 1, 0.5, 0.5);
    };
    for (double t : {0.1, 0.2, 0.3, 0.45, 0.5, 0.55, 0.7, 0.8, 0.9}) {
        SCOPED_TRACE(t);
        EXPECT_NEAR(plat::easingByName("easeOutInBack")(t), outIn(outBack, inBack, t), 1e-12);
        EXPECT_NEAR(plat::easingByName("easeOutInElastic")(t), outIn(outElastic, inElastic, t),
                    1e-12);
    }
}

// ---- the game's short keys

struct Translation {
    const char* name;
    plat::ObjectRef in;
    std::vector<std::pair<std::string, Value>> out;  // every key of the result
    bool caller = false;
};

TEST(TweenOptions, ShortKeysBecomeEngineParameters) {
    // Two separate functions, so that the cases with both "comp" and "cp" can show which of them
    // became onComplete: "cp" wins unless it is null.
    auto f = Value::fn([] {});
    auto g = Value::fn([] {});
    // "s" fills both scales and "sx" or "sy" then overrides one, so s 2 with sx 1 gives 1 and 2.
    // "gl" sets both blurs, with white as the colour unless "glc" names one. An empty or null "tr"
    // means easeNone, while an absent or undefined one adds no transition. A nonzero "interval"
    // makes a caller, which gets easeNone if no easing is named, and 99999 for a missing count and
    // time.
    std::vector<Translation> cases = {
        {"scale then horizontal scale",
         record({{"s", 2}, {"sx", 1}}),
         {{"scaleX", 1}, {"scaleY", 2}}},
        {"every plain key",
         record({{"br", -0.7},
                 {"r", 45},
                 {"sy", 3},
                 {"t", 0.3},
                 {"d", 1},
                 {"a", 0},
                 {"w", 10},
                 {"h", 20},
                 {"sat", 0},
                 {"x", 5}}),
         {{"brightness", -0.7},
          {"rotation", 45},
          {"scaleY", 3},
          {"time", 0.3},
          {"delay", 1},
          {"alpha", 0},
          {"width", 10},
          {"height", 20},
          {"saturation", 0},
          {"x", 5}}},
        {"empty easing", record({{"tr", ""}}), {{"transition", "easeNone"}}},
        {"null easing", record({{"tr", nullptr}}), {{"transition", "easeNone"}}},
        {"named easing", record({{"tr", "easeOutBack"}}), {{"transition", "easeOutBack"}}},
        {"no easing", record({{"t", 1}}), {{"time", 1}}},
        {"null update", record({{"up", nullptr}}), {}},
        {"comp then cp", record({{"comp", f}, {"cp", g}}), {{"onComplete", g}}},
        {"comp alone", record({{"comp", f}, {"cp", nullptr}}), {{"onComplete", f}}},
        {"glow 0",
         record({{"gl", 0}}),
         {{"glowColor", 0xFFFFFF}, {"glowStrength", 3333}, {"glowBlurX", 0}, {"glowBlurY", 0}}},
        {"red glow",
         record({{"gl", 3}, {"glc", 0xFF0000}}),
         {{"glowColor", 0xFF0000}, {"glowStrength", 3333}, {"glowBlurX", 3}, {"glowBlurY", 3}}},
        {"start", record({{"st", f}}), {{"onStart", f}}},
        {"undefined counts as absent", record({{"s", Value()}, {"tr", Value()}}), {}},
        {"interval 0 is no caller", record({{"interval", 0}, {"t", 2}}), {{"time", 2}}},
        {"interval without count",
         record({{"interval", 1}, {"up", f}}),
         {{"onUpdate", f}, {"transition", "easeNone"}, {"count", 99999}, {"time", 99999}},
         true},
        {"interval with count",
         record({{"interval", 0.5}, {"count", 3}, {"t", 1}}),
         {{"count", 3}, {"time", 1}, {"transition", "easeNone"}},
         true},
        {"interval keeps its easing",
         record({{"interval", 1}, {"tr", "easeInQuad"}}),
         {{"transition", "easeInQuad"}, {"count", 99999}, {"time", 99999}},
         true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ui::translateTweenOptions(*c.in), c.caller);
        // The loop below looks only for expected keys. The equal count is what catches a short key
        // left behind or an extra one added.
        EXPECT_EQ(c.in->fields().size(), c.out.size());
        for (auto& [key, want] : c.out) {
            Value got = c.in->get(key);
            EXPECT_TRUE(got.strictEquals(want)) << key << " = " << got.toText();
        }
    }
}

// Records are passed to the helpers more than once, so a second translation must change nothing.
// The record mixes keys that expand ("s", "gl"), override ("sx") and take a default ("tr").
TEST(TweenOptions, ATranslatedRecordTranslatesToItselfAgain) {
    auto f = Value::fn([] {});
    auto o = record({{"s", 2}, {"sx", 1}, {"t", 0.2}, {"tr", ""}, {"comp", f}, {"gl", 2}});
    ui::translateTweenOptions(*o);
    auto before = o->fields();
    ui::translateTweenOptions(*o);
    ASSERT_EQ(o->fields().size(), before.size());
    for (auto& [k, v] : before) EXPECT_TRUE(o->get(k).strictEquals(v)) << k;
}

// The control record inside "be" uses short keys as well and is translated in place: "bezier" must
// hold the very same object, now with both scales filled.
TEST(TweenOptions, BezierWithScaleFillsBothScales) {
    auto be = record({{"s", 3}});
    auto o = record({{"be", be}, {"s", 1}});
    ui::translateTweenOptions(*o);
    EXPECT_EQ(o->get("bezier").object(), be);
    EXPECT_EQ(be->get("scaleX").number(), 3);
    EXPECT_EQ(be->get("scaleY").number(), 3);
    // And the engine bends both scales towards 3 on the way to 1.
    plat::VirtualClock clock;
    plat::Tweens tweens(clock);
    auto m = std::make_shared<plat::DisplayObject>();
    // Set after the translation, so the engine's own key names are used directly.
    o->set("time", 1);
    o->set("transition", "easeNone");
    tweens.add(m, *o);
    clock.advance(500);
    tweens.update(clock.runMs());
    EXPECT_NEAR(m->scaleX, 2, 1e-9);  // 0.25 x 1 + 0.5 x 3 + 0.25 x 1
    EXPECT_NEAR(m->scaleY, 2, 1e-9);
    clock.advance(500);
    tweens.update(clock.runMs());
    EXPECT_EQ(m->scaleX, 1);
}

// ---- the game's helpers over the engine, on the real platform with virtual time

namespace helpers {

using plat::record;
using plat::Value;

// Options for a harness with the boot step switched off; the tests below work on the game object
// and its tween helpers alone.
test::HarnessOptions quickStart() {
    test::HarnessOptions o;
    o.boot = false;
    return o;
}

// Fixture for the game's helpers. The game reference points into the harness, so the harness has
// to be declared before it. Time moves only through the harness, and every test gets its own
// harness and log.
class TweenHelper : public ::testing::Test {
  protected:
    test::Harness h{quickStart()};
    GameMain& g = h.game();
    std::vector<std::string> log;

    Value logs(std::string what) {
        return Value::fn([this, what] { log.push_back(what); });
    }
    std::shared_ptr<plat::DisplayObject> clip() { return std::make_shared<plat::DisplayObject>(); }
};

// The first call rewrites the shared record to the engine's keys, and the second gets it in that
// form. Both clips must end alike, and the one completion callback runs once for each of them.
TEST_F(TweenHelper, OneRecordServesTwoTargetsAlike) {
    auto o = record({{"s", 2}, {"sx", 1}, {"t", 0.2}, {"tr", ""}, {"comp", logs("done")}});
    auto a = clip(), b = clip();
    g.T(Value(a), o);
    EXPECT_FALSE(o->has("s") || o->has("sx") || o->has("t") || o->has("tr") || o->has("comp"));
    g.T(Value(b), o);
    h.advance(300);
    for (auto& m : {a, b}) {
        EXPECT_EQ(m->scaleX, 1);
        EXPECT_EQ(m->scaleY, 2);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"done", "done"}));
}

// The three clips differ only in "tr". Empty and null give a straight line, so x is 50 at half
// time. Without the key the curve is easeOutExpo: 100 x (1 - 2^-5) = 96.875.
TEST_F(TweenHelper, EmptyOrNullEasingIsLinearAndNoneIsTheDefault) {
    auto linear1 = clip(), linear2 = clip(), fallback = clip();
    g.T(Value(linear1), record({{"x", 100}, {"t", 1}, {"tr", ""}}));
    g.T(Value(linear2), record({{"x", 100}, {"t", 1}, {"tr", nullptr}}));
    g.T(Value(fallback), record({{"x", 100}, {"t", 1}}));
    h.advance(500);
    EXPECT_NEAR(linear1->x, 50, 1e-6);
    EXPECT_NEAR(linear2->x, 50, 1e-6);
    EXPECT_NEAR(fallback->x, 100 * (1 - std::pow(2, -5)), 1e-6);  // easeOutExpo
}

// The clock is never moved here, so every value and the completion must come from the call itself.
TEST_F(TweenHelper, WithNeitherTimeNorDelayValuesAreInPlaceWhenTReturns) {
    auto m = clip();
    g.T(Value(m), record({{"a", 0.5}, {"gl", 3}, {"glc", 0xFF0000}, {"comp", logs("done")}}));
    EXPECT_EQ(m->alpha, 0.5);
    EXPECT_TRUE(m->glow.active);
    EXPECT_EQ(m->glow.color, 0xFF0000u);
    EXPECT_EQ(m->glow.strength, 3333);
    EXPECT_EQ(m->glow.blurX, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"done"}));
}

// The one-shot is due at 1000 ms. The kept timer is removed at 300 ms, before its 500, and armed
// again for 800. So the log holds only the second arming at 900 ms, and "st" and "comp" as well at
// 1100. The last 2 s show that nothing fires twice.
TEST_F(TweenHelper, Timers) {
    // One-shot: "st" and "comp" at the same moment, "st" first.
    g.T(Value(record()), record({{"d", 1}, {"st", logs("st")}, {"comp", logs("comp")}}));
    // Cancellable: re-armed with RT, then T again.
    auto kept = record();
    g.T(Value(kept), record({{"d", 0.5}, {"comp", logs("first arming")}}));
    h.advance(300);
    g.RT(Value(kept));
    g.RT(Value(kept));  // nothing left: left alone
    g.T(Value(kept), record({{"d", 0.5}, {"comp", logs("second arming")}}));
    h.advance(600);
    EXPECT_EQ(log, (std::vector<std::string>{"second arming"}));
    h.advance(200);
    EXPECT_EQ(log, (std::vector<std::string>{"second arming", "st", "comp"}));
    h.advance(2000);
    EXPECT_EQ(log.size(), 3u);
}

// Without a count the ticker calls once a second, so 3.5 s give 3 calls. With a count and "t" the
// calls spread over "t": 3 calls within 1 s. The interval of 0.5 then only marks the record as a
// caller and does not set the pace.
TEST_F(TweenHelper, IntervalForms) {
    int endless = 0, counted = 0;
    auto ticker = record();
    g.T(Value(ticker), record({{"interval", 1}, {"up", Value::fn([&] { ++endless; })}}));
    auto three = record();
    g.T(Value(three), record({{"interval", 0.5},
                              {"count", 3},
                              {"t", 1},
                              {"up", Value::fn([&] { ++counted; })},
                              {"comp", logs("three")}}));
    h.advance(3500);
    EXPECT_EQ(endless, 3);
    EXPECT_EQ(counted, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"three"}));
    EXPECT_TRUE(h.platform().tweens().has(ticker.get()));  // 99999 calls to go
    // The ticker is far from done and its callback refers to a local counter, so it is stopped
    // before the test ends.
    g.RT(Value(ticker));
}

// The third argument of IT is the number of passes: 0 starts nothing and calls nothing, 3 runs the
// tween three times with "st" and the final callback in each pass, and -1 repeats until the target
// carries isITEnd.
TEST_F(TweenHelper, RepetitionByCountAndByEndFlag) {
    auto target = record({{"n", 0}});
    g.IT(Value(target), record({{"n", 1}, {"t", 0.1}}), 0, logs("never"));
    EXPECT_FALSE(h.platform().tweens().has(target.get()));

    int passes = 0, starts = 0;
    auto counted = record({{"n", 0}});
    g.IT(Value(counted), record({{"n", 5}, {"t", 0.1}, {"st", Value::fn([&] { ++starts; })}}), 3,
         Value::fn([&] { ++passes; }));
    h.advance(1000);
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(counted->get("n").number(), 5);

    int loops = 0;
    auto endless = clip();
    g.IT(Value(endless), record({{"x", 10}, {"t", 0.1}}), -1, Value::fn([&] { ++loops; }));
    h.advance(250);  // in the third pass
    // The flag is set on the target itself at 250 ms, inside the pass from 200 to 300 ms. That
    // pass runs to its end and is counted, and no fourth one starts.
    endless->set("isITEnd", true);
    h.advance(1000);
    EXPECT_EQ(loops, 3);  // the pass under way still ends with its comp2
    EXPECT_FALSE(h.platform().tweens().has(endless.get()));
}

// After the inner block only weak pointers are left, so the running repetition alone keeps the
// clip and its options alive. A callback that owned itself through the repetition would form a
// cycle, and the last two checks would fail.
TEST_F(TweenHelper, RepetitionStoppedByRemovalFreesItsRecordAndTarget) {
    std::weak_ptr<plat::Object> target, options;
    {
        auto m = clip();
        auto o = record({{"x", 10}, {"t", 0.1}});
        target = m;
        options = o;
        g.IT(Value(m), o);
    }
    h.advance(350);
    EXPECT_FALSE(target.expired());
    // The locked pointer lives only for this statement. The frame after it gives the engine the
    // chance to let go of what was removed.
    g.RT(Value(target.lock()));
    h.frames(1);
    EXPECT_TRUE(target.expired());
    EXPECT_TRUE(options.expired());
}

// TR runs a tween and then takes the clip off its parent. An own "comp" is kept and runs first, so
// it still sees the parent. At 300 ms the plain clip (0.2 s) is out and the other (0.4 s) is still
// in. A record has no parent and is simply tweened.
TEST_F(TweenHelper, TRTakesTheClipOffItsParentAtTheEnd) {
    auto parent = std::make_shared<plat::DisplayContainer>();
    auto plain = clip(), withComp = clip();
    parent->addChild(plain);
    parent->addChild(withComp);
    g.TR(Value(plain), record({{"a", 0}, {"t", 0.2}}));
    g.TR(Value(withComp), record({{"a", 0}, {"t", 0.4}, {"comp", Value::fn([&] {
                                                             log.push_back(withComp->parent()
                                                                               ? "comp, still in"
                                                                               : "out");
                                                         })}}));
    auto counter = record({{"n", 0}});
    g.TR(Value(counter), record({{"n", 3}, {"t", 0.1}}));  // a record: just T
    h.advance(300);
    EXPECT_EQ(plain->parent(), nullptr);
    EXPECT_EQ(withComp->parent(), parent.get());
    EXPECT_EQ(counter->get("n").number(), 3);
    h.advance(200);
    EXPECT_EQ(withComp->parent(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"comp, still in"}));
}

// TV hides the clip at once and shows it when the delay ends, before "st" is called. The checks at
// 990 and 1020 ms stand on either side of the 1 s delay.
TEST_F(TweenHelper, TVStaysHiddenThroughTheDelay) {
    auto m = clip();
    g.TV(m, record({{"d", 1}, {"t", 0.5}, {"y", 10}, {"st", Value::fn([&] {
                                                          log.push_back(m->visible
                                                                            ? "st sees it shown"
                                                                            : "st sees it hidden");
                                                      })}}));
    EXPECT_FALSE(m->visible);
    h.advance(990);
    EXPECT_FALSE(m->visible);
    h.advance(30);
    EXPECT_TRUE(m->visible);
    EXPECT_EQ(log, (std::vector<std::string>{"st sees it shown"}));
}

// Flash sets the brightness at once and lets it fall back to 0. For the dark clip that takes 0.4 s
// from -2, so about half way it is near -1; the wide margin covers the short hold and the frame
// steps. The default form starts at 2 and is over within 200 ms.
TEST_F(TweenHelper, FlashPulsesBrightness) {
    auto dark = clip(), bright = clip();
    g.Flash(dark, -2, 0.4);
    g.Flash(bright);
    EXPECT_EQ(dark->brightness, -2);
    EXPECT_EQ(bright->brightness, 2);
    h.advance(210);  // 0.01 s, then half of 0.4 s, linear
    EXPECT_NEAR(dark->brightness, -1, 0.1);
    EXPECT_EQ(bright->brightness, 0);
    h.advance(300);
    EXPECT_EQ(dark->brightness, 0);
    // The shared records of the default form serve every call.
    g.Flash(bright);
    // Translation rewrites records in place, so a second call of the default form shows that the
    // first has not spoiled the records they share.
    EXPECT_EQ(bright->brightness, 2);
    h.advance(200);
    EXPECT_EQ(bright->brightness, 0);
}

// The callback adds an item on every call. If the length were read again on each round, the loop
// would never end; read once, it visits just the first three items.
TEST_F(TweenHelper, ExeArrayReadsTheLengthOnce) {
    auto items = plat::list({1, 2, 3});
    std::vector<double> seen;
    g.exeArray(items, Value::fn([&](plat::Args a) {
                   seen.push_back(a[0].number());
                   items->push(99);
               }));
    EXPECT_EQ(seen, (std::vector<double>{1, 2, 3}));
}

}  // namespace helpers

}  // namespace
