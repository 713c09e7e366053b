#pragma once

#include <algorithm>
#include <vector>

// The owned item identifiers in the order they were first added; the garage lists and the save follow that
// order, so a hash set will not do. Identifiers are never taken out.
class OwnItemSet {
public:
    using const_iterator = std::vector<int>::const_iterator;

    bool contains(int id) const { return std::find(ids_.begin(), ids_.end(), id) != ids_.end(); }
    // False when `id` was owned already.
    bool insert(int id) {
        if (contains(id)) return false;
        ids_.push_back(id);
        return true;
    }
    bool empty() const { return ids_.empty(); }
    std::size_t size() const { return ids_.size(); }
    const_iterator begin() const { return ids_.begin(); }
    const_iterator end() const { return ids_.end(); }
    const std::vector<int>& ids() const { return ids_; }

private:
    std::vector<int> ids_;
};
