/*
 * Turns a parameter record into a pooled tween and carries it from waiting to running to dead.
 * prepare() parses the record into tracks and queues the tween; on the first frame that reaches
 * its start, update() calls begin(), then step() or stepCaller() each frame until finish().
 * Callbacks can re-enter add() and remove(), so kill() just marks and unlinks a tween, and sweep()
 * recycles it once depth_ is back at 0. Inside a callback, active_ may therefore still hold dead
 * tweens that byTarget_ no longer lists.
 */
#include "platform/tween.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/display.h"
#include "platform/loop.h"

namespace plat {

namespace {

// Frames land on times computed in floating point; a tween due "at" a time starts on the frame
// that reaches it within this margin.
constexpr double TimeSlackMs = 1e-6;
constexpr std::size_t ChunkSize = 256;

// Succeeds when the whole key is a decimal index: "12" gives 12, while "12a", "-1" and "" fail.
// The caller then leaves the key as an ordinary field.
bool parseIndex(std::string_view key, std::size_t& out) {
    if (key.empty()) return false;
    auto r = std::from_chars(key.data(), key.data() + key.size(), out);
    return r.ec == std::errc() && r.ptr == key.data() + key.size();
}

// Negative, NaN and infinite times all count as 0, so later arithmetic on startMs and durationMs
// stays free of NaN from the record.
double seconds(const Value& v) {
    double s = v.toNumber();
    return std::isfinite(s) && s > 0 ? s : 0;
}

bool isGlowField(std::string_view key) {
    return key == "glowAlpha" || key == "glowBlurX" || key == "glowBlurY" || key == "glowStrength";
}

double channel(std::uint32_t colour, int shift) {
    return (colour >> shift) & 0xFF;
}

// The clamp matters because an easing may overshoot 0..1; without it a channel above 255 would
// spill into its neighbour.
std::uint32_t packChannel(double v, int shift) {
    long c = std::lround(std::clamp(v, 0.0, 255.0));
    return static_cast<std::uint32_t>(c) << shift;
}

std::uint32_t mixColour(std::uint32_t a, std::uint32_t b, double e) {
    std::uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        double ca = channel(a, shift), cb = channel(b, shift);
        out |= packChannel(ca + (cb - ca) * e, shift);
    }
    return out;
}

// A path from b to e bent by n control values: one is a quadratic curve; more are joined
// quadratic pieces that pass halfway between neighbouring controls.
double bentPath(double b, double e, const double* c, std::uint32_t n, double u) {
    // With one control the curve is pulled towards c[0] without passing through it: from 0 to 10
    // with control 20, the midpoint is 0.25*0 + 0.5*20 + 0.25*10 = 12.5.
    if (n == 1) {
        double v = 1 - u;
        return v * v * b + 2 * v * u * c[0] + u * u * e;
    }
    // Each control gets an equal share of u. From 0 to 30 with controls 10 and 20, u = 0.75 scales
    // to 1.5: piece 1, local 0.5, running from the halfway point 15 to 30 around control 20, which
    // gives 21.25.
    double scaled = u * n;
    // The clamp keeps u = 1 in the last piece, where local becomes 1 and the result is e. A u
    // outside 0..1 extends the first or last piece instead of indexing outside c.
    auto piece =
        static_cast<std::uint32_t>(std::clamp(std::floor(scaled), 0.0, static_cast<double>(n - 1)));
    double local = scaled - piece;
    double p0 = piece == 0 ? b : (c[piece - 1] + c[piece]) / 2;
    double p2 = piece == n - 1 ? e : (c[piece] + c[piece + 1]) / 2;
    double v = 1 - local;
    return v * v * p0 + 2 * v * local * c[piece] + local * local * p2;
}

}  // namespace

// One animated value of a tween. prepare() fills in the goal, begin() reads the starting value,
// and step() writes the blend. Kind::Off retires a track in place, so the tween's other tracks and
// callbacks go on.
struct Tweens::Track {
    enum class Kind : std::uint8_t { Off, Field, ListItem, Width, Height, Tint, GlowColor };
    Kind kind = Kind::Off;
    bool clearsTint = false;
    std::string key;
    // Direct pointer to the target's number, set by begin() for Field tracks; it is null until
    // then.
    double* slot = nullptr;
    double from = 0, to = 0;  // the tint's amounts for Tint
    std::size_t index = 0;    // ListItem
    // A range in the tween's shared ctrl vector, held as offsets because that vector can
    // reallocate while prepare() is still filling it.
    std::uint32_t ctrlBegin = 0, ctrlCount = 0;
    std::uint32_t fromColour = 0, toColour = 0;  // Tint and GlowColor
};

