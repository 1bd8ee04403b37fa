#pragma once
// The tween engine: animates numeric fields of any object (display objects, plain records,
// lists) over time, runs timers and repeating callers, and pauses and resumes them all.
//
// A tween is described by a record of parameters (names below) and end values: every other
// key holding a number is a field of the target to animate towards that number. The record is
// read when the tween is added and never kept or changed, so one record can start any number
// of identical tweens. The field storage is resolved once, when the tween starts (its delay
// has passed), and then written directly every frame.
//
// Timing: start values are read when the delay has passed, not when the tween is added, so a
// chain of delayed tweens on one field starts each link where the previous one ended. A tween
// updates once a frame; its last update lands exactly on the end values. Callbacks run in the
// order start, (update after each frame's values), complete. A tween with neither duration nor
// delay is applied at once, inside add(). A tween added from a completion counts its delay and
// duration from the moment the completing tween was due, not from the frame that noticed it,
// and when that already lies behind it runs in the same frame: a timer that re-arms itself
// from its completion keeps its average rate, firing several times in a long frame.
//
// Several tweens on one field: when a tween starts it takes over the fields it animates from
// the running tweens of the same target; those keep running (and calling back) for the rest.
//
// The engine owns its tweens, their targets and callbacks until each ends or is removed.
// Callbacks may add tweens, remove the tweens of any target (their own included) and remove
// display objects; removal runs no callback.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/easing.h"
#include "platform/object.h"

namespace plat {

class Clock;
class Loop;
class DisplayObject;

// Parameter names of a tween record. None of them is a field the engine animates.
namespace tween_param {
inline constexpr std::string_view Time = "time";              // duration, seconds (default 0)
inline constexpr std::string_view Delay = "delay";            // seconds before the start
inline constexpr std::string_view Transition = "transition";  // easing name (see easing.h)
inline constexpr std::string_view OnStart = "onStart";        // once, when the delay has passed
inline constexpr std::string_view OnUpdate = "onUpdate";      // after every frame's update
inline constexpr std::string_view OnComplete = "onComplete";  // after the last update
// Control values that bend the path: a record {field: value...} or a list of such records,
// visited in order. Each animated field bends through the values given for it.
inline constexpr std::string_view Bezier = "bezier";
// A repeating caller's number of calls (see Tweens::addCaller).
inline constexpr std::string_view Count = "count";
// Display objects: a colour number tints the object fully towards that colour; null removes
// the tint (fading it out over the duration).
inline constexpr std::string_view Tint = "tint";
// Display objects: the glow's colour, faded from the present colour. The glow's numeric parts
// are fields: "glowAlpha", "glowBlurX", "glowBlurY", "glowStrength". Any of these switches the
// glow on; a glow that was off grows from blur 0.
inline constexpr std::string_view GlowColor = "glowColor";
// The glow's drawing quality; accepted and left to the renderer's own choice.
inline constexpr std::string_view GlowQuality = "glowQuality";
}  // namespace tween_param

class Tweens {
  public:
    explicit Tweens(Clock& clock);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Updates the tweens in the loop's tween phase from now on.
    void attach(Loop& loop);

    // Starts a tween of `target`. Returns false (and does nothing) without a target.
    bool add(const ObjectRef& target, const Object& params);
    // Starts a repeating caller: its onUpdate runs "count" times (default 1) spread over the
    // duration, the easing shaping the spacing, then onComplete. Fields are not animated.
    bool addCaller(const ObjectRef& target, const Object& params);

    // Ends every tween and caller of `target` at once, running none of their callbacks.
    // Returns whether there was any.
    bool remove(const Object* target);
    bool has(const Object* target) const;
    // Tweens and callers alive (waiting, running or paused).
    std::size_t size() const { return live_; }

    // Pauses every tween and caller alive now; each keeps its remaining delay and time.
    // Tweens added while paused run normally and are left alone by resumeAll.
    void pauseAll();
    void resumeAll();

    // One frame at `nowMs` on the clock's run time.
    void update(double nowMs);

  private:
    struct Track;
    struct Tween;

    Tween* allocate();
    Tween* prepare(const ObjectRef& target, const Object& params, bool caller);
    void link(Tween& t);
    void unlink(Tween& t);
    void begin(Tween& t);
    void takeOver(Tween& t);
    void step(Tween& t, double nowMs);
    void stepCaller(Tween& t, double nowMs);
    void finish(Tween& t);
    void kill(Tween& t);
    void sweep();
    static void run(const FunctionRef& fn) { fn->call({}); }

    Clock& clock_;
    std::vector<std::unique_ptr<Tween[]>> chunks_;
    std::vector<Tween*> free_;
    std::vector<Tween*> active_;                          // in the order added
    std::unordered_map<const Object*, Tween*> byTarget_;  // head of each target's chain
    std::size_t live_ = 0;
    std::size_t dead_ = 0;
    int depth_ = 0;  // > 0 while callbacks may be on the stack
    // While a completion runs: the moment its tween was due to end (else -infinity).
    double chainFromMs_ = -std::numeric_limits<double>::infinity();
};

}  // namespace plat
