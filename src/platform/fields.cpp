/*
 * Keeps a list, which owns the keys and values and fixes their order, in step with an optional
 * hash index over it. An insert that takes the list past kScanLimit builds the index, and later
 * changes maintain it even if the list shrinks again. An empty index means that find scans the
 * list.
 */
#include "platform/fields.h"

namespace plat {

Fields::iterator Fields::find(std::string_view key) {
    if (!index_.empty()) {
        auto it = index_.find(key);
        return it == index_.end() ? entries_.end() : it->second;
    }
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->first == key) return it;
    return entries_.end();
}

Fields::const_iterator Fields::find(std::string_view key) const {
    return const_cast<Fields*>(this)->find(key);
}

std::pair<Fields::iterator, bool> Fields::emplace(std::string_view key, Value v) {
    if (auto it = find(key); it != entries_.end()) return {it, false};
    auto it = entries_.emplace(entries_.end(), std::string(key), std::move(v));
    if (!index_.empty()) {
        // The index key must view the string held in the list entry, since the caller's text may
        // not outlive the call.
        index_.emplace(it->first, it);
    } else if (entries_.size() > kScanLimit) {
        reindex();
    }
    return {it, true};
}

Fields::iterator Fields::erase(const_iterator it) {
    // The index entry goes first, as its key views the string that the list erase destroys.
    if (!index_.empty()) index_.erase(std::string_view(it->first));
    return entries_.erase(it);
}

Fields::size_type Fields::erase(std::string_view key) {
    auto it = find(key);
    if (it == entries_.end()) return 0;
    erase(it);
    return 1;
}

void Fields::clear() {
    index_.clear();
    entries_.clear();
}

void Fields::reindex() {
    index_.clear();
    if (entries_.size() <= kScanLimit) return;
    index_.reserve(entries_.size() * 2);
    for (auto it = entries_.begin(); it != entries_.end(); ++it) index_.emplace(it->first, it);
}

}  // namespace plat
