#pragma once
// A test suite that shares one booted game among its tests (booting costs more than most
// tests), optionally with clips of its own added to the library.

#include <gtest/gtest.h>

#include <memory>

#include "harness.h"

namespace test {

// Suite is the deriving fixture; it may define `static const char* extraClips()` returning
// clip classes as JSON text.
template <class Suite>
class BootedSuite : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        harness_ = std::make_unique<Harness>();
        if constexpr (requires { Suite::extraClips(); })
            harness_->platform().library().loadText(Suite::extraClips(), "test clips");
    }
    static void TearDownTestSuite() { harness_.reset(); }

    GameMain& g() { return harness_->game(); }
    Harness& h() { return *harness_; }
    std::shared_ptr<plat::MovieClip> box() { return std::make_shared<plat::MovieClip>(); }

    static inline std::unique_ptr<Harness> harness_;
};

}  // namespace test