struct Tweens::Tween {
    bool alive = false;
    bool started = false;
    bool paused = false;
    bool caller = false;
    bool touchesGlow = false;
    ObjectRef target;
    // raw, display and list are views of target, cast once in prepare(). The last two are null
    // when the target is not of that type, and all three rely on target to keep the object alive.
    Object* raw = nullptr;
    DisplayObject* display = nullptr;
    List* list = nullptr;
    // startMs already includes the delay. pausedAtMs means something only while paused is set.
    double startMs = 0, durationMs = 0, pausedAtMs = 0;
    EasingFn ease = nullptr;
    FunctionRef onStart, onUpdate, onComplete;
    std::vector<Track> tracks;
    std::vector<double> ctrl;
    std::uint32_t count = 1, callsDone = 0;
    // Started from the completion of a tween that was due earlier in this frame: it counts
    // from that moment and may run in the same pass.
    bool chained = false;
    // Links of the doubly linked chain of live tweens on one target. The head has no prevSame and
    // is the one byTarget_ points to.
    Tween* prevSame = nullptr;
    Tween* nextSame = nullptr;
};

namespace {
// Keeps the engine from releasing anything while callbacks may still be on the stack.
struct DepthGuard {
    // Refers to the engine's own counter, so nested passes add up and only leaving the outermost
    // one brings it back to 0.
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
};
}  // namespace

Tweens::Tweens(Clock& clock) : clock_(clock) {}

Tweens::~Tweens() {
    // Targets and callbacks may call back into the engine while they are destroyed; let them
    // find it empty.
    std::vector<std::shared_ptr<const void>> held;
    for (Tween* t : active_) {
        held.push_back(std::move(t->target));
        held.push_back(std::move(t->onStart));
        held.push_back(std::move(t->onUpdate));
        held.push_back(std::move(t->onComplete));
        t->alive = false;
    }
    active_.clear();
    byTarget_.clear();
    live_ = dead_ = 0;
    // Never lowered again: a remove() made by a destructor triggered below then skips sweep().
    ++depth_;
    held.clear();
}

void Tweens::attach(Loop& loop) {
    // The hook holds a bare this, so the engine must stay alive for as long as the loop runs the
    // hook.
    loop.addHook(Phase::Tweens, [this](double nowMs) { update(nowMs); });
}

Tweens::Tween* Tweens::allocate() {
    if (free_.empty()) {
        // Chunks are never moved or freed before the engine goes, so the Tween pointers in
        // active_, free_ and the target chains stay valid as chunks_ grows.
        chunks_.push_back(std::make_unique<Tween[]>(ChunkSize));
        Tween* chunk = chunks_.back().get();
        for (std::size_t i = ChunkSize; i-- > 0;) free_.push_back(chunk + i);
    }
    Tween* t = free_.back();
    free_.pop_back();
    return t;
}

