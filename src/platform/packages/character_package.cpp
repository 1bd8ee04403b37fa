/*
 * Turns the bytes of a character package into clip classes, and reads files into memory.
 * openCharacterPackage verifies the checksum, then walks the header and the class records once
 * from front to back with a ByteReader. Each record yields a ClipClass with one background item
 * spanning all frames and one text item per frame. A failed check throws LoadError, so the caller
 * gets either every class or none. The fields are found by position alone, so the reads must keep
 * their order.
 */
#include "platform/packages/character_package.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/packages/package_format.h"

namespace plat {
namespace fmt = package_format;
namespace {

// Reads little-endian fields with bounds checks; any overrun is a damaged file.
class ByteReader {
  public:
    // The reader copies neither the bytes nor the file name, so both must outlive it.
    ByteReader(std::span<const std::uint8_t> bytes, const std::string& file)
        : bytes_(bytes), file_(file) {}

    std::uint32_t u8() {
        need(1);
        return bytes_[pos_++];
    }
    std::uint32_t u16() {
        // The low byte is read in its own statement because the operands of | have no fixed order
        // of evaluation. Bytes 0x34 0x12 give 0x1234.
        std::uint32_t lo = u8();
        return lo | (u8() << 8);
    }
    std::uint32_t u32() {
        std::uint32_t lo = u16();
        return lo | (u16() << 16);
    }
    std::string text(std::uint32_t maxBytes, const char* what) {
        std::uint32_t n = u16();
        if (n > maxBytes) fail(std::string(what) + " is too long");
        // n counts bytes, not characters, and must be known to fit before the string is built from
        // the raw pointer.
        need(n);
        std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
        pos_ += n;
        if (!validUtf8(s)) fail(std::string(what) + " is not UTF-8");
        return s;
    }
    std::size_t pos() const { return pos_; }
    [[noreturn]] void fail(const std::string& what) const { throw LoadError(file_, what); }

