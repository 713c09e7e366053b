#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace engine::detail {

// The enabled components of one kind, in the order they were enabled, for the module that steps or searches
// them: each enlists in OnEnable and leaves in OnDisable; Runtime::Reset empties the list.
template <class T>
class EnabledList {
public:
    static std::vector<Ref<T>>& Items() {
        (void)resetRegistered_;
        static std::vector<Ref<T>> items;
        return items;
    }
    static void Add(T* component) { Items().emplace_back(component); }
    // Also drops the entries whose component is gone.
    static void Remove(const T* component) {
        std::erase_if(Items(), [component](const Ref<T>& r) { return !r || r.get() == component; });
    }

private:
    // Initialised with the program's statics (Items instantiates it), not on first use, so a first use inside a
    // reset never adds to the resets being run.
    static inline const bool resetRegistered_ = (Runtime::OnReset([] { Items().clear(); }), true);
};

}  // namespace engine::detail
