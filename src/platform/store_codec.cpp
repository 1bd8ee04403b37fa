#include "platform/store_codec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/store.h"

namespace plat {

namespace {

constexpr const char* FormatName = "zephal-idle store";
constexpr std::uint64_t FormatVersion = 1;
// 247 mirrors the byte 0xF7 of CBOR's own "undefined", which the reader cannot take.
constexpr std::uint8_t UndefinedTag = 247;
// Lists and maps inside one another, the entries map counting as the first level. The game
// nests a few levels; a file nesting deeper is damage, and refusing it before decoding keeps
// the decoders' recursion shallow.
constexpr std::size_t MaxNesting = 64;

enum Major : std::uint8_t {
    Unsigned = 0,
    ByteString = 2,
    TextString = 3,
    Array = 4,
    Map = 5,
    Tag = 6,
};

// Writes into one buffer that grows by doubling: each value is copied once, with no check of
// the room left per byte.
class CborWriter {
  public:
    explicit CborWriter(std::vector<std::uint8_t>& out) : out_(out), size_(out.size()) {
        out_.resize(std::max<std::size_t>(out_.capacity(), 4096));
    }
    // Cuts the buffer to what was written.
    void finish() { out_.resize(size_); }
    std::size_t size() const { return size_; }
    std::uint8_t* at(std::size_t offset) { return out_.data() + offset; }

    void raw(std::uint8_t b) { *room(1) = b; }
    void raw(const void* p, std::size_t n) {
        if (n) std::memcpy(room(n), p, n);
    }
    void head(Major major, std::uint64_t n) {
        const auto m = static_cast<std::uint8_t>(major << 5);
        if (n < 24) {
            raw(static_cast<std::uint8_t>(m | n));
        } else if (n <= 0xFF) {
            std::uint8_t* p = room(2);
            p[0] = m | 24, p[1] = static_cast<std::uint8_t>(n);
        } else if (n <= 0xFFFF) {
            raw(m | 25);
            bigEndian(n, 2);
        } else if (n <= 0xFFFFFFFF) {
            raw(m | 26);
            bigEndian(n, 4);
        } else {
            raw(m | 27);
            bigEndian(n, 8);
        }
    }
    void text(std::string_view s) {
        head(TextString, s.size());
        raw(s.data(), s.size());
    }
    void bytes(std::span<const std::uint8_t> b) {
        head(ByteString, b.size());
        raw(b.data(), b.size());
    }
    void number(double d) {
        raw(0xFB);
        bigEndian(std::bit_cast<std::uint64_t>(d), 8);
    }
    void boolean(bool b) { raw(b ? 0xF5 : 0xF4); }
    void null() { raw(0xF6); }
    void undefined() {
        head(Tag, UndefinedTag);
        head(ByteString, 0);
    }

    void value(const Value& v) {
        switch (v.kind()) {
            case Value::Kind::Undefined:
            case Value::Kind::Function:
                undefined();
                break;
            case Value::Kind::Null:
                null();
                break;
            case Value::Kind::Bool:
                boolean(v.toBool());
                break;
            case Value::Kind::Number:
                number(v.number());
                break;
            case Value::Kind::Text:
                text(v.text());
                break;
            case Value::Kind::Bytes:
                bytes(*v.bytes());
                break;
            case Value::Kind::Object:
                object(*v.object());
                break;
        }
    }
    void object(const Object& o) {
        for (const Object* open : path_) {
            if (open == &o) {
                null();
                return;
            }
        }
        if (path_.size() >= MaxNesting)
            throw StoreWriteError("the entries nest deeper than " + std::to_string(MaxNesting) +
                                  " levels");
        path_.push_back(&o);
        if (auto* l = dynamic_cast<const List*>(&o)) {
            head(Array, l->items.size());
            for (const Value& item : l->items) value(item);
        } else {
            head(Map, o.fields().size());
            for (const auto& [key, item] : o.fields()) {
                text(key);
                value(item);
            }
        }
        path_.pop_back();
    }