  private:
    void need(std::size_t n) const {
        // pos_ never passes the end, so the subtraction cannot wrap below zero.
        if (bytes_.size() - pos_ < n) fail("is cut short (damaged package)");
    }
    static bool validUtf8(const std::string& s) {
        for (std::size_t i = 0; i < s.size();) {
            // The high bits of the lead byte give the length of the sequence: 0xC3 starts with the
            // bits 110, so one more byte of the form 10xxxxxx must follow, such as 0xA9.
            auto b = static_cast<unsigned char>(s[i]);
            std::size_t len = b < 0x80         ? 1
                              : (b >> 5) == 6  ? 2
                              : (b >> 4) == 14 ? 3
                              : (b >> 3) == 30 ? 4
                                               : 0;
            if (len == 0 || i + len > s.size()) return false;
            for (std::size_t k = 1; k < len; ++k)
                if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
            i += len;
        }
        return true;
    }
    std::span<const std::uint8_t> bytes_;
    const std::string& file_;
    std::size_t pos_ = 0;
};

struct CardStyle {
    fmt::CardShape shape = fmt::CardShape::RoundRect;
    double width = 0, height = 0, radius = 0, strokeWidth = 0;
    std::uint32_t fill = 0, stroke = 0;
};

// The background part: a soft card centred on the origin, with a faint shadow under it.
ClipItem cardItem(const CardStyle& c, int frames) {
    ClipItem item;
    item.kind = ClipItem::Kind::Shape;
    item.name = "bg";
    item.firstFrame = 1;
    item.lastFrame = frames;
    ShapeCommand shadow;
    shadow.kind = c.shape == fmt::CardShape::Ellipse ? ShapeCommand::Kind::Ellipse
                                                     : ShapeCommand::Kind::RoundRect;
    shadow.x = -c.width / 2 + 2;
    shadow.y = -c.height / 2 + 5;
    shadow.w = c.width;
    shadow.h = c.height;
    shadow.radius = c.radius;
    // The shadow borrows the stroke colour at a quarter of full opacity, offset from the card by 2
    // across and 5 down.
    shadow.fill = c.stroke;
    shadow.fillAlpha = 0.25;
    // Starting from a copy of the shadow gives the card the same kind, size and radius.
    ShapeCommand card = shadow;
    card.x = -c.width / 2;
    card.y = -c.height / 2;
    card.fill = c.fill;
    card.fillAlpha = 1;
    card.strokeWidth = c.strokeWidth;
    card.stroke = c.stroke;
    item.shape = {shadow, card};
    return item;
}

// One frame's text art: every line centred on the origin, the block centred vertically (the
// font's line height equals its pixel size).
ClipItem artItem(const std::string& art, int frame, const CardStyle& card, double size,
                 std::uint32_t color) {
    ClipItem item;
    item.kind = ClipItem::Kind::StaticText;
    item.name = "art";
    item.firstFrame = item.lastFrame = frame;
    item.text = art;
    item.format.size = size;
    item.format.color = color;
    item.format.align = TextAlign::Center;
    // Lines are counted as line breaks plus one. Two lines at size 20 make a height of 40 and a y
    // of -20, which puts the middle of the block on the origin.
    int lines = 1;
    for (char ch : art) lines += ch == '\n';
    item.width = card.width;
    item.height = lines * size;
    item.x = -card.width / 2;
    item.y = -item.height / 2;
    item.mouseEnabled = false;
    return item;
}

}  // namespace

std::vector<std::shared_ptr<const ClipClass>> openCharacterPackage(
    std::span<const std::uint8_t> bytes, const std::string& file) {
    if (bytes.empty()) throw LoadError(file, "is empty");
    // The checksum covers everything before it; check it first so that damage anywhere reads
    // as damage, not as a strange field.
    if (bytes.size() < fmt::kMagic.size() + 8)
        throw LoadError(file, "is too short to be a package");
    ByteReader tail(bytes.subspan(bytes.size() - 4), file);
    if (tail.u32() != fmt::crc32(bytes.data(), bytes.size() - 4))
        throw LoadError(file, "fails its checksum (damaged package)");

    // This reader stops short of the four checksum bytes, so no record can run into them.
    ByteReader r(bytes.first(bytes.size() - 4), file);
    for (char c : fmt::kMagic)
        if (r.u8() != static_cast<std::uint8_t>(c)) r.fail("is not a character package");
    if (std::uint32_t v = r.u16(); v != fmt::kVersion)
        r.fail("has package version " + std::to_string(v) + "; this game reads " +
               std::to_string(fmt::kVersion));
    std::uint32_t classCount = r.u16();
    if (classCount == 0 || classCount > fmt::kMaxClasses) r.fail("has no classes or too many");

    std::vector<std::shared_ptr<const ClipClass>> classes;
    for (std::uint32_t k = 0; k < classCount; ++k) {
        auto cls = std::make_shared<ClipClass>();
        cls->name = r.text(fmt::kMaxNameBytes, "a class name");
        if (cls->name.empty()) r.fail("has a class without a name");
        std::uint32_t frames = r.u32();
        if (frames == 0 || frames > fmt::kMaxFrames)
            r.fail("class " + cls->name + " has " + std::to_string(frames) + " frames");
        CardStyle card;
        std::uint32_t shape = r.u8();
        // The check must come before the cast, as CardShape has only the values 0 and 1.
        if (shape > 1) r.fail("class " + cls->name + " has an unknown card shape");
        card.shape = static_cast<fmt::CardShape>(shape);
        // The value of this byte is not used, but it must be read to keep the later fields in
        // step.
        r.u8();
        card.width = r.u16();
        card.height = r.u16();
        card.radius = r.u16();
        card.fill = r.u32() & 0xFFFFFF;
        card.stroke = r.u32() & 0xFFFFFF;
        card.strokeWidth = r.u16();
        double size = r.u16();
        std::uint32_t color = r.u32() & 0xFFFFFF;
        if (card.width == 0 || card.height == 0 || size == 0)
            r.fail("class " + cls->name + " has an empty card or text size");
        cls->totalFrames = static_cast<int>(frames);
        cls->sourceFile = file;
        // Room for the background plus one text item per frame; the bound on frames above also
        // limits this allocation.
        cls->items.reserve(frames + 1);
        // The card goes in first because MovieClip stacks items in class order, which puts it
        // beneath the text.
        cls->items.push_back(cardItem(card, cls->totalFrames));
        for (std::uint32_t f = 1; f <= frames; ++f)
            cls->items.push_back(artItem(r.text(fmt::kMaxTextBytes, "a frame's text"),
                                         static_cast<int>(f), card, size, color));
        classes.push_back(std::move(cls));
    }
    if (r.pos() != bytes.size() - 4) r.fail("has bytes after its last class (damaged package)");
    return classes;
}

bool readFileBytes(const std::string& path, std::vector<std::uint8_t>& out, std::string& error) {
    // Opening at the end lets tellg report the size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = std::strerror(errno);
        return false;
    }
    auto size = in.tellg();
    if (size < 0) {
        error = "cannot tell its size";
        return false;
    }
    out.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    // An empty file succeeds with no bytes; openCharacterPackage is what rejects it.
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) {
        error = "read failed";
        return false;
    }
    return true;
}

}  // namespace plat
