#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include <LinearMath/btVector3.h>

namespace engine::detail {

// A mesh's triangles binned into cubic cells by their bounds, so a short ray finds the few triangles near
// it without walking the mesh's whole tree from its root (a wheel's ray, every step).
class TriangleGrid {
public:
    static constexpr float kCell = 2.0f;  // metres

    TriangleGrid(const std::vector<float>& vertices, const std::vector<int>& indices);

    // Each triangle whose cells meet the box, once, in a fixed order.
    template <class Visit>
    void ForEachNear(const btVector3& low, const btVector3& high, Visit visit) const {
        if (++visit_ == 0) {  // the count came round: no mark left may pass for this visit's
            std::fill(seen_.begin(), seen_.end(), 0u);
            visit_ = 1;
        }
        const Cell a = CellOf(low), b = CellOf(high);
        for (std::int64_t x = a.x; x <= b.x; ++x) {
            for (std::int64_t y = a.y; y <= b.y; ++y) {
                for (std::int64_t z = a.z; z <= b.z; ++z) {
                    const Run* run = Find(Key({x, y, z}));
                    if (!run) continue;
                    for (int i = run->first; i < run->last; ++i) {
                        const int triangle = triangles_[static_cast<std::size_t>(i)];
                        if (seen_[static_cast<std::size_t>(triangle)] == visit_) continue;
                        seen_[static_cast<std::size_t>(triangle)] = visit_;
                        visit(triangle);
                    }
                }
            }
        }
    }

private:
    struct Cell {
        std::int64_t x, y, z;
    };
    // A cell's triangles: a run of triangles_.
    struct Run {
        std::int64_t key = -1;  // none: the slot is free
        int first = 0, last = 0;
    };
    static Cell CellOf(const btVector3& p);
    static std::int64_t Key(Cell c) { return (c.x & 0x1FFFFF) | ((c.y & 0x1FFFFF) << 21) | ((c.z & 0x1FFFFF) << 42); }
    std::size_t Slot(std::int64_t key) const {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    const Run* Find(std::int64_t key) const {
        for (std::size_t i = Slot(key);; i = (i + 1) & (cells_.size() - 1)) {
            if (cells_[i].key == key) return &cells_[i];
            if (cells_[i].key < 0) return nullptr;
        }
    }

    // Open addressing over a power of two of slots, at most half of them used: one probe or two, no division.
    std::vector<Run> cells_;
    int shift_ = 64;
    std::vector<int> triangles_;
    mutable std::vector<unsigned> seen_;  // per triangle, the visit that last reported it
    mutable unsigned visit_ = 0;
};

}  // namespace engine::detail