  private:
    std::uint8_t* room(std::size_t n) {
        if (size_ + n > out_.size()) out_.resize(std::max(out_.size() * 2, size_ + n));
        std::uint8_t* p = out_.data() + size_;
        size_ += n;
        return p;
    }
    void bigEndian(std::uint64_t n, int width) {
        std::uint8_t* p = room(static_cast<std::size_t>(width));
        for (int i = 0; i < width; ++i)
            p[i] = static_cast<std::uint8_t>(n >> (8 * (width - 1 - i)));
    }
    std::vector<std::uint8_t>& out_;
    std::size_t size_;
    std::vector<const Object*> path_;
};

using Json = nlohmann::json;

Value fromJson(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return Null{};
        case Json::value_t::boolean:
            return j.get<bool>();
        case Json::value_t::number_integer:
            return static_cast<double>(j.get<std::int64_t>());
        case Json::value_t::number_unsigned:
            return static_cast<double>(j.get<std::uint64_t>());
        case Json::value_t::number_float:
            return j.get<double>();
        case Json::value_t::string:
            return j.get_ref<const std::string&>();
        case Json::value_t::binary: {
            const auto& b = j.get_binary();
            if (b.has_subtype() && b.subtype() == UndefinedTag) return Value();
            return std::make_shared<Bytes>(b.begin(), b.end());
        }
        case Json::value_t::array: {
            auto l = std::make_shared<List>();
            l->items.reserve(j.size());
            for (const Json& item : j) l->items.push_back(fromJson(item));
            return l;
        }
        case Json::value_t::object: {
            auto o = std::make_shared<Object>();
            auto& fields = o->fields();
            for (auto it = j.begin(); it != j.end(); ++it)
                fields.emplace_hint(fields.end(), it.key(), fromJson(it.value()));
            return o;
        }
        default:
            return Value();
    }
}

// Walks the CBOR data items of `bytes` without building them, with a stack of its own: true
// when they form exactly one item whose lists and maps nest at most `maxDepth` levels deep,
// with no tag on a tag, and whose declared lengths fit in the bytes that are there. What
// passes can be decoded without deep recursion or reserving room for lengths no file holds.
bool cborShapeIsSound(std::span<const std::uint8_t> bytes, std::size_t maxDepth,
                      std::string& error) {
    struct Open {
        std::uint8_t major;
        bool indefinite;     // ends at a break byte instead of after `left` items
        std::uint64_t left;  // items still to come
    };
    std::vector<Open> open;
    std::size_t depth = 0;  // the lists and maps among `open`
    std::size_t at = 0;
    const std::size_t n = bytes.size();
    auto fail = [&](const char* why) {
        error = why;
        return false;
    };
    auto push = [&](Open o) {
        if (o.major == Array || o.major == Map) {
            if (depth == maxDepth) return false;
            ++depth;
        }
        open.push_back(o);
        return true;
    };
    auto pop = [&] {
        if (open.back().major == Array || open.back().major == Map) --depth;
        open.pop_back();
    };
    // A finished item counts against the innermost open item; full ones close in turn.
    auto finished = [&] {
        while (!open.empty() && !open.back().indefinite) {
            if (--open.back().left > 0) return;
            pop();
        }
    };
    do {
        if (at >= n) return fail("the data is cut short");
        const std::uint8_t initial = bytes[at++];
        const std::uint8_t major = initial >> 5, info = initial & 31;
        const bool inPieces = !open.empty() && open.back().indefinite &&
                              (open.back().major == ByteString || open.back().major == TextString);
        if (inPieces && initial != 0xFF && (major != open.back().major || info == 31))
            return fail("a string in pieces holds something else");
        std::uint64_t value = info;
        if (info >= 24 && info <= 27) {
            const std::size_t width = std::size_t{1} << (info - 24);
            if (n - at < width) return fail("the data is cut short");
            value = 0;
            for (std::size_t i = 0; i < width; ++i) value = value << 8 | bytes[at++];
        } else if (info >= 28 && info <= 30) {
            return fail("the data holds a malformed item");
        }
        const std::size_t rest = n - at;
        if (info == 31) {
            if (major == 7) {  // a break closes the innermost item of unknown length
                if (open.empty() || !open.back().indefinite)
                    return fail("the data holds a stray break");
                pop();
                finished();
                continue;
            }
            if (major < ByteString || major == Tag) return fail("the data holds a malformed item");
            if (!push({major, true, 0})) return fail("the data nests too deep");
            continue;
        }
        switch (major) {
            case ByteString:
            case TextString:
                if (value > rest) return fail("a string is longer than the data");
                at += static_cast<std::size_t>(value);
                finished();
                break;
            case Array:
            case Map: {
                // Every item takes a byte at least, so no honest count exceeds the bytes left.
                if (value > rest || (major == Map && value * 2 > rest))
                    return fail("a list or map is longer than the data");
                if (value == 0) {
                    finished();
                    break;
                }
                if (!push({major, false, major == Map ? value * 2 : value}))
                    return fail("the data nests too deep");
                break;
            }
            case Tag:
                if (!open.empty() && open.back().major == Tag)
                    return fail("the data holds a tag on a tag");
                push({major, false, 1});
                break;
            default:  // numbers and simple values
                finished();
                break;
        }
    } while (!open.empty());
    if (at != n) return fail("the data goes on after its end");
    return true;
}

// CBOR's negative integers reach -2^64, past what the JSON reader's 64-bit integers hold (it
// wraps them: -2^64 reads as 0). A copy of sound data with every such integer rewritten, in
// its place, as the nearest double (a float head takes the same 9 bytes); empty when there is
// none. Heads follow one another in the bytes (a string's bytes are skipped), so one pass
// finds them all.
std::vector<std::uint8_t> widenHugeNegatives(std::span<const std::uint8_t> bytes) {
    constexpr std::uint8_t NegativeMajor = 1;
    std::vector<std::uint8_t> out;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t head = at;
        const std::uint8_t major = bytes[at] >> 5, info = bytes[at] & 31;
        ++at;
        std::uint64_t value = info;
        if (info >= 24 && info <= 27) {
            const std::size_t width = std::size_t{1} << (info - 24);
            if (bytes.size() - at < width) break;
            value = 0;
            for (std::size_t i = 0; i < width; ++i) value = value << 8 | bytes[at++];
        }
        if ((major == ByteString || major == TextString) && info != 31) {
            if (value > bytes.size() - at) break;
            at += static_cast<std::size_t>(value);
        }
        if (major == NegativeMajor && info == 27 && value > std::uint64_t{INT64_MAX}) {
            if (out.empty()) out.assign(bytes.begin(), bytes.end());
            const auto bits = std::bit_cast<std::uint64_t>(-1.0 - static_cast<double>(value));
            out[head] = 0xFB;  // a double
            for (int i = 0; i < 8; ++i)
                out[head + 1 + i] = static_cast<std::uint8_t>(bits >> (8 * (7 - i)));
        }
    }
    return out;
}

