#pragma once

#include <vector>

#include <BulletCollision/BroadphaseCollision/btQuantizedBvh.h>
#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/CollisionShapes/btStridingMeshInterface.h>

namespace engine::detail {

// The leaves of a mesh's quantized tree whose bounds meet a box, with their triangles' corners, in the order the
// tree's own walk reaches them. A walk with a smaller box inside it reaches the leaves of these that meet that
// box, and no other (a leaf's parents' bounds hold its own): those can be handed on again, step after step, in
// place of a walk from the root of a large road's tree.
class MeshPatch {
public:
    struct Leaf {
        unsigned short low[3], high[3];  // the leaf's quantized bounds
        int part, index;
        btVector3 bounds[2];  // the same, unquantized
        btVector3 corners[3];
    };

    // Gathers the leaves of `tree` over `mesh` whose bounds meet the quantized box `low`..`high`; false for a
    // tree not quantized or a mesh not stored as float corners and int indices, which is left to Bullet.
    bool Gather(btQuantizedBvh& tree, const btStridingMeshInterface& mesh, const unsigned short (&low)[3],
                const unsigned short (&high)[3]);
    // Whether the last gathering was of `tree`, succeeded and was for a box holding `low`..`high`.
    bool Covers(const btQuantizedBvh& tree, const unsigned short (&low)[3], const unsigned short (&high)[3]) const;

    // Whether two quantized boxes overlap, as the tree's walk finds, but left at the first axis apart.
    static bool Overlap(const unsigned short (&lowA)[3], const unsigned short (&highA)[3],
                        const unsigned short (&lowB)[3], const unsigned short (&highB)[3]) {
        for (int k = 0; k < 3; ++k) {
            if (lowA[k] > highB[k] || highA[k] < lowB[k]) return false;
        }
        return true;
    }

    // Calls visit(leaf) for each leaf gathered that the tree's walk with the quantized box `low`..`high`
    // reaches, in its order, until a call returns false.
    template <class Visit>
    void ForEachMeeting(const unsigned short (&low)[3], const unsigned short (&high)[3], Visit&& visit) const {
        for (const Leaf& leaf : leaves_) {
            if (Overlap(low, high, leaf.low, leaf.high) && !visit(leaf)) return;
        }
    }

    // The walk of `mesh`'s tree with the box `low`..`high` in the mesh's frame, a shape's box step after step:
    // calls visit(leaf) as ForEachMeeting does, gathering anew round the box, and ahead of it by its last move,
    // whenever it leaves what was gathered. False, with no call, for a mesh left to Bullet's own walk.
    template <class Visit>
    bool Walk(const btConcaveShape& mesh, const btVector3& low, const btVector3& high, Visit&& visit) {
        unsigned short quantizedLow[3], quantizedHigh[3];
        if (!Follow(mesh, low, high, quantizedLow, quantizedHigh)) return false;
        ForEachMeeting(quantizedLow, quantizedHigh, visit);
        return true;
    }

private:
    // Walk's gathering: the box quantized as the tree's walk quantizes it, and whether the leaves are ready.
    bool Follow(const btConcaveShape& mesh, const btVector3& low, const btVector3& high,
                unsigned short (&quantizedLow)[3], unsigned short (&quantizedHigh)[3]);

    const btQuantizedBvh* tree_ = nullptr;  // none: nothing gathered
    unsigned short low_[3]{}, high_[3]{};
    std::vector<Leaf> leaves_;
    btVector3 lastCenter_{0, 0, 0};  // of Walk's last box
    bool walked_ = false;            // whether there was one
};

}  // namespace engine::detail
