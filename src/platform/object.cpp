/*
 * Implements named fields for records and lists, and counts live objects. Object keeps its values
 * in fields_; the get, set and has of List reach items through numeric keys and "length", and hand
 * other keys to Object. numberField makes sure the slot holds a number before it gives out the
 * address, so a writer can change the value without another lookup.
 */
#include "platform/object.h"

#include <atomic>
#include <charconv>

namespace plat {

namespace {
std::atomic<long> g_live{0};

// Accepts a key only when the whole of it is a number that fits: "12" gives 12, while "1a", "-1"
// and an empty key fail and are treated as field names.
bool parseIndex(std::string_view key, std::size_t& out) {
    if (key.empty()) return false;
    auto r = std::from_chars(key.data(), key.data() + key.size(), out);
    return r.ec == std::errc() && r.ptr == key.data() + key.size();
}
}  // namespace

// counter_ is a member of Object, so lists and other subclasses are counted too.
Object::Counter::Counter() {
    ++g_live;
}
Object::Counter::~Counter() {
    --g_live;
}
long Object::liveCount() {
    return g_live.load();
}

Value Object::get(std::string_view key) const {
    auto it = fields_.find(key);
    return it == fields_.end() ? Value() : it->second;
}

void Object::set(std::string_view key, Value v) {
    auto it = fields_.find(key);
    if (it == fields_.end()) {
        fields_.emplace(std::string(key), std::move(v));
    } else {
        it->second = std::move(v);
    }
}

bool Object::has(std::string_view key) const {
    return fields_.find(key) != fields_.end();
}

bool Object::erase(std::string_view key) {
    auto it = fields_.find(key);
    if (it == fields_.end()) return false;
    fields_.erase(it);
    return true;
}

double* Object::numberField(std::string_view key) {
    auto it = fields_.find(key);
    // A missing field starts as NaN, which keeps "never set" apart from a real 0.
    if (it == fields_.end()) it = fields_.emplace(std::string(key), Value(NAN)).first;
    if (!it->second.isNumber()) it->second = Value(it->second.toNumber());
    return it->second.numberSlot();
}

ObjectRef record(std::initializer_list<std::pair<std::string_view, Value>> init) {
    auto o = std::make_shared<Object>();
    for (auto& [k, v] : init) o->set(k, v);
    return o;
}

Value List::get(std::string_view key) const {
    if (key == "length") return static_cast<double>(items.size());
    std::size_t i;
    if (parseIndex(key, i)) return at(i);
    return Object::get(key);
}

void List::set(std::string_view key, Value v) {
    std::size_t i;
    if (parseIndex(key, i)) {
        // Writing index 5 of a two-item list grows it to six, with default values in the gap.
        if (i >= items.size()) items.resize(i + 1);
        items[i] = std::move(v);
        return;
    }
    if (key == "length") {
        items.resize(v.toUint32());
        return;
    }
    Object::set(key, std::move(v));
}

bool List::has(std::string_view key) const {
    std::size_t i;
    if (parseIndex(key, i)) return i < items.size();
    return key == "length" || Object::has(key);
}

double* List::numberField(std::string_view key) {
    std::size_t i;
    if (!parseIndex(key, i)) return Object::numberField(key);
    if (i >= items.size()) items.resize(i + 1, Value(NAN));
    if (!items[i].isNumber()) items[i] = Value(items[i].toNumber());
    return items[i].numberSlot();
}

ListRef list(std::initializer_list<Value> init) {
    return std::make_shared<List>(std::vector<Value>(init));
}
ListRef list(std::vector<Value> items) {
    return std::make_shared<List>(std::move(items));
}

}  // namespace plat
