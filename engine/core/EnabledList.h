#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine::detail {

// The enabled components of one kind, in the order they were enabled, for the module that steps or searches
// them: each enlists in OnEnable and leaves in OnDisable; Runtime::Reset empties the list.
template <class T>
class EnabledList {
public:
    // Entries may read empty (a component freed without its OnDisable, or one that left during ForEach).
    static const std::vector<Ref<T>>& Items() { return List(); }

    static void Add(T* component) {
        Remove(component);
        List().emplace_back(component);
    }
    // Also drops the entries whose component is gone.
    static void Remove(const T* component) {
        for (Ref<T>& item : List()) {
            if (item.get() == component) item.reset();
        }
        Prune();
    }

    // Calls `step` on every live, active and enabled component. By index, and leaving removed entries empty
    // until it is done: a step may enable or disable other components, even start another ForEach.
    template <class F>
    static void ForEach(F&& step) {
        std::vector<Ref<T>>& items = List();
        ++walking_;
        for (std::size_t i = 0; i < items.size(); ++i) {
            T* component = items[i].get();
            if (component && component->isActiveAndEnabled()) step(*component);
        }
        --walking_;
        Prune();
    }

    // Steps every live T with `step` in `phase` each frame. Called once, at start-up, so the hook's place among
    // the phase's others is fixed.
    template <class F>
    static bool StepEachFrame(FramePhase phase, int order, F step) {
        Runtime::AddHook(phase, [step] { ForEach(step); }, order);
        return true;
    }

private:
    static std::vector<Ref<T>>& List() {
        (void)resetRegistered_;
        static std::vector<Ref<T>> items;
        return items;
    }
    static void Prune() {
        if (walking_ == 0) std::erase_if(List(), [](const Ref<T>& item) { return !item; });
    }

    static inline int walking_ = 0;
    // Initialised with the program's statics (List instantiates it), not on first use, so a first use inside a
    // reset never adds to the resets being run.
    static inline const bool resetRegistered_ = (Runtime::OnReset([] { List().clear(); }), true);
};

}  // namespace engine::detail
