/*
 * Supplies real time and random numbers, and runs each frame as a fixed sequence of phases.
 * Timeouts live in two maps that must change together: one sorted by due time for runFrame, the
 * other giving clearTimeout the due time it needs to rebuild the key.
 */
#include "platform/loop.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace plat {

SystemClock::SystemClock()
    : startSteady_(std::chrono::duration<double, std::milli>(
                       std::chrono::steady_clock::now().time_since_epoch())
                       .count()) {}

double SystemClock::runMs() const {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
               .count() -
           startSteady_;
}

double SystemClock::epochMs() const {
    return std::chrono::duration<double, std::milli>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

int SystemClock::utcOffsetMinutes() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds: 19800 gives 330 minutes.
    return static_cast<int>(local.tm_gmtoff / 60);
}

double Random::next() {
    if (!queued_.empty()) {
        const double v = queued_.front();
        queued_.pop_front();
        return v;
    }
    // 53 random bits give every representable double in [0, 1) with equal spacing.
    return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);
}

// The limit is a multiple of n, so each remainder is equally likely. For n = 10 the top six values
// are drawn again. Values from queue are not used here.
std::uint64_t Random::below(std::uint64_t n) {
    if (n == 0) return 0;
    // Rejection keeps the draw uniform for every n.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    std::uint64_t v;
    do v = engine_();
    while (v >= limit);
    return v % n;
}

Loop::HookId Loop::addHook(Phase phase, Hook hook) {
    HookId id = nextHook_++;
    hooks_.push_back({id, phase, std::move(hook)});
    return id;
}

void Loop::removeHook(HookId id) {
    std::erase_if(hooks_, [&](const HookEntry& h) { return h.id == id; });
}

Loop::TimeoutId Loop::setTimeout(std::function<void()> fn, double ms) {
    TimeoutId id = nextTimeout_++;
    // A negative delay counts as 0. Equal due times run in the order set, since the id is the
    // second part of the key.
    double due = clock_.runMs() + (ms > 0 ? ms : 0);
    timeouts_.emplace(std::make_pair(due, id), std::move(fn));
    timeoutDue_[id] = due;
    return id;
}

void Loop::clearTimeout(TimeoutId id) {
    auto it = timeoutDue_.find(id);
    if (it == timeoutDue_.end()) return;
    timeouts_.erase({it->second, id});
    timeoutDue_.erase(it);
}

void Loop::runFrame() {
    ++frames_;
    for (int p = 0; p < static_cast<int>(Phase::Count); ++p) {
        const double now = clock_.runMs();
        if (static_cast<Phase>(p) == Phase::Timeouts) {
            // Timeouts set while these run wait for the next frame.
            const TimeoutId newest = nextTimeout_;
            while (!timeouts_.empty()) {
                auto it = timeouts_.begin();
                // Entries are sorted by due time, so the first one not yet due ends the pass.
                if (it->first.first > now || it->first.second >= newest) break;
                auto fn = std::move(it->second);
                // Both entries go before the call, so a callback that clears its own id finds
                // nothing to erase.
                timeoutDue_.erase(it->first.second);
                timeouts_.erase(it);
                if (fn) fn();
            }
        }
        // Hooks may add or remove hooks: run those present when the phase began.
        std::vector<std::pair<HookId, Hook*>> run;
        for (auto& h : hooks_)
            if (static_cast<int>(h.phase) == p) run.emplace_back(h.id, &h.fn);
        for (std::size_t i = 0; i < run.size(); ++i) {
            HookId id = run[i].first;
            // Looked up again by id, as an earlier hook may have moved the vector's storage or
            // removed this one.
            auto it = std::find_if(hooks_.begin(), hooks_.end(),
                                   [&](const HookEntry& h) { return h.id == id; });
            if (it == hooks_.end()) continue;
            Hook fn = it->fn;  // copy: the hook may remove itself
            fn(now);
        }
    }
}

}  // namespace plat
