#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

// A collider's shape in metres, its transform's world scale applied, for the backend to build.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vector3 halfExtents;          // box
    float radius = 0.0f;          // sphere, capsule
    float length = 0.0f;          // capsule: its straight part, between the centres of the caps
    int axis = 1;                 // capsule: 0 x, 1 y, 2 z
    std::vector<float> vertices;  // mesh: x, y, z of each vertex
    std::vector<int> indices;     // mesh: three per triangle
};

}  // namespace engine
