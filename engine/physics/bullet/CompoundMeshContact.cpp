/*
 * Collides a compound with a triangle mesh by running a Bullet algorithm for each child whose
 * bounds meet the mesh's. A call first refreshes the points kept from before, then lets the
 * compound's tree report candidate children to ProcessChild, and last drops the algorithms of
 * children that have left the mesh's bounds. Child algorithms are kept between calls, while Step
 * and the cached places hold for one call only. The visit and the removal read the same places, so
 * they judge a child alike.
 */
#include "engine/physics/bullet/CompoundMeshContact.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

namespace engine::detail {

// What one call works with, handed to the tree as its visitor. It holds references to the call's
// arguments, so it must not outlive them.
struct CompoundMeshContact::Step : btDbvt::ICollide {
    Step(CompoundMeshContact& self, const btCollisionObjectWrapper& compoundWrap,
         const btCollisionObjectWrapper& meshWrap, const btDispatcherInfo& info, btManifoldResult& result)
        : self(self), compoundWrap(compoundWrap), meshWrap(meshWrap), info(info), result(result),
          compound(static_cast<const btCompoundShape&>(*compoundWrap.getCollisionShape())) {
        meshWrap.getCollisionShape()->getAabb(meshWrap.getWorldTransform(), meshLo, meshHi);
    }

    void Process(const btDbvtNode* leaf) override { self.ProcessChild(*this, leaf->dataAsInt); }

    // A child's world pose and bounds are worked out on first use and kept for the rest of the
    // call, so the tree's visit and the removal pass do not compute them twice.
    const Place& PlaceOf(int index) {
        Place& place = self.places_[static_cast<std::size_t>(index)];
        if (!place.found) {
            place.pose = compoundWrap.getWorldTransform() * compound.getChildTransform(index);
            compound.getChildShape(index)->getAabb(place.pose, place.lo, place.hi);
            place.found = true;
        }
        return place;
    }

    CompoundMeshContact& self;
    const btCollisionObjectWrapper& compoundWrap;
    const btCollisionObjectWrapper& meshWrap;
    const btDispatcherInfo& info;
    btManifoldResult& result;
    const btCompoundShape& compound;
    btVector3 meshLo, meshHi;  // the mesh's bounds in the world
};

// The order matters: a mesh given first is not taken.
bool CompoundMeshContact::Takes(const btCollisionShape& compound, const btCollisionShape& mesh) {
    return compound.getShapeType() == COMPOUND_SHAPE_PROXYTYPE && mesh.getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
}

void CompoundMeshContact::processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                           const btDispatcherInfo& info, btManifoldResult* result) {
    const btCollisionObjectWrapper* compoundWrap = m_isSwapped ? b : a;
    const btCollisionObjectWrapper* meshWrap = m_isSwapped ? a : b;
    const auto& compound = static_cast<const btCompoundShape&>(*compoundWrap->getCollisionShape());
    const btDbvt* tree = compound.getDynamicAabbTree();
    // Closest-point queries and compounds without a tree of their children are left to Bullet's own.
    if (result->m_closestPointDistanceThreshold > 0 || !tree) {
        btCompoundCollisionAlgorithm::processCollision(a, b, info, result);
        return;
    }
    // The algorithms are stored by child index, so once the compound's revision has changed an
    // index may mean another child. All are dropped and the slots made anew.
    if (compound.getUpdateRevision() != m_compoundShapeRevision) {
        removeChildAlgorithms();
        preallocateChildAlgorithms(a, b);
        m_compoundShapeRevision = compound.getUpdateRevision();
    }
    const int children = m_childCollisionAlgorithms.size();
    if (children == 0) return;
    // The points kept from earlier steps follow the bodies' moves.
    for (int i = 0; i < children; ++i) {
        if (!m_childCollisionAlgorithms[i]) continue;
        m_childCollisionAlgorithms[i]->getAllContactManifolds(manifolds_);
        for (int m = 0; m < manifolds_.size(); ++m) {
            if (manifolds_[m]->getNumContacts()) {
                result->setPersistentManifold(manifolds_[m]);
                result->refreshContactPoints();
                result->setPersistentManifold(nullptr);
            }
        }
        // getAllContactManifolds appends, so the list is emptied before the next child; its memory
        // is kept.
        manifolds_.resize(0);
    }
    // Sized before the pass because PlaceOf hands out references into it. The flags are cleared
    // since the places of the last call are out of date.
    places_.resize(static_cast<std::size_t>(children));
    for (Place& place : places_) place.found = false;
    Step step(*this, *compoundWrap, *meshWrap, info, *result);
    {
        // The children whose bounds meet the mesh's, these in the compound's frame.
        const btTransform meshInCompound =
            compoundWrap->getWorldTransform().inverse() * meshWrap->getWorldTransform();
        btVector3 lo, hi;
        meshWrap->getCollisionShape()->getAabb(meshInCompound, lo, hi);
        const ATTRIBUTE_ALIGNED16(btDbvtVolume) volume = btDbvtVolume::FromMM(lo, hi);
        tree->collideTVNoStackAlloc(tree->m_root, volume, stack_, step);
    }
    // The algorithms of children no longer within the mesh's bounds go, and their points with them.
    for (int i = 0; i < children; ++i) {
        btCollisionAlgorithm*& algorithm = m_childCollisionAlgorithms[i];
        if (!algorithm) continue;
        const Place& place = step.PlaceOf(i);
        // This is the test ProcessChild makes on the same bounds, so an algorithm created in this
        // call is not removed again here.
        if (!TestAabbAgainstAabb2(place.lo, place.hi, step.meshLo, step.meshHi)) {
            // The memory belongs to the dispatcher, so the destructor is run by hand before the
            // block is given back. The null lets ProcessChild create a new algorithm if the child
            // returns.
            algorithm->~btCollisionAlgorithm();
            m_dispatcher->freeCollisionAlgorithm(algorithm);
            algorithm = nullptr;
        }
    }
}

