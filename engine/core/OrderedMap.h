#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

// A map that enumerates in insertion order, for registries whose order the game reads (opponents are ranked
// and stepped in the order they registered). Assigning to a present key keeps its place. Lookups are linear:
// it is meant for the handful of entries such a registry holds. Named like the standard containers so the
// collection helpers work on it.
template <class K, class V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    template <class Key>
    iterator find(const Key& key) {
        return std::find_if(entries_.begin(), entries_.end(), [&](const value_type& e) { return e.first == key; });
    }
    template <class Key>
    const_iterator find(const Key& key) const {
        return std::find_if(entries_.begin(), entries_.end(), [&](const value_type& e) { return e.first == key; });
    }
    template <class Key>
    bool contains(const Key& key) const {
        return find(key) != entries_.end();
    }

    // Returns the entry and whether it is new.
    template <class Value>
    std::pair<iterator, bool> insert_or_assign(const K& key, Value&& value) {
        auto it = find(key);
        if (it != entries_.end()) {
            it->second = std::forward<Value>(value);
            return {it, false};
        }
        entries_.emplace_back(key, std::forward<Value>(value));
        return {std::prev(entries_.end()), true};
    }

    template <class Key>
    bool erase(const Key& key) {
        auto it = find(key);
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }
    void clear() { entries_.clear(); }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

private:
    std::vector<value_type> entries_;
};

}  // namespace engine
