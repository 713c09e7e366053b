#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"

namespace engine {

namespace detail {

// Within one complete object every subobject sits at a fixed distance from every other, virtual bases
// included, so what dynamic_cast from the Component subobject to a target type gives is a constant per
// most-derived type: null, or the same pointer adjustment.
struct CastEntry {
    const std::type_info* seen = nullptr;  // the most-derived type the answer belongs to
    std::ptrdiff_t offset = 0;
};
inline constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;

struct CastTable {
    CastEntry* entries = nullptr;  // by ComponentType::index
    std::size_t size = 0;
};

// One table per target type and thread. Components live on the main thread, but a worker that looks one up
// anyway gets its own table instead of a race; being trivially destructible, a table also stays usable from
// destructors that run after the thread's own storage has been torn down.
template <class T>
inline thread_local CastTable castTable{};

// Gives the table room for `index`; the tables stay reachable until the process ends.
void GrowCastTable(CastTable& table, std::size_t index);

struct ComponentCastAccess {
    static const ComponentType* TypeOf(const Component& c) { return c.type_; }
};

template <class T>
[[gnu::noinline]] const T* RecordCast(const Component* c, std::size_t index, const std::type_info& dynamic) {
    const T* result = dynamic_cast<const T*>(c);
    CastTable& table = castTable<T>;
    if (index >= table.size) GrowCastTable(table, index);
    table.entries[index] = {&dynamic, result ? reinterpret_cast<const char*>(result) - reinterpret_cast<const char*>(c)
                                             : kNotA};
    return result;
}

}  // namespace detail

// What dynamic_cast<const T*>(component) gives, for component types, their bases and interfaces mixed in
// beside Component; after the first lookup of a (component type, T) pair it costs a table read.
template <class T>
const T* ComponentCast(const Component* component) {
    using Target = std::remove_cv_t<T>;
    if constexpr (std::is_base_of_v<Target, Component>) {
        return component;
    } else {
        if (!component) return nullptr;
        const ComponentType* type = detail::ComponentCastAccess::TypeOf(*component);
        if (!type) return dynamic_cast<const Target*>(component);  // not attached yet
        // The cache is keyed by the type the component was made as; typeid tells whether it still is one
        // (inside a base class destructor it is not).
        const std::type_info& dynamic = typeid(*component);
        const detail::CastTable& table = detail::castTable<Target>;
        if (type->index < table.size) {
            const detail::CastEntry& entry = table.entries[type->index];
            if (entry.seen == &dynamic) {
                if (entry.offset == detail::kNotA) return nullptr;
                return reinterpret_cast<const Target*>(reinterpret_cast<const char*>(component) + entry.offset);
            }
        }
        return detail::RecordCast<Target>(component, type->index, dynamic);
    }
}

template <class T>
T* ComponentCast(Component* component) {
    return const_cast<T*>(ComponentCast<T>(static_cast<const Component*>(component)));
}

}  // namespace engine