Tweens::Tween* Tweens::prepare(const ObjectRef& target, const Object& params, bool caller) {
    Tween& t = *allocate();
    t.alive = true;
    // Slots are reused, so scalar state is reset here. Tracks, controls and callbacks were already
    // emptied by sweep(), and the chain links by unlink().
    t.started = t.paused = t.touchesGlow = false;
    t.caller = caller;
    t.target = target;
    t.raw = target.get();
    t.display = dynamic_cast<DisplayObject*>(t.raw);
    t.list = dynamic_cast<List*>(t.raw);
    t.ease = nullptr;
    t.durationMs = 0;
    t.count = 1;
    t.callsDone = 0;
    t.chained = false;

    double delayMs = 0;
    const Value* bezier = nullptr;
    for (const auto& [key, v] : params.fields()) {
        if (key == tween_param::Time) {
            t.durationMs = seconds(v) * 1000;
        } else if (key == tween_param::Delay) {
            delayMs = seconds(v) * 1000;
        } else if (key == tween_param::Transition) {
            t.ease = v.isText() ? easingByName(v.text()) : nullptr;
        } else if (key == tween_param::OnStart) {
            t.onStart = v.function();
        } else if (key == tween_param::OnUpdate) {
            t.onUpdate = v.function();
        } else if (key == tween_param::OnComplete) {
            t.onComplete = v.function();
        } else if (key == tween_param::Bezier) {
            bezier = &v;
        } else if (key == tween_param::Count) {
            double n = v.toNumber();
            // Fractions are cut off, so 2.7 gives 2 calls. Zero, negative and non-finite counts
            // give 0, and such a caller goes straight to its completion when its time is up.
            t.count = std::isfinite(n) && n > 0
                          ? static_cast<std::uint32_t>(std::min(n, 4294967295.0))
                          : 0;
        } else if (key == tween_param::GlowQuality) {
            // The renderer picks its own quality.
        } else if (caller) {
            // A caller animates nothing.
        } else if (key == tween_param::Tint) {
            if (!t.display) continue;
            Track& k = t.tracks.emplace_back();
            k.kind = Track::Kind::Tint;
            k.key = key;
            // A null tint heads for amount 0. Its goal colour is not known yet; begin() sets it to
            // the colour the object has by then.
            k.clearsTint = v.isNullish();
            k.toColour = k.clearsTint ? 0 : v.toUint32() & 0xFFFFFF;
            k.to = k.clearsTint ? 0 : 1;
        } else if (key == tween_param::GlowColor) {
            if (!t.display) continue;
            Track& k = t.tracks.emplace_back();
            k.kind = Track::Kind::GlowColor;
            k.key = key;
            k.toColour = v.toUint32() & 0xFFFFFF;
            t.touchesGlow = true;
        } else if (v.isNumber()) {
            Track& k = t.tracks.emplace_back();
            k.key = key;
            k.to = v.number();
            k.kind = Track::Kind::Field;
            // Width and height of display objects go through their setters instead of a field
            // slot. On other targets these keys remain plain fields.
            if (t.display && key == "width") k.kind = Track::Kind::Width;
            if (t.display && key == "height") k.kind = Track::Kind::Height;
            if (t.list && parseIndex(key, k.index)) k.kind = Track::Kind::ListItem;
            if (t.display && isGlowField(key)) t.touchesGlow = true;
        }
    }
    // Covers a missing transition as well as one that gave no easing, so step() can call ease
    // without a check.
    if (!t.ease) t.ease = easingByName(DefaultEasingName);

    // Runs after the whole record has been read, because the bezier key may come before the fields
    // it bends.
    if (bezier && bezier->isObject()) {
        std::vector<ObjectRef> controls;
        if (auto l = bezier->list()) {
            for (const Value& item : l->items)
                if (auto o = item.object()) controls.push_back(o);
        } else {
            controls.push_back(bezier->object());
        }
        for (Track& k : t.tracks) {
            if (k.kind == Track::Kind::Tint || k.kind == Track::Kind::GlowColor) continue;
            k.ctrlBegin = static_cast<std::uint32_t>(t.ctrl.size());
            for (const ObjectRef& c : controls) {
                Value cv = c->get(k.key);
                // A control record without this field is skipped, so tracks of one tween may have
                // different numbers of controls; a track with none moves in a straight line.
                if (cv.isNumber()) t.ctrl.push_back(cv.number());
            }
            k.ctrlCount = static_cast<std::uint32_t>(t.ctrl.size()) - k.ctrlBegin;
        }
    }

    // A tween started by another's completion counts from the moment that one was due, not
    // from the frame that noticed it, so a timer that re-arms itself keeps its average rate.
    double fromMs = clock_.runMs();
    // Outside a completion chainFromMs_ is -infinity and this is skipped. Example: a tween due at
    // 1000 completes when the clock reads 1016 and its callback adds one with a delay of 0.1 s.
    // That one starts at 1100, not 1116.
    if (std::isfinite(chainFromMs_) && chainFromMs_ + TimeSlackMs < fromMs) {
        fromMs = chainFromMs_;
        t.chained = true;
    }
    t.startMs = fromMs + delayMs;
    link(t);
    active_.push_back(&t);
    ++live_;
    return &t;
}

