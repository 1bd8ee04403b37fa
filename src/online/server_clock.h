#pragma once
// The server clock's state: the one open call of loadTime.

#include "app/GameMain.h"

struct GameMain::ServerClock {
    // One loadTime call, open from its request until the first of its answer, its failure and
    // its 5-second time-out; the other two then find it closed.
    struct Call {
        bool open = true;
        plat::ObjectRef timer;  // the time-out's one-shot timer record, cancelled on close
    };
    std::shared_ptr<Call> call;

    static constexpr double kMinGapMs = 10000;  // no second fetch within this
    static constexpr double kTimeOutSec = 5;    // the phone's clock stands in after this
    static constexpr double kResumeLeadMs = 20 * 60 * 1000;  // see saveResumeTime
};
