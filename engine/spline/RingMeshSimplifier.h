#pragma once

#include "engine/core/Mesh.h"

namespace engine {

// The layout of a swept mesh: rings of `verticesPerRing` vertices one after another, each joined to the next
// by `quadsPerRing` quads whose first vertex is `quadStep` apart (two where every band has its own vertices).
struct RingLayout {
    int verticesPerRing = 0;
    int quadsPerRing = 0;
    int quadStep = 1;
};

// A swept mesh's copy for colliding with: a ring is left out wherever it stays within `tolerance` of the
// quads between the rings kept on either side. A straight or gently curving road then collides as a few
// long quads instead of one every sample, and bends, loops and pipes keep the rings they need. Positions
// and triangles only.
class RingMeshSimplifier {
public:
    static Mesh Simplify(const Mesh& swept, RingLayout layout, float tolerance);
};

}  // namespace engine
