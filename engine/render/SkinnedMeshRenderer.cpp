/*
 * Works out the skinned mesh in world space and keeps it, with the matrices it came from, until
 * one of them or the mesh changes. Drawing and bounds both go through BakedMesh, so whichever asks
 * first pays for the pose and the other reuses it.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

const Mesh& SkinnedMeshRenderer::BakedMesh() const {
    Pose& pose = *pose_;
    if (!sharedMesh) {
        pose.mesh->Clear();
        // With the source forgotten, the next mesh set is copied afresh, even if it is the same
        // one.
        pose.source = nullptr;
        return *pose.mesh;
    }
    const Mesh& source = *sharedMesh;
    const Matrix4x4 self = transform()->localToWorldMatrix();
    // One matrix per bind pose, plus a last one holding the object's own, so the comparison below
    // notices the object moving even when every bone is set. A missing bone keeps the object's
    // matrix.
    std::vector<Matrix4x4> skin(source.bindposes.size() + 1, self);
    for (std::size_t b = 0; b < source.bindposes.size(); ++b) {
        if (b < bones.size() && bones[b]) skin[b] = bones[b]->localToWorldMatrix() * source.bindposes[b];
    }
    Mesh& out = *pose.mesh;
    // Unchanged bones (and object) leave the pose as it was.
    const bool sameSource = pose.source == &source && out.vertices.size() == source.vertices.size() &&
                            out.triangles.size() == source.triangles.size();
    if (sameSource && pose.skin == skin) return out;
    pose.source = &source;
    pose.skin = skin;
    // Only the local copy loses the extra matrix, so the range check on bone indices below sees
    // real bones alone.
    skin.pop_back();

    // What the bones do not move is copied only when the mesh is another.
    if (!sameSource) {
        out.name = source.name;
        out.uv = source.uv;
        out.uv2 = source.uv2;
        out.colors = source.colors;
        out.triangles = source.triangles;
        out.subMeshes = source.subMeshes;
        out.vertices.resize(source.vertices.size());
        out.normals.resize(source.normals.size());
    }

    // Without one weight entry per vertex, or without bind poses, the whole mesh moves rigidly
    // with the object.
    const bool weighted = source.boneWeights.size() == source.vertices.size() && !skin.empty();
    const bool normals = source.normals.size() == source.vertices.size();
    for (std::size_t v = 0; v < source.vertices.size(); ++v) {
        if (!weighted) {
            out.vertices[v] = self.MultiplyPoint3x4(source.vertices[v]);
            if (normals) out.normals[v] = self.MultiplyVector(source.normals[v]).normalized();
            continue;
        }
        const BoneWeight& w = source.boneWeights[v];
        Vector3 p, n;
        float total = 0;
        for (int k = 0; k < 4; ++k) {
            const int bone = w.boneIndex[k];
            // Unused slots and indices outside the bind poses add nothing, and their weight stays
            // out of the total. With 0.5 and 0.3 left, the point is divided by 0.8; the normal
            // only needs normalizing.
            if (w.weight[k] <= 0 || bone < 0 || bone >= static_cast<int>(skin.size())) continue;
            p += skin[bone].MultiplyPoint3x4(source.vertices[v]) * w.weight[k];
            if (normals) n += skin[bone].MultiplyVector(source.normals[v]) * w.weight[k];
            total += w.weight[k];
        }
        // Weights that do not add up to one (or are all out of range) are made to.
        out.vertices[v] = total > 0 ? p / total : self.MultiplyPoint3x4(source.vertices[v]);
        if (normals) out.normals[v] = total > 0 ? n.normalized() : self.MultiplyVector(source.normals[v]).normalized();
    }
    return out;
}

bool SkinnedMeshRenderer::BuildMesh(const Camera&, RenderMesh& out) {
    if (!sharedMesh) return false;
    BakedMesh();
    out.mesh = pose_->mesh;
    out.dynamic = true;
    // The vertices are already in world space, so the object's matrix must not be applied again.
    out.model = Matrix4x4::identity();
    return true;
}

Bounds SkinnedMeshRenderer::bounds() const {
    if (!sharedMesh) return Bounds(transform()->position(), Vector3());
    return BakedMesh().bounds();
}

}  // namespace engine
