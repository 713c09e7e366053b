/*
 * Builds the grid once, as a sorted list cut into runs and a hash table over them. Each triangle
 * is entered under every cell its widened bounds cross, the pairs are sorted by cell key, and each
 * run's range goes into an open-addressed slot. ForEachNear later probes the same way, so Slot,
 * the step and the table size must agree.
 */
#include "engine/physics/bullet/TriangleGrid.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

// Bounds are widened this much so a hit the triangle test takes just outside an edge still finds its cell.
constexpr float kReach = 0.01f;

}  // namespace

TriangleGrid::Cell TriangleGrid::CellOf(const btVector3& p) {
    // Floor, since a bare cast rounds toward zero: x = -0.5 belongs to cell -1, not 0.
    return {static_cast<std::int64_t>(std::floor(p.x() / kCell)), static_cast<std::int64_t>(std::floor(p.y() / kCell)),
            static_cast<std::int64_t>(std::floor(p.z() / kCell))};
}

TriangleGrid::TriangleGrid(const std::vector<float>& vertices, const std::vector<int>& indices) {
    const int count = static_cast<int>(indices.size() / 3);
    seen_.assign(static_cast<std::size_t>(count), 0);
    auto corner = [&](int t, int j) {
        const float* v = &vertices[3 * static_cast<std::size_t>(indices[3 * static_cast<std::size_t>(t) + j])];
        return btVector3(v[0], v[1], v[2]);
    };
    // Every (cell, triangle) pair, sorted by cell: one array for all cells, each cell a run of it.
    std::vector<std::pair<std::int64_t, int>> entries;
    for (int t = 0; t < count; ++t) {
        btVector3 low = corner(t, 0), high = low;
        for (int j = 1; j < 3; ++j) {
            low.setMin(corner(t, j));
            high.setMax(corner(t, j));
        }
        const btVector3 reach(kReach, kReach, kReach);
        // A triangle starting at x = 2.005 is widened to 1.995, so cell 0 lists it too.
        const Cell a = CellOf(low - reach), b = CellOf(high + reach);
        for (std::int64_t x = a.x; x <= b.x; ++x) {
            for (std::int64_t y = a.y; y <= b.y; ++y) {
                for (std::int64_t z = a.z; z <= b.z; ++z) entries.emplace_back(Key({x, y, z}), t);
            }
        }
    }
    // Stable, so triangles within a cell stay in ascending index order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& p, const auto& q) { return p.first < q.first; });
    triangles_.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) triangles_.push_back(entries[i].second);
    std::size_t runs = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) runs += i == 0 || entries[i].first != entries[i - 1].first;
    std::size_t slots = 1;
    // Three runs need 8 slots, leaving shift_ at 61: the hash's top 3 bits. Even an empty mesh
    // gets 2 slots, so Find meets a free one and stops.
    for (shift_ = 64; slots < 2 * runs + 2; slots *= 2) --shift_;
    cells_.assign(slots, Run{});
    for (std::size_t first = 0, last = 0; first < entries.size(); first = last) {
        while (last < entries.size() && entries[last].first == entries[first].first) ++last;
        std::size_t i = Slot(entries[first].first);
        while (cells_[i].key >= 0) i = (i + 1) & (slots - 1);
        cells_[i] = {entries[first].first, static_cast<int>(first), static_cast<int>(last)};
    }
}

}  // namespace engine::detail