// nlohmann's CBOR reader, with every error it can throw taken as damage.
bool readCbor(std::span<const std::uint8_t> bytes, bool tags, Json& out) {
    try {
        out = tags ? Json::from_cbor(bytes.begin(), bytes.end(), true, false,
                                     Json::cbor_tag_handler_t::store)
                   : Json::from_cbor(bytes.begin(), bytes.end(), true, false);
        return !out.is_discarded();
    } catch (const std::exception&) {
        return false;
    }
}

// CRC-32 (the polynomial of zip and PNG), eight bytes a step with eight tables.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;
const CrcTables crcTables = [] {
    CrcTables t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    for (std::uint32_t i = 0; i < 256; ++i)
        for (int k = 1; k < 8; ++k) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    return t;
}();

}  // namespace

std::uint32_t crc32(std::span<const std::uint8_t> bytes) {
    const auto& t = crcTables;
    std::uint32_t c = 0xFFFFFFFFu;
    const std::uint8_t* p = bytes.data();
    std::size_t n = bytes.size();
    for (; n >= 8; n -= 8, p += 8) {
        std::uint32_t lo =
            c ^ (p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24);
        std::uint32_t hi = p[4] | p[5] << 8 | p[6] << 16 | static_cast<std::uint32_t>(p[7]) << 24;
        c = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^
            t[3][hi & 0xFF] ^ t[2][(hi >> 8) & 0xFF] ^ t[1][(hi >> 16) & 0xFF] ^ t[0][hi >> 24];
    }
    for (; n > 0; --n, ++p) c = t[0][(c ^ *p) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::vector<std::uint8_t> encodeStoreFile(const Object& entries, std::size_t sizeHint) {
    // The head is written with fixed-width numbers (valid CBOR, if not the shortest), so the
    // entries can be encoded in place after it and the checksum and length filled in last.
    // One buffer, reserved at the last file's size and a little more, holds the whole file.
    std::vector<std::uint8_t> out;
    out.reserve(sizeHint ? sizeHint + sizeHint / 8 : 64 * 1024);
    CborWriter w(out);
    w.head(Map, 4);
    w.text("format");
    w.text(FormatName);
    w.text("version");
    w.head(Unsigned, FormatVersion);
    w.text("crc32");
    w.raw(static_cast<std::uint8_t>((Unsigned << 5) | 26));  // 4-byte unsigned
    const std::size_t crcAt = w.size();
    const std::uint8_t zeros[8] = {};
    w.raw(zeros, 4);
    w.text("entries");
    w.raw(static_cast<std::uint8_t>((ByteString << 5) | 27));  // 8-byte length
    const std::size_t lengthAt = w.size();
    w.raw(zeros, 8);
    const std::size_t entriesAt = w.size();
    w.object(entries);
    w.finish();

    auto patch = [&](std::size_t at, std::uint64_t n, int width) {
        for (int i = 0; i < width; ++i)
            out[at + i] = static_cast<std::uint8_t>(n >> (8 * (width - 1 - i)));
    };
    const std::span<const std::uint8_t> inner(out.data() + entriesAt, out.size() - entriesAt);
    patch(crcAt, crc32(inner), 4);
    patch(lengthAt, inner.size(), 8);
    return out;
}

ObjectRef decodeStoreFile(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.empty()) {
        error = "the file is empty";
        return nullptr;
    }
    // The outer map holds no lists or maps inside it.
    std::string shape;
    Json outer;
    if (!cborShapeIsSound(bytes, 1, shape) || !readCbor(bytes, false, outer) ||
        !outer.is_object()) {
        error = "the file is cut short or is no CBOR map";
        if (!shape.empty()) error += " (" + shape + ")";
        return nullptr;
    }
    auto format = outer.find("format");
    if (format == outer.end() || *format != FormatName) {
        error = "the file is no store of this game";
        return nullptr;
    }
    auto version = outer.find("version");
    if (version == outer.end() || !version->is_number_unsigned() ||
        version->get<std::uint64_t>() != FormatVersion) {
        error = "the file has a store version this game cannot read";
        return nullptr;
    }
    auto crc = outer.find("crc32");
    auto entries = outer.find("entries");
    if (crc == outer.end() || entries == outer.end() || !entries->is_binary() ||
        !crc->is_number_unsigned()) {
        error = "the file lacks its entries or checksum";
        return nullptr;
    }
    const auto& inner = entries->get_binary();
    if (crc32(inner) != crc->get<std::uint64_t>()) {
        error = "the entries do not match their checksum";
        return nullptr;
    }
    Json map;
    const bool sound = cborShapeIsSound(inner, MaxNesting, shape);
    const std::vector<std::uint8_t> widened =
        sound ? widenHugeNegatives(inner) : std::vector<std::uint8_t>{};
    if (!sound ||
        !readCbor(widened.empty() ? std::span<const std::uint8_t>(inner) : widened, true, map) ||
        !map.is_object()) {
        error = "the entries are no CBOR map";
        if (!shape.empty()) error += " (" + shape + ")";
        return nullptr;
    }
    try {
        return fromJson(map).object();
    } catch (const std::exception&) {
        error = "the entries hold a value this game cannot read";
        return nullptr;
    }
}

}  // namespace plat
