/*
 * Keeps the leaves of a mesh's quantized tree that lie round a moving box, so that most of the
 * tree need not be walked again while the box stays near. Follow quantizes the new box and asks
 * Covers whether the last gathering still holds it; if not, Gather walks the tree for a larger box
 * stretched along the last move. The stored box and tree describe the leaves, so they change
 * together.
 */
#include "engine/physics/bullet/MeshPatch.h"

#include <optional>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>

#include "engine/physics/bullet/MeshTriangleCorners.h"

namespace engine::detail {
namespace {

// A walk's box is gathered for over its last move this many times over, ahead of it, and with this much room
// all round in metres, for its turning.
constexpr btScalar kLeadSteps = 8;
constexpr btScalar kRoom = 0.1f;

}  // namespace

bool MeshPatch::Gather(btQuantizedBvh& tree, const btStridingMeshInterface& mesh, const unsigned short (&low)[3],
                       const unsigned short (&high)[3]) {
    // Cleared first and set again at the end, so a gathering that fails half way leaves nothing
    // that Covers would accept.
    tree_ = nullptr;
    leaves_.clear();
    if (!tree.isQuantized() || tree.getQuantizedNodeArray().size() == 0) return false;
    const btQuantizedBvhNode* nodes = &tree.getQuantizedNodeArray()[0];
    std::optional<MeshPartCorners> part;
    // The root's escape index is the size of the whole tree.
    const int end = nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();
    for (int i = 0; i < end;) {
        const btQuantizedBvhNode& node = nodes[i];
        const bool overlaps = Overlap(low, high, node.m_quantizedAabbMin, node.m_quantizedAabbMax);
        if (!node.isLeafNode()) {
            // An inner node that overlaps is followed by its first child; one that does not is
            // skipped with its whole subtree. From node 4 with an escape index of 7, the walk goes
            // on at 11.
            i += overlaps ? 1 : node.getEscapeIndex();
            continue;
        }
        ++i;
        if (!overlaps) continue;
        Leaf leaf;
        for (int k = 0; k < 3; ++k) {
            leaf.low[k] = node.m_quantizedAabbMin[k];
            leaf.high[k] = node.m_quantizedAabbMax[k];
        }
        leaf.part = node.getPartId();
        leaf.index = node.getTriangleIndex();
        leaf.bounds[0] = tree.unQuantize(node.m_quantizedAabbMin);
        leaf.bounds[1] = tree.unQuantize(node.m_quantizedAabbMax);
        // The part's arrays stay open across consecutive leaves of the same part.
        if (!part || part->part() != leaf.part) {
            if (leaf.part < 0 || leaf.part >= mesh.getNumSubParts()) return false;
            part.emplace(mesh, leaf.part);
        }
        if (!part->Corners(leaf.index, leaf.corners)) return false;
        leaves_.push_back(leaf);
    }
    tree_ = &tree;
    for (int k = 0; k < 3; ++k) {
        low_[k] = low[k];
        high_[k] = high[k];
    }
    return true;
}

bool MeshPatch::Covers(const btQuantizedBvh& tree, const unsigned short (&low)[3],
                       const unsigned short (&high)[3]) const {
    if (&tree != tree_) return false;
    for (int k = 0; k < 3; ++k) {
        if (low[k] < low_[k] || high[k] > high_[k]) return false;
    }
    return true;
}

bool MeshPatch::Follow(const btConcaveShape& mesh, const btVector3& low, const btVector3& high,
                       unsigned short (&quantizedLow)[3], unsigned short (&quantizedHigh)[3]) {
    const btVector3 center = (low + high) * 0.5f;
    const btVector3 move = walked_ ? center - lastCenter_ : btVector3(0, 0, 0);
    // Recorded on each call, even when the patch still covers the box, so that a later miss sees
    // the move of one step and not of many.
    lastCenter_ = center;
    walked_ = true;
    if (mesh.getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) return false;
    // Bullet's accessor of the tree is not const; the tree is only read.
    auto& shape = const_cast<btBvhTriangleMeshShape&>(static_cast<const btBvhTriangleMeshShape&>(mesh));
    btOptimizedBvh* tree = shape.getOptimizedBvh();
    if (!tree) return false;
    // The low corner is rounded down and the high one up, so quantizing never shrinks the box.
    tree->quantizeWithClamp(quantizedLow, low, 0);
    tree->quantizeWithClamp(quantizedHigh, high, 1);
    if (Covers(*tree, quantizedLow, quantizedHigh)) return true;
    const btVector3 room(kRoom, kRoom, kRoom);
    btVector3 gatherLow = low + move * kLeadSteps, gatherHigh = high + move * kLeadSteps;
    // The stretched box must still hold the present one. For a box from 0 to 1 moving 0.05 a step,
    // the lead is 0.4: the low end stays at 0, the high end becomes 1.4, and the room makes it
    // -0.1 to 1.5.
    gatherLow.setMin(low);
    gatherHigh.setMax(high);
    unsigned short patchLow[3], patchHigh[3];
    tree->quantizeWithClamp(patchLow, gatherLow - room, 0);
    tree->quantizeWithClamp(patchHigh, gatherHigh + room, 1);
    return Gather(*tree, *shape.getMeshInterface(), patchLow, patchHigh);
}

}  // namespace engine::detail
