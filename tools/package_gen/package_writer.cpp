/*
 * Composes each family and serialises it into a package held in memory; nothing here touches the
 * disk. generateAll passes one `used` set through all families in load order and hands each result
 * to writePackage, which lays out the fields with ByteWriter and ends with a checksum. digestOf
 * then condenses the finished files into one number.
 */
#include "package_writer.h"

#include <set>
#include <stdexcept>

#include "composer.h"
#include "platform/packages/package_format.h"

namespace package_gen {
namespace fmt = plat::package_format;
namespace {

class ByteWriter {
  public:
    void u8(std::uint32_t v) { out.push_back(static_cast<std::uint8_t>(v)); }
    // Low byte first: 0x1234 becomes 34 12. A negative int arrives as a huge unsigned value and is
    // rejected too.
    void u16(std::uint32_t v) {
        if (v > 0xFFFF) throw std::runtime_error("value too large for 16 bits");
        u8(v & 0xFF), u8(v >> 8);
    }
    void u32(std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); }
    // The prefix counts bytes, not characters, and limits a string to 65535 of them.
    void text(const std::string& s) {
        u16(static_cast<std::uint32_t>(s.size()));
        out.insert(out.end(), s.begin(), s.end());
    }
    std::vector<std::uint8_t> out;
};

}  // namespace

std::vector<std::uint8_t> writePackage(const std::vector<ClassData>& classes) {
    ByteWriter w;
    for (char c : fmt::kMagic) w.u8(static_cast<std::uint8_t>(c));
    w.u16(fmt::kVersion);
    w.u16(static_cast<std::uint32_t>(classes.size()));
    for (const auto& cls : classes) {
        w.text(cls.name);
        w.u32(static_cast<std::uint32_t>(cls.frames.size()));
        w.u8(static_cast<std::uint8_t>(cls.card.shape));
        w.u8(0);
        w.u16(cls.card.width), w.u16(cls.card.height), w.u16(cls.card.radius);
        w.u32(cls.card.fill), w.u32(cls.card.stroke);
        w.u16(cls.card.strokeWidth);
        w.u16(cls.textSize);
        w.u32(cls.textColor);
        for (const auto& art : cls.frames) {
            if (art.size() > fmt::kMaxTextBytes) throw std::runtime_error("frame text too long");
            w.text(art);
        }
    }
    // The checksum is computed before its own four bytes are appended, so it covers everything in
    // front of it.
    w.u32(fmt::crc32(w.out.data(), w.out.size()));
    return w.out;
}

std::vector<PackageFile> generateAll() {
    std::vector<PackageFile> files;
    std::set<std::string> used;
    for (const auto& family : allFamilies()) {
        ClassData cls{family.className, family.card, family.textSize, family.textColor,
                      composeFamily(family, used)};
        files.push_back({family.fileName + std::string(fmt::kExtension), writePackage({cls})});
    }
    return files;
}

std::uint64_t digestOf(const std::vector<PackageFile>& files) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint8_t b) {
        h ^= b;
        h *= 1099511628211ull;
    };
    for (const auto& f : files) {
        for (char c : f.fileName) mix(static_cast<std::uint8_t>(c));
        // The zero marks where the name ends, so moving a byte between name and content changes
        // the digest.
        mix(0);
        for (auto b : f.bytes) mix(b);
    }
    return h;
}

}  // namespace package_gen
