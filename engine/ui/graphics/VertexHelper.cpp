/*
 * Collects vertices and triangle indices in two growing arrays, then exports them as an indexed
 * mesh or as a flat list of triangle corners. Adding does not check indices; both exports go
 * through ForEachTriangle, which filters them. Single-vertex reads and writes are checked and
 * throw instead.
 */
#include "engine/ui/graphics/VertexHelper.h"

#include <stdexcept>
#include <string>

namespace engine {

void VertexHelper::Clear() {
    vertices_.clear();
    indices_.clear();
}

void VertexHelper::PopulateUIVertex(UIVertex& vertex, int index) const {
    if (index < 0 || index >= currentVertCount()) {
        throw std::out_of_range("VertexHelper: vertex " + std::to_string(index) + " of " +
                                std::to_string(currentVertCount()));
    }
    vertex = vertices_[static_cast<std::size_t>(index)];
}

// Replaces an existing vertex and cannot append: an index equal to the count throws.
void VertexHelper::SetUIVertex(const UIVertex& vertex, int index) {
    if (index < 0 || index >= currentVertCount()) {
        throw std::out_of_range("VertexHelper: vertex " + std::to_string(index) + " of " +
                                std::to_string(currentVertCount()));
    }
    vertices_[static_cast<std::size_t>(index)] = vertex;
}

void VertexHelper::AddVert(Vector3 position, Color32 color, Vector4 uv0) {
    UIVertex v;
    v.position = position;
    v.color = color;
    v.uv0 = uv0;
    vertices_.push_back(v);
}

void VertexHelper::AddVert(const UIVertex& vertex) { vertices_.push_back(vertex); }

void VertexHelper::AddTriangle(int index0, int index1, int index2) {
    indices_.push_back(index0);
    indices_.push_back(index1);
    indices_.push_back(index2);
}

void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
    // The count is taken before the push, so it is the index of the quad's first corner.
    const int start = currentVertCount();
    for (const UIVertex& v : quad) vertices_.push_back(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexStream(const std::vector<UIVertex>& vertices, const std::vector<int>& indices) {
    const int start = currentVertCount();
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // With 4 vertices already held, incoming indices 0, 1, 2 become 4, 5, 6.
    for (int i : indices) indices_.push_back(start + i);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& vertices) {
    const int start = currentVertCount();
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // One or two vertices left over at the end are stored but get no triangle: 7 vertices make 2
    // triangles.
    for (int i = 0; i + 2 < static_cast<int>(vertices.size()); i += 3) AddTriangle(start + i, start + i + 1, start + i + 2);
}

template <class Visit>
void VertexHelper::ForEachTriangle(Visit visit) const {
    const int count = currentVertCount();
    auto valid = [count](int i) { return i >= 0 && i < count; };
    // Adding 2 to t, rather than taking 2 from the unsigned size, avoids wrapping when there are
    // no indices.
    for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
        const int a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
        // A triangle pointing past the vertices (a modifier's slip) is left out rather than drawn wrong.
        if (valid(a) && valid(b) && valid(c)) visit(a, b, c);
    }
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    // An upper bound, since skipped triangles add nothing. Shared corners are repeated, so a
    // quad's 4 vertices come out as 6.
    stream.reserve(indices_.size());
    ForEachTriangle([&](int a, int b, int c) {
        for (int i : {a, b, c}) stream.push_back(vertices_[static_cast<std::size_t>(i)]);
    });
}

void VertexHelper::FillMesh(UIMesh& mesh) const {
    // Vertices are copied whole, even unreferenced ones, so the indices stay right without
    // renumbering.
    mesh.vertices = vertices_;
    mesh.indices.clear();
    ForEachTriangle([&](int a, int b, int c) { mesh.indices.insert(mesh.indices.end(), {a, b, c}); });
}

}  // namespace engine
