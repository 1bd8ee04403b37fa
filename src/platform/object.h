#pragma once
// Objects with dynamic fields. A plain Object is a record or a map (text keys to values); a List
// is an ordered, growable list; display objects derive from Object so that the game can hang its
// own fields on them and a tween can animate any numeric field of anything.

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/fields.h"
#include "platform/value.h"

namespace plat {

class Object : public std::enable_shared_from_this<Object> {
  public:
    // In the order the fields were first set.
    using Fields = plat::Fields;

    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // Field access. Subclasses map their built-in properties (x, y, alpha, text...) here, so
    // get/set by name reach both built-in and dynamic fields.
    virtual Value get(std::string_view key) const;
    virtual void set(std::string_view key, Value v);
    virtual bool has(std::string_view key) const;
    virtual bool erase(std::string_view key);

    // A stable pointer to the numeric storage of a field, resolved once by the tween engine.
    // Dynamic fields that are missing or not numbers become numbers (NaN when missing);
    // built-in numeric properties of subclasses point at their member. Null when the field can
    // not hold a number (a text property, say).
    virtual double* numberField(std::string_view key);
    // Called after a tween or other writer changed a built-in field through numberField.
    virtual void fieldChanged(std::string_view /*key*/) {}

    const Fields& fields() const { return fields_; }
    Fields& fields() { return fields_; }

    // Live objects of every kind, for leak checks in tests.
    static long liveCount();

  protected:
    Fields fields_;

  private:
    struct Counter {
        Counter();
        ~Counter();
    } counter_;
};

// Makes a record from key/value pairs: record({{"t", 0.3}, {"x", 10}}).
ObjectRef record(std::initializer_list<std::pair<std::string_view, Value>> init = {});

class List : public Object {
  public:
    List() = default;
    explicit List(std::vector<Value> items) : items(std::move(items)) {}

    std::size_t size() const { return items.size(); }
    Value at(std::size_t i) const { return i < items.size() ? items[i] : Value(); }
    void push(Value v) { items.push_back(std::move(v)); }

    // "length" and numeric keys reach the items.
    Value get(std::string_view key) const override;
    void set(std::string_view key, Value v) override;
    bool has(std::string_view key) const override;
    double* numberField(std::string_view key) override;

    std::vector<Value> items;
};

ListRef list(std::initializer_list<Value> init = {});
ListRef list(std::vector<Value> items);

// Field helpers that read well in game code.
inline Value field(const ObjectRef& o, std::string_view key) {
    return o ? o->get(key) : Value();
}

}  // namespace plat
