#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine::detail {

// The enabled components of one kind that a frame hook of the anim module steps, in the order they were
// enabled. Components enlist in OnEnable and leave in OnDisable.
template <class T>
class LiveList {
public:
    // The one list of T.
    static LiveList& Of() {
        static LiveList list;
        return list;
    }
    // Steps every live T with `step` in `phase` each frame; Runtime::Reset empties the list. Called once, at
    // start-up, so the hook's place among the phase's others is fixed.
    template <class F>
    static bool StepEachFrame(FramePhase phase, int order, F step) {
        Runtime::AddHook(phase, [step] { Of().ForEach(step); }, order);
        Runtime::OnReset([] { Of().Clear(); });
        return true;
    }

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