bool Tweens::add(const ObjectRef& target, const Object& params) {
    if (!target) return false;
    Tween* t = prepare(target, params, false);
    // A chained tween without duration also qualifies when its delay has already passed. A 0.1 s
    // timer due at 1000 and noticed at 1250 re-arms for 1100 and 1200, both run here by nested
    // add() calls, and then waits for 1300.
    if (t->startMs <= clock_.runMs() && t->durationMs == 0) {
        // Neither delay nor duration: the end values are in place before add() returns.
        {
            DepthGuard guard(depth_);
            begin(*t);
            // onStart may have removed the tween.
            if (t->alive) step(*t, clock_.runMs());
        }
        // Inside a callback the outer pass still uses tweens that may be dead, so the sweep is
        // left to it.
        if (depth_ == 0) sweep();
    }
    return true;
}

bool Tweens::addCaller(const ObjectRef& target, const Object& params) {
    if (!target) return false;
    prepare(target, params, true);
    return true;
}

void Tweens::link(Tween& t) {
    // The newest tween becomes the head of its target's chain.
    auto [it, inserted] = byTarget_.try_emplace(t.raw, &t);
    if (!inserted) {
        t.nextSame = it->second;
        it->second->prevSame = &t;
        it->second = &t;
    }
}

void Tweens::unlink(Tween& t) {
    // Three cases: a tween with a predecessor is bypassed, a head hands its place to the next one,
    // and a sole tween takes the map entry with it. Dropping the entry is what makes has() turn
    // false.
    if (t.prevSame) {
        t.prevSame->nextSame = t.nextSame;
    } else if (t.nextSame) {
        byTarget_[t.raw] = t.nextSame;
    } else {
        byTarget_.erase(t.raw);
    }
    if (t.nextSame) t.nextSame->prevSame = t.prevSame;
    t.prevSame = t.nextSame = nullptr;
}

bool Tweens::has(const Object* target) const {
    return byTarget_.count(target) != 0;
}

bool Tweens::remove(const Object* target) {
    auto it = byTarget_.find(target);
    if (it == byTarget_.end()) return false;
    for (Tween* t = it->second; t;) {
        // Read before kill(), which clears the links.
        Tween* next = t->nextSame;
        kill(*t);
        t = next;
    }
    if (depth_ == 0) sweep();
    return true;
}

void Tweens::kill(Tween& t) {
    // Makes a second kill harmless; otherwise live_ and dead_ would be counted twice.
    if (!t.alive) return;
    t.alive = false;
    unlink(t);
    --live_;
    ++dead_;
}

void Tweens::begin(Tween& t) {
    t.started = true;
    // Runs before any starting value is read, so whatever onStart sets on the target is where the
    // animation begins.
    if (t.onStart) {
        run(t.onStart);
        if (!t.alive) return;
    }
    if (t.touchesGlow && t.display && !t.display->glow.active) {
        // A glow that was off grows from nothing, in the colour and strength it is going to.
        Glow& g = t.display->glow;
        g.active = true;
        g.blurX = g.blurY = 0;
        // Strength and alpha are put at their goals and the colour likewise, so the loop below
        // reads equal start and end values for them; just the blur is left to grow.
        for (const Track& k : t.tracks) {
            if (k.key == "glowStrength") g.strength = k.to;
            if (k.key == "glowAlpha") g.alpha = k.to;
            if (k.kind == Track::Kind::GlowColor) g.color = k.toColour;
        }
    }
    for (Track& k : t.tracks) {
        switch (k.kind) {
            case Track::Kind::Off:
                break;
            case Track::Kind::Field:
                // A key with no number field behind it turns this one track off. The tween still
                // runs its full time and calls back.
                k.slot = t.raw->numberField(k.key);
                if (k.slot) {
                    k.from = *k.slot;
                } else {
                    k.kind = Track::Kind::Off;
                }
                break;
            case Track::Kind::ListItem:
                // An index past the end has no starting value. step() checks the range again at
                // each write, since the list may change size meanwhile.
                k.from = k.index < t.list->items.size() ? t.list->items[k.index].toNumber() : NAN;
                break;
            case Track::Kind::Width:
                k.from = t.display->width();
                break;
            case Track::Kind::Height:
                k.from = t.display->height();
                break;
            case Track::Kind::Tint:
                k.fromColour = t.display->tintColor & 0xFFFFFF;
                k.from = std::clamp(t.display->tintAmount, 0.0, 1.0);
                // Keeping the colour unchanged makes removal a pure fade of the amount.
                if (k.clearsTint) k.toColour = k.fromColour;
                break;
            case Track::Kind::GlowColor:
                k.fromColour = t.display->glow.color;
                break;
        }
    }
    // Comes last, after Off tracks are known, so a field this tween cannot animate is not taken
    // from another.
    takeOver(t);
}

