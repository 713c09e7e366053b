#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

// Triangle mesh data: vertex positions in the owner's local space and three vertex indices per triangle.
// Shared between whoever draws it and whoever collides with it.
struct Mesh {
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;

    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

}  // namespace engine
