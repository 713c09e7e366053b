#pragma once

namespace engine {

class VertexHelper;

// A component that rewrites the mesh of the graphic on its object each time that mesh is rebuilt, after the
// graphic's own fill step (modifiers run in component order). Only modifiers that are active and enabled run.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vertexHelper) = 0;
};

}  // namespace engine