void Tweens::takeOver(Tween& t) {
    if (t.tracks.empty()) return;
    auto it = byTarget_.find(t.raw);
    if (it == byTarget_.end()) return;
    for (Tween* o = it->second; o; o = o->nextSame) {
        // Waiting tweens are left alone: they take over in their turn when they start. If A runs
        // on x and y and B starts on x, A keeps y.
        if (o == &t || !o->started || o->caller) continue;
        for (Track& mine : t.tracks) {
            if (mine.kind == Track::Kind::Off) continue;
            for (Track& theirs : o->tracks)
                if (theirs.kind == mine.kind && theirs.key == mine.key)
                    theirs.kind = Track::Kind::Off;
        }
    }
}

void Tweens::step(Tween& t, double nowMs) {
    double p = t.durationMs > 0 ? (nowMs - t.startMs) / t.durationMs : 1.0;
    // The margin accepts a frame that rounding placed a hair before the end, which would otherwise
    // cost one more frame.
    bool last = p >= 1 || nowMs + TimeSlackMs >= t.startMs + t.durationMs;
    // A start accepted within the margin can make p slightly negative, hence the lower bound. The
    // easing's result is not clamped, so it may overshoot the goal.
    double e = last ? 1.0 : t.ease(std::max(p, 0.0));
    for (Track& k : t.tracks) {
        if (k.kind == Track::Kind::Off) continue;
        double v = k.to;
        if (!last) {
            v = k.ctrlCount ? bentPath(k.from, k.to, t.ctrl.data() + k.ctrlBegin, k.ctrlCount, e)
                            : k.from + (k.to - k.from) * e;
        }
        switch (k.kind) {
            case Track::Kind::Off:
                break;
            case Track::Kind::Field:
                *k.slot = v;
                break;
            case Track::Kind::ListItem:
                if (k.index < t.list->items.size()) t.list->items[k.index] = Value(v);
                break;
            case Track::Kind::Width:
                t.display->setWidth(v);
                break;
            case Track::Kind::Height:
                t.display->setHeight(v);
                break;
            case Track::Kind::Tint: {
                // Mix the colour transforms (multiplier 1 - amount, offset colour x amount) so
                // that fading between two tints passes through no third colour.
                double amount = std::clamp(k.from + (k.to - k.from) * e, 0.0, 1.0);
                std::uint32_t colour = k.toColour;
                // Blends colour times amount, then divides the amount back out. From red at amount
                // 0 to blue at amount 1, halfway gives amount 0.5 and blue 255 * 0.5 / 0.5 = 255:
                // pure blue, with no trace of the invisible red. A near-zero amount skips the
                // division and uses the goal colour.
                if (!last && amount > 1e-9) {
                    colour = 0;
                    for (int shift : {16, 8, 0}) {
                        double o0 = channel(k.fromColour, shift) * k.from;
                        double o1 = channel(k.toColour, shift) * k.to;
                        colour |= packChannel((o0 + (o1 - o0) * e) / amount, shift);
                    }
                }
                t.display->tintAmount = last ? k.to : amount;
                t.display->tintColor = colour;
                break;
            }
            case Track::Kind::GlowColor:
                t.display->glow.color = last ? k.toColour : mixColour(k.fromColour, k.toColour, e);
                break;
        }
        // Writes through slot bypass the object's setters, so it is told which key changed.
        if (t.display) t.display->fieldChanged(k.key);
    }
    if (t.onUpdate) {
        run(t.onUpdate);
        // If onUpdate removed this tween, finish() must not run, or onComplete would still be
        // called.
        if (!t.alive) return;
    }
    if (last) finish(t);
}

