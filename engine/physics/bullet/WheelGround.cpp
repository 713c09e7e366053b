#include "engine/physics/bullet/WheelGround.h"

#include <algorithm>
#include <bit>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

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

// Room all round a mesh's gathering beyond where the body is headed, for its turning and rising.
constexpr btScalar kMargin = 0.3f;
// Calls a mesh no longer under the body keeps its triangles for, in case the body comes back over it.
constexpr std::uint64_t kForget = 50;

// Bit for bit: a pose that changed only in the sign of a zero could still move a rounding.
bool SamePose(const btTransform& a, const btTransform& b) {
    for (int row = 0; row < 3; ++row) {
        for (int k = 0; k < 3; ++k) {
            if (std::bit_cast<std::uint32_t>(a.getBasis()[row][k]) != std::bit_cast<std::uint32_t>(b.getBasis()[row][k])) {
                return false;
            }
        }
    }
    for (int k = 0; k < 3; ++k) {
        if (std::bit_cast<std::uint32_t>(a.getOrigin()[k]) != std::bit_cast<std::uint32_t>(b.getOrigin()[k])) return false;
    }
    return true;
}

// The world box `low`..`high` in the mesh's frame (the bounds of its corners carried there), quantized as the
// tree's walk quantizes a ray's box.
void QuantizedBox(const btQuantizedBvh& tree, const btTransform& toLocal, const btVector3& low, const btVector3& high,
                  unsigned short (&quantizedLow)[3], unsigned short (&quantizedHigh)[3]) {
    btVector3 localLow(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), localHigh = -localLow;
    for (int c = 0; c < 8; ++c) {
        const btVector3 corner(c & 1 ? high.x() : low.x(), c & 2 ? high.y() : low.y(), c & 4 ? high.z() : low.z());
        const btVector3 p = toLocal * corner;
        localLow.setMin(p);
        localHigh.setMax(p);
    }
    tree.quantizeWithClamp(quantizedLow, localLow, 0);
    tree.quantizeWithClamp(quantizedHigh, localHigh, 1);
}

// Whether the box `low`..`high` lies inside `outerLow`..`outerHigh`.
bool Inside(const btVector3& low, const btVector3& high, const btVector3& outerLow, const btVector3& outerHigh) {
    for (int k = 0; k < 3; ++k) {
        if (low[k] < outerLow[k] || high[k] > outerHigh[k]) return false;
    }
    return true;
}

}  // namespace

void WheelGround::GatherTriangles(const btVector3& low, const btVector3& high, const btVector3& ahead) {
    ++calls_;
    std::erase_if(meshes_, [this](const Mesh& mesh) { return mesh.seen + kForget < calls_; });
    meshOf_.assign(leaves.size(), -1);
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        btCollisionObject* object = ObjectOf(*leaves[i]);
        if (object->getCollisionShape()->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) continue;
        auto& shape = *static_cast<btBvhTriangleMeshShape*>(object->getCollisionShape());
        btOptimizedBvh* tree = shape.getOptimizedBvh();
        if (!tree) continue;
        const int id = static_cast<btBroadphaseProxy*>(leaves[i]->data)->m_uniqueId;
        auto found = std::find_if(meshes_.begin(), meshes_.end(), [id](const Mesh& mesh) { return mesh.id == id; });
        if (found == meshes_.end()) {
            found = meshes_.emplace(meshes_.end());
            found->id = id;
        }
        Mesh& mesh = *found;
        mesh.object = object;
        mesh.seen = calls_;
        // Whether the box is inside the one gathered for decides only what is quicker: a ray that leaves what
        // was gathered, in the mesh's frame, is Bullet's to test.
        if (!mesh.gathered || mesh.tree != tree || !SamePose(mesh.pose, object->getWorldTransform()) ||
            !Inside(low, high, mesh.worldLow, mesh.worldHigh)) {
            mesh.pose = object->getWorldTransform();
            mesh.toLocal = mesh.pose.inverse();
            mesh.tree = tree;
            const btVector3 margin(kMargin, kMargin, kMargin);
            mesh.worldLow = low + ahead;
            mesh.worldHigh = high + ahead;
            mesh.worldLow.setMin(low);
            mesh.worldHigh.setMax(high);
            mesh.worldLow -= margin;
            mesh.worldHigh += margin;
            unsigned short quantizedLow[3], quantizedHigh[3];
            QuantizedBox(*tree, mesh.toLocal, mesh.worldLow, mesh.worldHigh, quantizedLow, quantizedHigh);
            mesh.gathered = mesh.patch.Gather(*tree, *shape.getMeshInterface(), quantizedLow, quantizedHigh);
        }
        if (mesh.gathered) meshOf_[i] = static_cast<int>(found - meshes_.begin());
    }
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
    if (!mesh.patch.Covers(tree, rayLow, rayHigh)) return false;
    if (!result.needsCollision(mesh.object->getBroadphaseHandle())) return true;
    btVector3 direction = to - from;
    direction.safeNormalize();
    const btScalar reach = direction.dot(to - from);
    btVector3 inverse;
    for (int k = 0; k < 3; ++k) inverse[k] = direction[k] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : 1 / direction[k];
    const unsigned sign[3] = {inverse[0] < 0, inverse[1] < 0, inverse[2] < 0};
    // A leaf the walk reaches is one whose own box passes both tests: its parents' boxes hold it.
    MeshHits hits(from, to, result, *mesh.object);
    mesh.patch.ForEachMeeting(rayLow, rayHigh, [&](const MeshPatch::Leaf& leaf) {
        btScalar enter = 1;
        if (!btRayAabb2(from, inverse, sign, leaf.bounds, enter, 0, reach)) return true;
        btVector3 corners[3] = {leaf.corners[0], leaf.corners[1], leaf.corners[2]};
        hits.processTriangle(corners, leaf.part, leaf.index);
        return true;
    });
    return true;
}

}  // namespace engine::detail
