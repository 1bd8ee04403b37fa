#pragma once
// The generator's own random source: std::mt19937 with a fixed seed gives the same numbers on
// every machine, and the mapping to a range is written here (the standard distributions differ
// between standard libraries).

#include <cstdint>
#include <random>

namespace package_gen {

class ArtRandom {
  public:
    explicit ArtRandom(std::uint32_t seed) : engine_(seed) {}
    // A whole number from 0 to n - 1, without modulo bias.
    std::uint32_t below(std::uint32_t n) {
        if (n <= 1) return 0;
        const std::uint32_t limit = 0xFFFFFFFFu - (0xFFFFFFFFu % n);
        std::uint32_t r;
        do {
            r = static_cast<std::uint32_t>(engine_());
        } while (r >= limit);
        return r % n;
    }
    // True with a chance of num / den.
    bool chance(std::uint32_t num, std::uint32_t den) { return below(den) < num; }

  private:
    std::mt19937 engine_;
};

}  // namespace package_gen
