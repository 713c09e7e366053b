#include "engine/spline/RingMeshSimplifier.h"

#include "engine/math/Mathf.h"
#include "engine/math/Triangle.h"

namespace engine {
namespace {

// Longest span of rings one quad may cover, which bounds the work of the search too.
constexpr int kMaxSpan = 16;

struct Rings {
    const std::vector<Vector3>& v;
    RingLayout layout;
    float tolerance;

    const Vector3& At(int ring, int index) const { return v[static_cast<std::size_t>(ring * layout.verticesPerRing + index)]; }

    // Whether rings first..last may become one span of quads: every vertex of the rings between, and the
    // middle of every band across them, lies within the tolerance of the span's two triangles.
    bool Spans(int first, int last) const {
        for (int k = first + 1; k < last; ++k) {
            for (int q = 0; q < layout.quadsPerRing; ++q) {
                const int i = q * layout.quadStep;
                const Vector3 a = At(first, i), b = At(first, i + 1), c = At(last, i), d = At(last, i + 1);
                const Vector3 left = At(k, i), right = At(k, i + 1);
                for (const Vector3 p : {left, right, (left + right) * 0.5f}) {
                    const float near = Mathf::Min((ClosestPointOnTriangle(p, a, c, b) - p).sqrMagnitude(),
                                                  (ClosestPointOnTriangle(p, b, c, d) - p).sqrMagnitude());
                    if (near > tolerance * tolerance) return false;
                }
            }
        }
        return true;
    }
};

}  // namespace

Mesh RingMeshSimplifier::Simplify(const Mesh& swept, RingLayout layout, float tolerance) {
    Mesh out;
    out.name = swept.name;
    const int perRing = layout.verticesPerRing;
    const int count = perRing > 0 ? static_cast<int>(swept.vertices.size()) / perRing : 0;
    if (count < 2) return out;
    const Rings rings{swept.vertices, layout, tolerance};
    std::vector<int> kept{0};
    while (kept.back() < count - 1) {
        const int first = kept.back();
        int last = first + 1;
        while (last + 1 < count && last + 1 - first <= kMaxSpan && rings.Spans(first, last + 1)) ++last;
        kept.push_back(last);
    }
    for (std::size_t r = 0; r < kept.size(); ++r) {
        for (int i = 0; i < perRing; ++i) out.vertices.push_back(rings.At(kept[r], i));
        if (r == 0) continue;
        const int back = static_cast<int>(r - 1) * perRing;
        for (int q = 0; q < layout.quadsPerRing; ++q) {
            const int a = back + q * layout.quadStep, b = a + 1, c = a + perRing, d = c + 1;
            out.triangles.insert(out.triangles.end(), {a, c, b, b, c, d});
        }
    }
    return out;
}

}  // namespace engine