void Tweens::stepCaller(Tween& t, double nowMs) {
    double p = t.durationMs > 0 ? (nowMs - t.startMs) / t.durationMs : 1.0;
    bool last = p >= 1 || nowMs + TimeSlackMs >= t.startMs + t.durationMs;
    std::uint32_t due = t.count;
    if (!last) {
        // Clamped, unlike in step(), because the value becomes an unsigned number of calls.
        double e = std::clamp(t.ease(std::max(p, 0.0)), 0.0, 1.0);
        // With 4 calls over 1000 ms and linear easing, 600 ms gives floor(2.4) = 2 calls due. The
        // small addend keeps a product such as 2.9999999999 from losing its call.
        due = std::min<std::uint32_t>(t.count,
                                      static_cast<std::uint32_t>(std::floor(e * t.count + 1e-9)));
    }
    // Makes up every call owed since the last frame, so a long frame may run several. An easing
    // that dips back makes due smaller than callsDone, and then nothing is called or repeated.
    while (t.callsDone < due) {
        ++t.callsDone;
        if (t.onUpdate) {
            run(t.onUpdate);
            if (!t.alive) return;
        }
    }
    if (last) finish(t);
}

void Tweens::finish(Tween& t) {
    // The tween is over before its completion runs, so the callback can start the next one
    // on the same target; the callback itself stays alive until the sweep.
    kill(t);
    if (!t.onComplete) return;
    // Completions nest when the callback adds a tween that finishes inside add(), so the outer
    // moment is put back afterwards.
    const double outer = chainFromMs_;
    chainFromMs_ = t.startMs + t.durationMs;
    run(t.onComplete);
    chainFromMs_ = outer;
}

void Tweens::update(double nowMs) {
    {
        DepthGuard guard(depth_);
        // Tweens added by callbacks during this pass wait for the next frame, except those a
        // completion started that are already due: a timer that fell behind catches up within
        // the frame, firing as often as its time asks.
        const std::size_t n = active_.size();
        // Indexed, with the size read anew each round, because callbacks can append to active_ and
        // reallocate it. Nothing is taken out of it here, as sweep() waits for depth_ to reach 0.
        for (std::size_t i = 0; i < active_.size(); ++i) {
            Tween& t = *active_[i];
            if (i >= n && !t.chained) continue;
            if (!t.alive || t.paused || nowMs + TimeSlackMs < t.startMs) continue;
            if (!t.started) {
                begin(t);
                if (!t.alive) continue;
            }
            if (t.caller) {
                stepCaller(t, nowMs);
            } else {
                step(t, nowMs);
            }
        }
    }
    if (depth_ == 0) sweep();
}

void Tweens::pauseAll() {
    double now = clock_.runMs();
    for (Tween* t : active_) {
        // Skipping tweens already paused keeps their first pausedAtMs, so a repeated pauseAll()
        // loses no time.
        if (t->alive && !t->paused) {
            t->paused = true;
            t->pausedAtMs = now;
        }
    }
}

void Tweens::resumeAll() {
    double now = clock_.runMs();
    for (Tween* t : active_) {
        if (t->alive && t->paused) {
            // Shifts the start by the length of the pause. Started at 1000, paused at 1200 and
            // resumed at 1500, a tween restarts from 1300 with its 200 ms of progress intact.
            t->startMs += now - t->pausedAtMs;
            t->paused = false;
        }
    }
}

void Tweens::sweep() {
    if (dead_ == 0) return;
    // Collects the references so that no destructor runs while active_ and free_ are half updated.
    std::vector<std::shared_ptr<const void>> released;
    released.reserve(dead_ * 2);
    std::size_t kept = 0;
    for (Tween* t : active_) {
        if (t->alive) {
            // Compacts in place and keeps the order in which tweens were added, which is also the
            // order update() runs them.
            active_[kept++] = t;
            continue;
        }
        released.push_back(std::move(t->target));
        if (t->onStart) released.push_back(std::move(t->onStart));
        if (t->onUpdate) released.push_back(std::move(t->onUpdate));
        if (t->onComplete) released.push_back(std::move(t->onComplete));
        t->raw = nullptr;
        t->display = nullptr;
        t->list = nullptr;
        // Also needed for reuse, since prepare() appends to tracks and ctrl without clearing them.
        t->tracks.clear();
        t->ctrl.clear();
        t->durationMs = 0;
        free_.push_back(t);
    }
    active_.resize(kept);
    dead_ = 0;
    // Destructors of released targets may call into the engine; it is consistent by now.
    released.clear();
}

}  // namespace plat
