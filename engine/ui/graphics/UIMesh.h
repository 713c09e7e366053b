#pragma once

#include <vector>

#include "engine/ui/graphics/UIVertex.h"

namespace engine {

// A built UI mesh as the renderer takes it: vertices and three indices per triangle.
struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

}  // namespace engine