void CompoundMeshContact::ProcessChild(Step& step, int index) {
    const btCollisionShape* child = step.compound.getChildShape(index);
    if (gCompoundChildShapePairCallback && !gCompoundChildShapePairCallback(step.meshWrap.getCollisionShape(), child)) {
        return;
    }
    const Place& place = step.PlaceOf(index);
    // The tree compared boxes in the compound's frame, where a turned mesh's box can be looser;
    // this world test drops the extra candidates before an algorithm is made.
    if (!TestAabbAgainstAabb2(place.lo, place.hi, step.meshLo, step.meshHi)) return;
    btTransform preTransform = step.compound.getChildTransform(index);
    if (step.compoundWrap.m_preTransform) preTransform = preTransform * *step.compoundWrap.m_preTransform;
    const btCollisionObjectWrapper childWrap(&step.compoundWrap, child, step.compoundWrap.getCollisionObject(),
                                             place.pose, preTransform, -1, index);
    btCollisionAlgorithm*& algorithm = m_childCollisionAlgorithms[index];
    // Created when the child first comes within the mesh's bounds, then reused in later calls
    // along with its contact points.
    if (!algorithm) {
        algorithm = m_dispatcher->findAlgorithm(&childWrap, &step.meshWrap, m_sharedManifold, BT_CONTACT_POINT_ALGORITHMS);
    }
    btManifoldResult& result = step.result;
    const bool first = result.getBody0Internal() == step.compoundWrap.getCollisionObject();
    // The result points at childWrap, a local, while the child is processed, so the wrapper it had
    // must be put back before returning. Which side to swap depends on the order of the bodies in
    // the result.
    const btCollisionObjectWrapper* kept = first ? result.getBody0Wrap() : result.getBody1Wrap();
    if (first) {
        result.setBody0Wrap(&childWrap);
        result.setShapeIdentifiersA(-1, index);
    } else {
        result.setBody1Wrap(&childWrap);
        result.setShapeIdentifiersB(-1, index);
    }
    algorithm->processCollision(&childWrap, &step.meshWrap, step.info, &result);
    if (first) {
        result.setBody0Wrap(kept);
    } else {
        result.setBody1Wrap(kept);
    }
}

}  // namespace engine::detail
