#pragma once
// The fields of a dynamic object: text keys to values, kept in the order in which they were
// first set (a record walked or sent as a form comes out in build order). A key set again keeps
// its place; an erased key that is set again goes to the end.
//
// Entries never move once made, so pointers and iterators to an entry stay valid until that
// entry is erased (tweens hold a pointer to a field's number). Look-up by name scans while an
// object has a few fields and goes through a hash index once it has more.

#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/value.h"

namespace plat {

class Fields {
  public:
    using value_type = std::pair<const std::string, Value>;
    using Entries = std::list<value_type>;
    using iterator = Entries::iterator;
    using const_iterator = Entries::const_iterator;
    using size_type = std::size_t;

    Fields() = default;
    Fields(const Fields& o) : entries_(o.entries_) { reindex(); }
    Fields(Fields&& o) noexcept = default;
    Fields& operator=(const Fields& o) {
        if (this != &o) *this = Fields(o);
        return *this;
    }
    Fields& operator=(Fields&& o) noexcept = default;

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    size_type size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    iterator find(std::string_view key);
    const_iterator find(std::string_view key) const;
    size_type count(std::string_view key) const { return find(key) == end() ? 0 : 1; }
    bool contains(std::string_view key) const { return find(key) != end(); }

    // Adds the key at the end unless it is there; the iterator points at the key's entry.
    std::pair<iterator, bool> emplace(std::string_view key, Value v);
    // As emplace; the hint is ignored (new keys always go to the end).
    iterator emplace_hint(const_iterator, std::string_view key, Value v) {
        return emplace(key, std::move(v)).first;
    }
    Value& operator[](std::string_view key) { return emplace(key, Value()).first->second; }

    iterator erase(const_iterator it);
    size_type erase(std::string_view key);
    void clear();

  private:
    // Objects with at most this many fields are searched in order, without an index.
    static constexpr size_type kScanLimit = 8;
    using Index = std::unordered_map<std::string_view, iterator>;
    void reindex();

    Entries entries_;
    Index index_;  // empty while the fields are few enough to scan
};

}  // namespace plat
