/*
 * Gives dynamic values their behaviour: calling, truth, conversion to number and text, member
 * access and comparison. The methods switch on the kind the variant holds and hand the harder work
 * to the free functions for numbers and text at the end. Number conversion also drives the 32-bit
 * conversions and loose comparison. Texts are held by value, while objects, functions and byte
 * blocks are shared, so a change through one copy shows in the others.
 */
#include "platform/value.h"

#include <charconv>
#include <cstdlib>
#include <limits>

#include "platform/object.h"

namespace plat {

Value Function::call(Args args) const {
    // A Function built around an empty body gives undefined, where calling the empty std::function
    // would throw.
    return body_ ? body_(args) : Value();
}
Value Function::operator()() const {
    return call({});
}
Value Function::operator()(const Value& a) const {
    // Args is only a view of this local array, so a body that keeps an argument after the call
    // must copy the Value, not the span.
    const Value args[] = {a};
    return call(args);
}
Value Function::operator()(const Value& a, const Value& b) const {
    const Value args[] = {a, b};
    return call(args);
}
Value Function::operator()(const Value& a, const Value& b, const Value& c) const {
    const Value args[] = {a, b, c};
    return call(args);
}

Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;
// A null pointer is stored as Null, so a Value built from an empty record pointer tests as null
// and not as an object.
Value::Value(ObjectRef o, ObjectTag) {
    if (o)
        v_ = std::move(o);
    else
        v_ = Null{};
}

bool Value::isSet() const {
    switch (kind()) {
        case Kind::Undefined:
        case Kind::Null:
            return false;
        case Kind::Bool:
            return std::get<bool>(v_);
        case Kind::Number: {
            double n = std::get<double>(v_);
            // NaN differs from 0 as well, so it needs its own test to count as not set.
            return n != 0 && !std::isnan(n);
        }
        case Kind::Text:
            return !std::get<std::string>(v_).empty();
        case Kind::Object:
            // The kind can be Object with no object behind it: moving from a Value empties the
            // pointer but leaves the kind.
            return std::get<ObjectRef>(v_) != nullptr;
        case Kind::Function:
            return std::get<FunctionRef>(v_) != nullptr;
        case Kind::Bytes:
            return std::get<BytesRef>(v_) != nullptr;
    }
    return false;
}

double Value::toNumber() const {
    switch (kind()) {
        case Kind::Undefined:
            return NAN;
        case Kind::Null:
            return 0;
        case Kind::Bool:
            return std::get<bool>(v_) ? 1 : 0;
        case Kind::Number:
            return std::get<double>(v_);
        case Kind::Text:
            return textToNumber(std::get<std::string>(v_));
        // Objects, lists, functions and byte blocks have no numeric form here, so a list holding a
        // single number gives NaN too.
        default:
            return NAN;
    }
}

std::int32_t Value::toInt32() const {
    return plat::toInt32(toNumber());
}
std::uint32_t Value::toUint32() const {
    return plat::toUint32(toNumber());
}

std::string Value::toText() const {
    switch (kind()) {
        case Kind::Undefined:
            return "undefined";
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return std::get<bool>(v_) ? "true" : "false";
        case Kind::Number:
            return numberToText(std::get<double>(v_));
        case Kind::Text:
            return std::get<std::string>(v_);
        case Kind::Object: {
            auto o = std::get<ObjectRef>(v_);
            if (auto l = std::dynamic_pointer_cast<List>(o)) {
                std::string out;
                for (std::size_t i = 0; i < l->items.size(); ++i) {
                    if (i) out += ",";
                    // Nullish items leave their place empty but keep the comma: 1, null, 2 gives
                    // "1,,2". Nested lists are flattened into the same text by the recursion.
                    if (!l->items[i].isNullish()) out += l->items[i].toText();
                }
                return out;
            }
            return "[object Object]";
        }
        case Kind::Function:
            return "function Function() {}";
        case Kind::Bytes: {
            auto b = std::get<BytesRef>(v_);
            return b ? std::string(b->begin(), b->end()) : std::string();
        }
    }
    return {};
}

const std::string& Value::text() const {
    // The result is a reference, so other kinds need an empty text that outlives the call.
    static const std::string empty;
    return isText() ? std::get<std::string>(v_) : empty;
}

ListRef Value::list() const {
    return std::dynamic_pointer_cast<List>(object());
}

Value Value::call(Args args) const {
    // The local pointer keeps the function alive while it runs, even if its body overwrites this
    // Value.
    if (auto f = function()) return f->call(args);
    return {};
}

Value Value::get(std::string_view key) const {
    if (auto o = object()) return o->get(key);
    // Length is the one member a text has, counted in UTF-16 units and not in stored bytes.
    if (isText() && key == "length") {
        return static_cast<double>(utf16Length(std::get<std::string>(v_)));
    }
    return {};
}

bool Value::strictEquals(const Value& o) const {
    if (kind() != o.kind()) return false;
    switch (kind()) {
        case Kind::Undefined:
        case Kind::Null:
            return true;
        case Kind::Bool:
            return std::get<bool>(v_) == std::get<bool>(o.v_);
        case Kind::Number:
            // Plain double comparison makes NaN unequal to itself and 0 equal to -0.
            return std::get<double>(v_) == std::get<double>(o.v_);
        case Kind::Text:
            return std::get<std::string>(v_) == std::get<std::string>(o.v_);
        case Kind::Object:
            return std::get<ObjectRef>(v_) == std::get<ObjectRef>(o.v_);
        case Kind::Function:
            return std::get<FunctionRef>(v_) == std::get<FunctionRef>(o.v_);
        case Kind::Bytes:
            return std::get<BytesRef>(v_) == std::get<BytesRef>(o.v_);
    }
    return false;
}

bool Value::looseEquals(const Value& o) const {
    if (kind() == o.kind()) return strictEquals(o);
    if (isNullish() && o.isNullish()) return true;
    // Must come before the numeric comparison: null converts to 0, yet null and 0 are not loosely
    // equal.
    if (isNullish() || o.isNullish()) return false;
    auto primitive = [](const Value& v) { return v.isBool() || v.isNumber() || v.isText(); };
    // Mixed primitives meet as numbers, so true equals "1" and "" equals 0. An object compared
    // with a primitive falls through to false.
    if (primitive(*this) && primitive(o)) return toNumber() == o.toNumber();
    return false;
}

std::string numberToText(double n) {
    if (std::isnan(n)) return "NaN";
    if (std::isinf(n)) return n > 0 ? "Infinity" : "-Infinity";
    // Catches -0 as well, which prints without its sign.
    if (n == 0) return "0";
    // The shortest digits that read back as the same number, then written out in plain
    // positional form: never an exponent, whatever the size.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::scientific);
    if (res.ec != std::errc()) return "NaN";
    std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    bool negative = sci.front() == '-';
    if (negative) sci.remove_prefix(1);
    auto e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.') digits += c;
    int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
    // digits d0 d1 d2 ... with the point after d0, moved by the exponent.
    int point = exponent + 1;
    std::string out;
    if (point <= 0) {
        // 0.00125 has digits 125 and exponent -3, so point is -2 and two zeros go in between: "0."
        // "00" "125".
        out = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else if (static_cast<std::size_t>(point) >= digits.size()) {
        // 1500000 has digits 15 and point 7, so five zeros are added and no decimal point.
        out = digits + std::string(static_cast<std::size_t>(point) - digits.size(), '0');
    } else {
        out = digits.substr(0, static_cast<std::size_t>(point)) + "." +
              digits.substr(static_cast<std::size_t>(point));
    }
    return negative ? "-" + out : out;
}

double textToNumber(std::string_view s) {
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    if (s.empty()) return 0;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        std::uint64_t v = 0;
        auto r = std::from_chars(s.data() + 2, s.data() + s.size(), v, 16);
        // The whole rest must be hex digits and fit 64 bits, otherwise the result is NaN.
        if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return NAN;
        return static_cast<double>(v);
    }
    std::string_view body = s;
    bool negative = false;
    // The sign is taken off by hand because from_chars does not accept a leading plus.
    if (body.front() == '+' || body.front() == '-') {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body == "Infinity") return negative ? -INFINITY : INFINITY;
    // from_chars would take a minus of its own, so without this test "--5" would read as 5.
    if (body.empty() || body.front() == '+' || body.front() == '-') return NAN;
    double v = 0;
    auto r = std::from_chars(body.data(), body.data() + body.size(), v);
    if (r.ec == std::errc::result_out_of_range) return negative ? -INFINITY : INFINITY;
    // Anything left over makes the text junk: "12px" is NaN, not 12.
    if (r.ec != std::errc() || r.ptr != body.data() + body.size()) return NAN;
    return negative ? -v : v;
}

std::int32_t toInt32(double n) {
    // The upper half of the unsigned range becomes negative: 4294967295 gives -1.
    return static_cast<std::int32_t>(toUint32(n));
}

std::uint32_t toUint32(double n) {
    if (!std::isfinite(n)) return 0;
    double t = std::trunc(n);
    double m = std::fmod(t, 4294967296.0);
    // fmod keeps the sign of its input, so -1 is still -1 here and becomes 4294967295. The cast
    // below is defined only for values inside the unsigned range.
    if (m < 0) m += 4294967296.0;
    return static_cast<std::uint32_t>(m);
}

std::size_t utf16Length(std::string_view s) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length. A byte that cannot lead a sequence
        // counts as one unit, so the loop always advances.
        std::size_t len = c < 0x80         ? 1
                          : (c >> 5) == 6  ? 2
                          : (c >> 4) == 14 ? 3
                          : (c >> 3) == 30 ? 4
                                           : 1;
        // A four-byte sequence lies outside the basic plane and takes a surrogate pair in UTF-16,
        // hence two units.
        units += len == 4 ? 2 : 1;
        i += len;
    }
    return units;
}

}  // namespace plat
