#include "engine/physics/bullet/WheelGround.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/bullet/MeshTriangleCorners.h"

namespace engine::detail {
namespace {

// A mesh's hits handed on as rayTestSingle hands them: the triangle as the shape part and index, the normal
// turned into the world.
struct MeshHits : btTriangleRaycastCallback {
    MeshHits(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result,
             const btCollisionObject& object)
        : btTriangleRaycastCallback(from, to, result.m_flags), result(result), object(object) {
        m_hitFraction = result.m_closestHitFraction;
    }
    btScalar reportHit(const btVector3& normal, btScalar fraction, int part, int triangle) override {
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = part;
        info.m_triangleIndex = triangle;
        btCollisionWorld::LocalRayResult hit(&object, &info, object.getWorldTransform().getBasis() * normal, fraction);
        return result.addSingleResult(hit, true);
    }
    btCollisionWorld::RayResultCallback& result;
    const btCollisionObject& object;
};

btCollisionObject* ObjectOf(const btDbvtNode& leaf) {
    return static_cast<btCollisionObject*>(static_cast<btBroadphaseProxy*>(leaf.data)->m_clientObject);
}

}  // namespace

void WheelGround::GatherTriangles(const btVector3& low, const btVector3& high) {
    meshOf_.assign(leaves.size(), -1);
    meshes_.clear();
    triangles_.clear();
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        btCollisionObject* object = ObjectOf(*leaves[i]);
        if (object->getCollisionShape()->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) continue;
        auto& shape = *static_cast<btBvhTriangleMeshShape*>(object->getCollisionShape());
        btOptimizedBvh* tree = shape.getOptimizedBvh();
        if (!tree || !tree->isQuantized() || tree->getQuantizedNodeArray().size() == 0) continue;
        // The box in the mesh's own frame: the bounds of its corners carried there.
        const btTransform toLocal = object->getWorldTransform().inverse();
        btVector3 localLow(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), localHigh = -localLow;
        for (int c = 0; c < 8; ++c) {
            const btVector3 corner(c & 1 ? high.x() : low.x(), c & 2 ? high.y() : low.y(), c & 4 ? high.z() : low.z());
            const btVector3 p = toLocal * corner;
            localLow.setMin(p);
            localHigh.setMax(p);
        }
        Mesh mesh{object, toLocal, tree, {}, {}, triangles_.size(), triangles_.size()};
        tree->quantizeWithClamp(mesh.low, localLow, 0);
        tree->quantizeWithClamp(mesh.high, localHigh, 1);
        if (!Gather(mesh, *tree, *shape.getMeshInterface())) {
            triangles_.resize(mesh.first);
            continue;
        }
        meshOf_[i] = static_cast<int>(meshes_.size());
        meshes_.push_back(mesh);
    }
}

bool WheelGround::Gather(Mesh& mesh, btQuantizedBvh& tree, const btStridingMeshInterface& triangles) {
    const btQuantizedBvhNode* nodes = &tree.getQuantizedNodeArray()[0];
    // The root's escape index is the size of the whole tree.
    const int end = nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();
    for (int i = 0; i < end;) {
        const btQuantizedBvhNode& node = nodes[i];
        const bool overlaps = testQuantizedAabbAgainstQuantizedAabb(mesh.low, mesh.high, node.m_quantizedAabbMin,
                                                                    node.m_quantizedAabbMax) != 0;
        if (!node.isLeafNode()) {
            i += overlaps ? 1 : node.getEscapeIndex();
            continue;
        }
        ++i;
        if (!overlaps) continue;
        Triangle triangle;
        triangle.node = &node;
        if (!MeshTriangleCorners(triangles, node.getPartId(), node.getTriangleIndex(), triangle.corners)) return false;
        triangles_.push_back(triangle);
    }
    mesh.end = triangles_.size();
    return true;
}

bool WheelGround::RayTest(std::size_t index, const btVector3& fromWorld, const btVector3& toWorld,
                          btCollisionWorld::RayResultCallback& result) const {
    if (index >= meshOf_.size() || meshOf_[index] < 0) return false;
    const Mesh& mesh = meshes_[static_cast<std::size_t>(meshOf_[index])];
    const btQuantizedBvh& tree = *mesh.tree;
    // The ray in the mesh's frame and its box, as rayTestSingle and the tree's ray walk make them.
    const btVector3 from = mesh.toLocal * fromWorld;
    const btVector3 to = mesh.toLocal * toWorld;
    btVector3 low = from, high = from;
    low.setMin(to);
    high.setMax(to);
    unsigned short rayLow[3], rayHigh[3];
    tree.quantizeWithClamp(rayLow, low, 0);
    tree.quantizeWithClamp(rayHigh, high, 1);
    for (int k = 0; k < 3; ++k) {
        if (rayLow[k] < mesh.low[k] || rayHigh[k] > mesh.high[k]) return false;
    }
    if (!result.needsCollision(mesh.object->getBroadphaseHandle())) return true;
    btVector3 direction = to - from;
    direction.safeNormalize();
    const btScalar reach = direction.dot(to - from);
    btVector3 inverse;
    for (int k = 0; k < 3; ++k) inverse[k] = direction[k] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / direction[k];
    const unsigned sign[3] = {inverse[0] < 0, inverse[1] < 0, inverse[2] < 0};
    // A leaf the walk reaches is one whose own box passes both tests: its parents' boxes hold it.
    MeshHits hits(from, to, result, *mesh.object);
    for (std::size_t t = mesh.first; t < mesh.end; ++t) {
        const Triangle& triangle = triangles_[t];
        const btQuantizedBvhNode& node = *triangle.node;
        if (!testQuantizedAabbAgainstQuantizedAabb(rayLow, rayHigh, node.m_quantizedAabbMin, node.m_quantizedAabbMax)) {
            continue;
        }
        const btVector3 bounds[2] = {tree.unQuantize(node.m_quantizedAabbMin), tree.unQuantize(node.m_quantizedAabbMax)};
        btScalar enter = 1;
        if (!btRayAabb2(from, inverse, sign, bounds, enter, 0, reach)) continue;
        btVector3 corners[3] = {triangle.corners[0], triangle.corners[1], triangle.corners[2]};
        hits.processTriangle(corners, node.getPartId(), node.getTriangleIndex());
    }
    return true;
}

}  // namespace engine::detail
