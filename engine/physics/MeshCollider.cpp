#include "engine/physics/MeshCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ShapeMath.h"
#include "engine/assets/Fields.h"

namespace engine {
namespace {

// False when the mesh has nothing to collide with or is broken (logged).
bool CheckMesh(const Mesh& mesh, const std::string& owner) {
    if (mesh.triangles.size() % 3 != 0) {
        Log::ErrorF("MeshCollider on '{0}': mesh '{1}' has {2} triangle indices, not a multiple of 3", owner,
                    mesh.name, mesh.triangles.size());
        return false;
    }
    const int count = static_cast<int>(mesh.vertices.size());
    for (int index : mesh.triangles) {
        if (index < 0 || index >= count) {
            Log::ErrorF("MeshCollider on '{0}': mesh '{1}' has triangle index {2} outside its {3} vertices", owner,
                        mesh.name, index, count);
            return false;
        }
    }
    return !mesh.triangles.empty();
}

}  // namespace

Bounds MeshCollider::bounds() const {
    Data& d = *data_;
    const std::uint64_t stamp = transform()->changeStamp();
    const std::uint64_t settings = ShapeSettingsHash();
    if (stamp == d.boundsStamp && settings == d.boundsSettings) return d.bounds;
    d.bounds = Bounds(transform()->position(), Vector3::zero());
    if (sharedMesh && !sharedMesh->vertices.empty()) {
        const Matrix4x4& m = transform()->localToWorldMatrix();
        d.bounds = Bounds(m.MultiplyPoint3x4(sharedMesh->vertices.front()), Vector3::zero());
        for (const Vector3& v : sharedMesh->vertices) d.bounds.Encapsulate(m.MultiplyPoint3x4(v));
    }
    d.boundsStamp = stamp;
    d.boundsSettings = settings;
    return d.bounds;
}

std::optional<ColliderShape> MeshCollider::BuildShape(Vector3 worldScale) const {
    if (!sharedMesh || !CheckMesh(*sharedMesh, gameObject()->name)) return std::nullopt;
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Mesh;
    shape.vertices.reserve(sharedMesh->vertices.size() * 3);
    for (const Vector3& v : sharedMesh->vertices) {
        const Vector3 s = Vector3::Scale(v, worldScale);
        shape.vertices.insert(shape.vertices.end(), {s.x, s.y, s.z});
    }
    shape.indices = sharedMesh->triangles;
    return shape;
}

std::uint64_t MeshCollider::ShapeSettingsHash() const {
    const Mesh* mesh = sharedMesh.get();
    if (!mesh) return 0;
    // A generator may rebuild a mesh in place: a few sampled vertices stand in for the data. Read every step,
    // so one chain of hash rounds over their coordinates.
    std::uint64_t h = HashBits(reinterpret_cast<std::uintptr_t>(mesh), mesh->vertices.size(), mesh->triangles.size());
    const std::size_t count = mesh->vertices.size();
    for (std::size_t i = 0; i < count; i += count / 16 + 1) {
        const Vector3& v = mesh->vertices[i];
        h = HashFloats(h, v.x, v.y, v.z);
    }
    return h;
}

// The mesh comes from whoever builds it (a road or tube generator), not from content.

}  // namespace engine
