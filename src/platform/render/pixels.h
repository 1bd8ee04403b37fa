#pragma once
// A block of 32-bit pixels (0xAARRGGBB) that the renderer's rasterisers write and SDL uploads.
// Whether the colours are straight or premultiplied is said where a block is made.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;

    // Keeps the allocation when the block shrinks, so rasters made again and again reuse it.
    void reset(int w, int h, std::uint32_t fill = 0) {
        width = w > 0 ? w : 0;
        height = h > 0 ? h : 0;
        argb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
    }
    bool empty() const { return width <= 0 || height <= 0; }
    std::uint32_t* row(int y) { return argb.data() + static_cast<std::size_t>(y) * width; }
    const std::uint32_t* row(int y) const {
        return argb.data() + static_cast<std::size_t>(y) * width;
    }
    std::uint32_t at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return row(y)[x];
    }
};

inline std::uint32_t argbOf(unsigned a, unsigned r, unsigned g, unsigned b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace plat
