#pragma once
// The clock, the random source and the one-thread frame loop. Nothing in the game reads the
// system clock or rand() directly: tests drive a virtual clock and seed the random source.

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <random>
#include <vector>

namespace plat {

class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds since the process started (monotonic).
    virtual double runMs() const = 0;
    // Milliseconds since 1 January 1970, as the device's local clock says.
    virtual double epochMs() const = 0;
    // The device's offset of local time from UTC, in minutes (east positive).
    virtual int utcOffsetMinutes() const = 0;
};

class SystemClock : public Clock {
  public:
    SystemClock();
    double runMs() const override;
    double epochMs() const override;
    int utcOffsetMinutes() const override;

  private:
    double startSteady_;
};

// Time that only moves when told to.
class VirtualClock : public Clock {
  public:
    explicit VirtualClock(double epochMs = 1798243200000.0 /* 2026-12-26 00:00 UTC */,
                          int utcOffsetMinutes = 540)
        : epoch_(epochMs), offset_(utcOffsetMinutes) {}
    double runMs() const override { return run_; }
    double epochMs() const override { return epoch_ + run_; }
    int utcOffsetMinutes() const override { return offset_; }
    void advance(double ms) { run_ += ms; }
    // Moves the wall clock alone (the player changed the phone's clock, or time passed while
    // the process was gone).
    void shiftWallClock(double ms) { epoch_ += ms; }
    void setUtcOffsetMinutes(int m) { offset_ = m; }

  private:
    double run_ = 0;
    double epoch_;
    int offset_;
};

// Uniform random numbers from 0 up to, not including, 1.
class Random {
  public:
    explicit Random(std::uint64_t seed = std::random_device{}()) : engine_(seed) {}
    double next();
    // Values next() gives first, in order, before the engine's own (tests pick outcomes).
    void queue(std::initializer_list<double> values) { queued_.insert(queued_.end(), values); }
    // A whole number from 0 to n - 1 (0 when n is 0).
    std::uint64_t below(std::uint64_t n);
    void seed(std::uint64_t s) { engine_.seed(s); }
    std::mt19937_64& engine() { return engine_; }

  private:
    std::mt19937_64 engine_;
    std::deque<double> queued_;
};

// Each frame runs its phases in this order.
enum class Phase { Input, EnterFrame, Tweens, Timeouts, Network, Render, Count };

class Loop {
  public:
    using Hook = std::function<void(double nowMs)>;
    using HookId = std::uint64_t;
    using TimeoutId = std::uint64_t;

    explicit Loop(Clock& clock) : clock_(clock) {}

    HookId addHook(Phase phase, Hook hook);
    void removeHook(HookId id);

    // Plain timeouts: they run in the Timeouts phase of the first frame at or after their time
    // and keep running while tweens are paused.
    TimeoutId setTimeout(std::function<void()> fn, double ms);
    void clearTimeout(TimeoutId id);
    std::size_t pendingTimeouts() const { return timeouts_.size(); }

    // Frames per second while active; 1 in the background.
    void setFrameRate(double fps) { frameRate_ = fps > 0 ? fps : 1; }
    double frameRate() const { return frameRate_; }
    double frameMs() const { return 1000.0 / frameRate_; }

    // Runs every phase once, at the clock's current time.
    void runFrame();
    std::uint64_t frameCount() const { return frames_; }

    void requestQuit(int code = 0) {
        quit_ = true;
        exitCode_ = code;
    }
    bool quitRequested() const { return quit_; }
    // The running game ends and a new one starts in its place, once the frame is over
    // (Platform::frame). Where nothing can start one, the loop ends as after a quit.
    void requestRestart() { restart_ = true; }
    bool restartRequested() const { return restart_; }

    // Drops every plain timeout without running it.
    void clearTimeouts() {
        timeouts_.clear();
        timeoutDue_.clear();
    }
    int exitCode() const { return exitCode_; }

    Clock& clock() { return clock_; }

  private:
    struct HookEntry {
        HookId id;
        Phase phase;
        Hook fn;
    };
    Clock& clock_;
    std::vector<HookEntry> hooks_;
    std::multimap<std::pair<double, TimeoutId>, std::function<void()>> timeouts_;
    std::map<TimeoutId, double> timeoutDue_;
    HookId nextHook_ = 1;
    TimeoutId nextTimeout_ = 1;
    double frameRate_ = 60;
    std::uint64_t frames_ = 0;
    bool quit_ = false;
    bool restart_ = false;
    int exitCode_ = 0;
};

}  // namespace plat
