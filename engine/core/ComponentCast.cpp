#include "engine/core/ComponentCast.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace engine::detail {

void GrowCastTable(CastTable& table, std::size_t index) {
    // A table is never freed, as late destructors may still read it; listing every one keeps those of
    // finished threads reachable.
    static std::mutex mutex;
    static auto* tables = new std::vector<CastEntry*>();

    std::size_t size = std::max<std::size_t>(table.size, 32);
    while (size <= index) size *= 2;
    auto* entries = new CastEntry[size];
    std::copy_n(table.entries, table.size, entries);
    {
        std::lock_guard lock(mutex);
        std::erase(*tables, table.entries);
        tables->push_back(entries);
    }
    delete[] table.entries;
    table.entries = entries;
    table.size = size;
}

}  // namespace engine::detail
