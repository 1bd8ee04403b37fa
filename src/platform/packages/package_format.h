#pragma once
// The character package file format, shared by the loader and by the tool that writes the files.
// assets/packages/FORMAT.md describes it for people. Header-only and free of any library, so that
// tools can use it without linking the runtime.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace plat::package_format {

inline constexpr std::array<char, 4> kMagic = {'Z', 'C', 'P', 'K'};
inline constexpr std::uint16_t kVersion = 1;
inline constexpr std::string_view kExtension = ".zpk";
inline constexpr std::string_view kFolder = "packages";

// Sanity bounds: anything beyond them is a damaged file, not a bigger game.
inline constexpr std::uint32_t kMaxClasses = 64;
inline constexpr std::uint32_t kMaxFrames = 100000;
inline constexpr std::uint32_t kMaxNameBytes = 256;
inline constexpr std::uint32_t kMaxTextBytes = 4096;

// How a class's background part is drawn.
enum class CardShape : std::uint8_t { RoundRect = 0, Ellipse = 1 };

// CRC-32 (IEEE 802.3, reflected, as zlib computes it) over a byte range: a table step a byte
// (the packages are read at every start, megabytes of them).
inline constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        t[i] = c;
    }
    return t;
}();

inline std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) crc = kCrcTable[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

}  // namespace plat::package_format
