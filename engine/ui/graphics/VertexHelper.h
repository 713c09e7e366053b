#pragma once

#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/graphics/UIMesh.h"
#include "engine/ui/graphics/UIVertex.h"

namespace engine {

// Builds a graphic's mesh: the graphic's fill step adds vertices and triangles, then the mesh modifiers on
// its object rewrite them.
class VertexHelper {
public:
    void Clear();
    int currentVertCount() const { return static_cast<int>(vertices_.size()); }
    int currentIndexCount() const { return static_cast<int>(indices_.size()); }

    // Throws std::out_of_range for an index outside the vertices.
    void PopulateUIVertex(UIVertex& vertex, int index) const;
    void SetUIVertex(const UIVertex& vertex, int index);

    void AddVert(Vector3 position, Color32 color, Vector4 uv0);
    void AddVert(Vector3 position, Color32 color, Vector2 uv0) { AddVert(position, color, Vector4(uv0.x, uv0.y, 0, 0)); }
    void AddVert(const UIVertex& vertex);
    void AddTriangle(int index0, int index1, int index2);
    // Four vertices and the two triangles (0, 1, 2) and (2, 3, 0) over them.
    void AddUIVertexQuad(const UIVertex (&quad)[4]);
    // Vertices with triangles indexing them (indices relative to the first of these vertices).
    void AddUIVertexStream(const std::vector<UIVertex>& vertices, const std::vector<int>& indices);
    // Three vertices per triangle.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& vertices);
    // Every triangle's three vertices in turn.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;

    void FillMesh(UIMesh& mesh) const;

private:
    template <class Visit>
    void ForEachTriangle(Visit visit) const;

    std::vector<UIVertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
