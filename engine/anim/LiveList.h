#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

namespace engine::detail {

// The enabled components of one kind that a frame hook of the anim module steps, in the order they were
// enabled. Components enlist in OnEnable and leave in OnDisable.
template <class T>
class LiveList {
public:
    void Add(T* component) {
        Remove(component);
        items_.emplace_back(component);
    }
    void Remove(T* component) {
        for (Ref<T>& item : items_) {
            if (item.get() == component) item.reset();
        }
    }
    // By index: a step may enable or disable other components; emptied entries are pruned afterwards.
    template <class F>
    void ForEach(F&& step) {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            T* component = items_[i].get();
            if (component && component->isActiveAndEnabled()) step(*component);
        }
        std::erase_if(items_, [](const Ref<T>& item) { return !item; });
    }
    void Clear() { items_.clear(); }

private:
    std::vector<Ref<T>> items_;
};

}  // namespace engine::detail
