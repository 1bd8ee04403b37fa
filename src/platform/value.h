#pragma once
// Dynamic values: the game's records, lists, store entries and callbacks are dynamic, so every
// one of them is a Value. Objects (records, lists, display objects) are shared by reference.

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace plat {

class Object;
class List;
class Value;

using ObjectRef = std::shared_ptr<Object>;
using ListRef = std::shared_ptr<List>;
using Bytes = std::vector<std::uint8_t>;
using BytesRef = std::shared_ptr<Bytes>;
using Args = std::span<const Value>;

// A callable value. Closures that live on a display object must not own that object (or an
// ancestor) strongly; capture a raw or weak pointer instead, so removed displays are freed.
class Function {
  public:
    using Body = std::function<Value(Args)>;
    explicit Function(Body body) : body_(std::move(body)) {}
    Value call(Args args) const;
    Value operator()() const;
    Value operator()(const Value& a) const;
    Value operator()(const Value& a, const Value& b) const;
    Value operator()(const Value& a, const Value& b, const Value& c) const;

  private:
    Body body_;
};
using FunctionRef = std::shared_ptr<Function>;

struct Undefined {
    bool operator==(const Undefined&) const = default;
};
struct Null {
    bool operator==(const Null&) const = default;
};

class Value {
  public:
    enum class Kind { Undefined, Null, Bool, Number, Text, Object, Function, Bytes };
    using Storage =
        std::variant<Undefined, Null, bool, double, std::string, ObjectRef, FunctionRef, BytesRef>;

    Value() = default;
    // Out of line on purpose: inlined everywhere, the variant's copies and moves draw false
    // "may be used uninitialized" warnings from GCC 12 at every call that passes a temporary.
    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
    Value& operator=(Value&&) noexcept;
    ~Value();
    Value(Undefined) {}
    Value(Null) : v_(Null{}) {}
    Value(std::nullptr_t) : v_(Null{}) {}
    Value(bool b) : v_(b) {}
    Value(int n) : v_(static_cast<double>(n)) {}
    Value(unsigned n) : v_(static_cast<double>(n)) {}
    Value(long n) : v_(static_cast<double>(n)) {}
    Value(long long n) : v_(static_cast<double>(n)) {}
    Value(unsigned long n) : v_(static_cast<double>(n)) {}
    Value(unsigned long long n) : v_(static_cast<double>(n)) {}
    Value(double n) : v_(n) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(BytesRef b) : v_(std::move(b)) {}
    Value(FunctionRef f) : v_(std::move(f)) {}
    // A null pointer is null. Out of line for the same reason as the copies.
    template <class T>
    requires std::is_base_of_v<Object, T> Value(std::shared_ptr<T> o)
        : Value(ObjectRef(std::move(o)), ObjectTag{}) {}

    // Wraps a callable of any of the shapes the game uses: () , (Args) or returning void.
    template <class F>
    static Value fn(F&& f) {
        using Fn = std::decay_t<F>;
        if constexpr (std::is_invocable_v<Fn, Args>) {
            return Value(std::make_shared<Function>([f = Fn(std::forward<F>(f))](Args a) -> Value {
                if constexpr (std::is_void_v<std::invoke_result_t<Fn, Args>>) {
                    f(a);
                    return {};
                } else {
                    return Value(f(a));
                }
            }));
        } else {
            return Value(std::make_shared<Function>([f = Fn(std::forward<F>(f))](Args) -> Value {
                if constexpr (std::is_void_v<std::invoke_result_t<Fn>>) {
                    f();
                    return {};
                } else {
                    return Value(f());
                }
            }));
        }
    }

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool isUndefined() const { return kind() == Kind::Undefined; }
    bool isNull() const { return kind() == Kind::Null; }
    bool isNullish() const { return isUndefined() || isNull(); }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isNumber() const { return kind() == Kind::Number; }
    bool isText() const { return kind() == Kind::Text; }
    bool isObject() const { return kind() == Kind::Object; }
    bool isFunction() const { return kind() == Kind::Function; }
    bool isBytes() const { return kind() == Kind::Bytes; }

    // The game's "is set" test: undefined, null, false, 0, NaN and "" are not set; every
    // object, list, map, function and byte block is set (also when empty).
    bool isSet() const;
    explicit operator bool() const { return isSet(); }

    // Conversions with the usual dynamic-language rules, written out once.
    double toNumber() const;       // text is parsed ("" -> 0, junk -> NaN); undefined -> NaN
    std::int32_t toInt32() const;  // ToInt32: cut toward zero, wrap at 32 bits, NaN/inf -> 0
    std::uint32_t toUint32() const;
    std::string toText() const;  // numbers without exponent for |n| < 1e21, "null", "undefined"
    bool toBool() const { return isSet(); }

    // Direct access; the checked forms return a neutral value when the kind differs.
    double number() const { return isNumber() ? std::get<double>(v_) : NAN; }
    const std::string& text() const;
    ObjectRef object() const { return isObject() ? std::get<ObjectRef>(v_) : nullptr; }
    ListRef list() const;
    FunctionRef function() const { return isFunction() ? std::get<FunctionRef>(v_) : nullptr; }
    BytesRef bytes() const { return isBytes() ? std::get<BytesRef>(v_) : nullptr; }
    template <class T>
    std::shared_ptr<T> as() const {
        return std::dynamic_pointer_cast<T>(object());
    }

    // Calls the value when it is a function; otherwise does nothing and gives undefined.
    Value call(Args args = {}) const;
    Value operator()() const { return call({}); }
    template <class... A>
    Value operator()(A&&... a) const {
        if (!isFunction()) return {};
        const Value args[] = {Value(std::forward<A>(a))...};
        return call(Args(args, sizeof...(A)));
    }

    // Member access on objects: undefined when this is not an object or lacks the key.
    Value get(std::string_view key) const;
    Value operator[](std::string_view key) const { return get(key); }

    // Strict equality (===): numbers by value (NaN != NaN), texts by content, objects by identity.
    bool strictEquals(const Value& o) const;
    // Loose equality (==) as the dynamic language has it for the kinds the game compares.
    bool looseEquals(const Value& o) const;
    bool operator==(const Value& o) const { return strictEquals(o); }

    const Storage& storage() const { return v_; }
    Storage& storage() { return v_; }
    // The number inside, for tweens that animate a field in place; null when not a number.
    double* numberSlot() { return std::get_if<double>(&v_); }

  private:
    struct ObjectTag {};
    Value(ObjectRef o, ObjectTag);
    Storage v_;
};

// Number to text as the game prints numbers: integers without a fraction, no exponent below
// 1e21, "NaN", "Infinity", "-Infinity"; above 1e21 plain digits as well, never an exponent.
std::string numberToText(double n);
// Text to number: leading and trailing blanks ignored, "" -> 0, hex "0x..", otherwise NaN.
double textToNumber(std::string_view s);
// ToInt32 on a double: cut toward zero and wrap modulo 2^32.
std::int32_t toInt32(double n);
std::uint32_t toUint32(double n);

// Length of a UTF-8 text in UTF-16 units, which is what the game counts.
std::size_t utf16Length(std::string_view utf8);

}  // namespace plat
