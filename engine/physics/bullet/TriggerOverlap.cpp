#include "engine/physics/bullet/TriggerOverlap.h"

#include <algorithm>
#include <new>
#include <optional>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "engine/physics/bullet/CompoundMeshContact.h"
#include "engine/physics/bullet/ConvexMeshContact.h"
#include "engine/physics/bullet/MeshTriangleCorners.h"

namespace engine::detail {
namespace {

// Room left to the searches' own rounding where a shortcut decides in their place, in metres; more where
// positions in a mesh's frame run to kilometres.
constexpr btScalar kRounding = 0.001f;
constexpr btScalar kFarRounding = 0.01f;

// Whether two convex shapes, margins included, touch or overlap: the distance between their cores against
// the margins, without the penetration depth a contact would need.
bool ConvexOverlap(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                   const btTransform& poseB) {
    btGjkEpaSolver2::sResults r;
    const btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
    if (btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, guess, r)) return r.distance <= a.getMargin() + b.getMargin();
    if (r.status == btGjkEpaSolver2::sResults::Penetrating) return true;
    // The cores' search gave up (nearly touching, degenerate): the full test decides.
    return btGjkEpaSolver2::Penetration(&a, poseA, &b, poseB, guess, r);
}

// A sphere or a capsule as its core, a point or a segment (its middle and the half of it to either side), and
// the radius that rounds it.
struct Rounded {
    btVector3 center, half;
    btScalar radius;
};

std::optional<Rounded> AsRounded(const btCollisionShape& shape, const btTransform& pose) {
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        return Rounded{pose.getOrigin(), btVector3(0, 0, 0), static_cast<const btSphereShape&>(shape).getRadius()};
    }
    if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        return Rounded{pose.getOrigin(), pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight(),
                       capsule.getRadius()};
    }
    return std::nullopt;
}

// Walks a mesh's triangles under a convex shape's bounds up to the first one it overlaps.
class TriangleProbe : public btTriangleCallback {
public:
    TriangleProbe(const btConvexShape& convex, const btTransform& pose, btScalar margin)
        : convex_(convex), pose_(pose), margin_(margin), rounded_(AsRounded(convex, pose)) {}

    void processTriangle(btVector3* corners, int part, int index) override {
        if (hit || !Overlaps(corners)) return;
        hit = true;
        touched = {part, index};
    }

    bool Overlaps(const btVector3* corners) const {
        if (ApartAlongNormal(corners)) return false;
        btTriangleShape triangle(corners[0], corners[1], corners[2]);
        triangle.setMargin(margin_);
        return ConvexOverlap(triangle, btTransform::getIdentity(), convex_, pose_);
    }

    bool hit = false;
    MeshTriangle touched;

private:
    // Whether the shape lies wholly to one side of the triangle's plane, clear of its margin: most triangles
    // under a shape's bounds (a road under a car) are told apart so, with no search.
    bool ApartAlongNormal(const btVector3* corners) const {
        btVector3 normal = (corners[1] - corners[0]).cross(corners[2] - corners[0]);
        const btScalar length = normal.length();
        if (length < SIMD_EPSILON) return false;
        normal /= length;
        const btScalar plane = normal.dot(corners[0]);
        if (rounded_) {
            // A sphere's or capsule's reach along the normal comes from its core, with no support points; a
            // shape clear by more than rounding is apart by either count.
            const btScalar height = normal.dot(rounded_->center) - plane;
            const btScalar reach = btFabs(normal.dot(rounded_->half)) + rounded_->radius + margin_ + kFarRounding;
            if (height > reach || height < -reach) return true;
        }
        const btVector3 local = normal * pose_.getBasis();  // the normal in the shape's frame
        const btScalar top = normal.dot(pose_ * convex_.localGetSupportingVertex(local));
        const btScalar bottom = normal.dot(pose_ * convex_.localGetSupportingVertex(-local));
        return bottom > plane + margin_ || top < plane - margin_;
    }

    const btConvexShape& convex_;
    const btTransform& pose_;  // in the mesh's frame
    btScalar margin_;
    std::optional<Rounded> rounded_;  // in the mesh's frame
};

// One overlapping triangle settles it: the triangle `memory` last overlapped is tried first, if the walk through
// the mesh's tree would reach it (its bounds touch the shape's), then the walk's, up to the first that does.
bool MeshOverlap(const btConcaveShape& mesh, const btTransform& meshPose, const btConvexShape& convex,
                 const btTransform& convexPose, MeshMemory& memory) {
    const btTransform inMesh = meshPose.inverseTimes(convexPose);
    btVector3 lo, hi;
    convex.getAabb(inMesh, lo, hi);
    TriangleProbe probe(convex, inMesh, mesh.getMargin());
    btVector3 corners[3];
    const MeshTriangle& last = memory.last;
    if (mesh.getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE &&
        MeshTriangleCorners(*static_cast<const btBvhTriangleMeshShape&>(mesh).getMeshInterface(), last.part, last.index,
                            corners) && TestTriangleAgainstAabb2(corners, lo, hi) && probe.Overlaps(corners)) {
        return true;
    }
    const bool walked = memory.patch.Walk(mesh, lo, hi, [&probe](const MeshPatch::Leaf& leaf) {
        btVector3 leafCorners[3] = {leaf.corners[0], leaf.corners[1], leaf.corners[2]};
        probe.processTriangle(leafCorners, leaf.part, leaf.index);
        return !probe.hit;
    });
    if (!walked) mesh.processAllTriangles(&probe, lo, hi);
    memory.last = probe.touched;
    return probe.hit;
}

enum class Verdict { Inside, Apart, Unknown };

// A box against another shape's bounds, with no search: the bounds inside the box's core (within its rounded
// edges) hold a shape that overlaps it; bounds apart from the box along one of its axes hold one that does not.
Verdict BoxAgainstBounds(const btBoxShape& box, const btTransform& pose, const btVector3& lo, const btVector3& hi) {
    const btVector3 center = pose.invXform((lo + hi) * 0.5f);
    const btVector3 half = (hi - lo) * 0.5f;
    const btMatrix3x3 axes = pose.getBasis().absolute();
    const btVector3 reach(axes.tdotx(half), axes.tdoty(half), axes.tdotz(half));  // of the bounds along each axis
    const btVector3& outer = box.getHalfExtentsWithMargin();
    const btVector3& core = box.getHalfExtentsWithoutMargin();
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        const btScalar offset = btFabs(center[i]);
        if (offset - reach[i] > outer[i]) return Verdict::Apart;
        inside = inside && offset + reach[i] <= core[i];
    }
    return inside ? Verdict::Inside : Verdict::Unknown;
}

Verdict BoxTest(const btCollisionShape& shape, const btTransform& pose, const btVector3& lo, const btVector3& hi) {
    if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) return Verdict::Unknown;
    return BoxAgainstBounds(static_cast<const btBoxShape&>(shape), pose, lo, hi);
}

// A box against a sphere or a capsule (a point or a segment, its core, rounded by its radius) with no search:
// an end or the middle of the core inside the box's core, by more than rounding, means the two overlap; the
// rounded core apart from the box along one of the box's axes, by more than rounding, means they do not.
Verdict BoxAgainstRounded(const btBoxShape& box, const btTransform& pose, const btCollisionShape& other,
                          const btTransform& otherPose) {
    const std::optional<Rounded> rounded = AsRounded(other, otherPose);
    if (!rounded) return Verdict::Unknown;
    const btVector3 ends[2] = {pose.invXform(rounded->center + rounded->half),
                               pose.invXform(rounded->center - rounded->half)};
    const btScalar radius = rounded->radius;
    const btVector3& outer = box.getHalfExtentsWithMargin();
    const btVector3& core = box.getHalfExtentsWithoutMargin();
    for (int i = 0; i < 3; ++i) {
        const btScalar lo = btMin(ends[0][i], ends[1][i]) - radius, hi = btMax(ends[0][i], ends[1][i]) + radius;
        if (lo > outer[i] + kRounding || hi < -outer[i] - kRounding) return Verdict::Apart;
    }
    auto inCore = [&core](const btVector3& p) {
        return btFabs(p[0]) < core[0] - kRounding && btFabs(p[1]) < core[1] - kRounding &&
               btFabs(p[2]) < core[2] - kRounding;
    };
    return inCore(ends[0]) || inCore(ends[1]) || inCore((ends[0] + ends[1]) * 0.5f) ? Verdict::Inside
                                                                                   : Verdict::Unknown;
}

// Two boxes, sharp-cornered as Bullet's own box pairs take them: overlapping unless one of the fifteen axes of
// the separating axis test (each box's three, and the nine crossings of theirs) holds them apart.
bool BoxesOverlap(const btBoxShape& a, const btTransform& poseA, const btBoxShape& b, const btTransform& poseB) {
    const btVector3& ea = a.getHalfExtentsWithMargin();
    const btVector3& eb = b.getHalfExtentsWithMargin();
    const btMatrix3x3 r = poseA.getBasis().transposeTimes(poseB.getBasis());  // [i][j]: a's axis i on b's axis j
    const btVector3 t = (poseB.getOrigin() - poseA.getOrigin()) * poseA.getBasis();  // in a's frame
    btMatrix3x3 abs = r.absolute();
    // Near parallel axes cross into a null axis: a little slack keeps rounding from telling them apart.
    for (int i = 0; i < 3; ++i) abs[i] += btVector3(1e-6f, 1e-6f, 1e-6f);
    const btVector3 onB = t * r;       // the offset along b's axes
    const btVector3 reachA = ea * abs;  // a's reach along b's axes
    for (int i = 0; i < 3; ++i) {
        if (btFabs(t[i]) > ea[i] + abs[i].dot(eb)) return false;
        if (btFabs(onB[i]) > reachA[i] + eb[i]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar reach = ea[i1] * abs[i2][j] + ea[i2] * abs[i1][j] + eb[j1] * abs[i][j2] + eb[j2] * abs[i][j1];
            if (btFabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > reach) return false;
        }
    }
    return true;
}

// Whether two shapes overlap, given each one's world bounds; `memory`, for a mesh, what they keep of it.
bool ShapesOverlap(const btCollisionShape& a, const btTransform& poseA, const btVector3 (&boundsA)[2],
                   const btCollisionShape& b, const btTransform& poseB, const btVector3 (&boundsB)[2],
                   MeshMemory& memory) {
    // The second box is tried only when the first cannot tell.
    Verdict v = BoxTest(a, poseA, boundsB[0], boundsB[1]);
    if (v == Verdict::Unknown) v = BoxTest(b, poseB, boundsA[0], boundsA[1]);
    if (v != Verdict::Unknown) return v == Verdict::Inside;
    if (a.getShapeType() == BOX_SHAPE_PROXYTYPE && b.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        return BoxesOverlap(static_cast<const btBoxShape&>(a), poseA, static_cast<const btBoxShape&>(b), poseB);
    }
    if (a.isConvex() && b.isConvex()) {
        const Verdict quick = a.getShapeType() == BOX_SHAPE_PROXYTYPE
                                  ? BoxAgainstRounded(static_cast<const btBoxShape&>(a), poseA, b, poseB)
                              : b.getShapeType() == BOX_SHAPE_PROXYTYPE
                                  ? BoxAgainstRounded(static_cast<const btBoxShape&>(b), poseB, a, poseA)
                                  : Verdict::Unknown;
        if (quick != Verdict::Unknown) return quick == Verdict::Inside;
        return ConvexOverlap(static_cast<const btConvexShape&>(a), poseA, static_cast<const btConvexShape&>(b), poseB);
    }
    if (a.isConcave() && b.isConvex()) {
        return MeshOverlap(static_cast<const btConcaveShape&>(a), poseA, static_cast<const btConvexShape&>(b), poseB,
                           memory);
    }
    if (a.isConvex() && b.isConcave()) {
        return MeshOverlap(static_cast<const btConcaveShape&>(b), poseB, static_cast<const btConvexShape&>(a), poseA,
                           memory);
    }
    return false;  // two meshes never meet, as in Bullet
}

// Calls visit(shape, world pose, child index) for each of a compound's children, or once with index -1.
template <class Visit>
void ForEachPart(const btCollisionObjectWrapper& object, Visit&& visit) {
    const btCollisionShape* shape = object.getCollisionShape();
    if (!shape->isCompound()) {
        visit(*shape, object.getWorldTransform(), -1);
        return;
    }
    const auto& compound = static_cast<const btCompoundShape&>(*shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        visit(*compound.getChildShape(i), object.getWorldTransform() * compound.getChildTransform(i), i);
    }
}

}  // namespace

TriggerOverlap::TriggerOverlap(btDispatcher* dispatcher)
    : btCollisionAlgorithm(btCollisionAlgorithmConstructionInfo(dispatcher, 0)) {}

TriggerOverlap::~TriggerOverlap() {
    for (btPersistentManifold* m : manifolds_) m_dispatcher->releaseManifold(m);
}

void TriggerOverlap::processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                      const btDispatcherInfo&, btManifoldResult*) {
    overlaps_.clear();
    ForEachPart(*a, [&](const btCollisionShape& shapeA, const btTransform& poseA, int indexA) {
        btVector3 boundsA[2];
        shapeA.getAabb(poseA, boundsA[0], boundsA[1]);
        ForEachPart(*b, [&](const btCollisionShape& shapeB, const btTransform& poseB, int indexB) {
            // The layer matrix between a body's child and the other collider.
            if ((indexA >= 0 || indexB >= 0) && gCompoundChildShapePairCallback &&
                !gCompoundChildShapePairCallback(&shapeA, &shapeB)) {
                return;
            }
            btVector3 boundsB[2];
            shapeB.getAabb(poseB, boundsB[0], boundsB[1]);
            if (!TestAabbAgainstAabb2(boundsA[0], boundsA[1], boundsB[0], boundsB[1])) return;
            MeshMemory none;
            MeshMemory& memory = shapeA.isConcave() || shapeB.isConcave() ? MemoryOf(indexA, indexB) : none;
            if (ShapesOverlap(shapeA, poseA, boundsA, shapeB, poseB, boundsB, memory)) {
                overlaps_.push_back({indexA, indexB});
            }
        });
    });
    // The points of the same overlaps as last step's would be the ones the manifolds hold.
    if (overlaps_ == written_) return;
    for (btPersistentManifold* m : manifolds_) m->clearManifold();
    points_ = 0;
    for (const auto& [indexA, indexB] : overlaps_) Add(*a, *b, indexA, indexB);
    written_.swap(overlaps_);
}

MeshMemory& TriggerOverlap::MemoryOf(int indexA, int indexB) {
    for (Touched& t : touched_) {
        if (t.indexA == indexA && t.indexB == indexB) return t.memory;
    }
    return touched_.emplace_back(Touched{indexA, indexB, {}}).memory;
}

void TriggerOverlap::Add(const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b, int indexA,
                         int indexB) {
    const std::size_t slot = static_cast<std::size_t>(points_ / MANIFOLD_CACHE_SIZE);
    if (slot == manifolds_.size()) {
        manifolds_.push_back(m_dispatcher->getNewManifold(a.getCollisionObject(), b.getCollisionObject()));
    }
    // Triggers have no place, normal nor depth: only the point's colliders are read.
    btManifoldPoint p(btVector3(0, 0, 0), btVector3(0, 0, 0), btVector3(0, 1, 0), 0);
    p.m_index0 = indexA;
    p.m_index1 = indexB;
    manifolds_[slot]->addManifoldPoint(p);
    ++points_;
}

void TriggerOverlap::getAllContactManifolds(btManifoldArray& manifolds) {
    for (btPersistentManifold* m : manifolds_) manifolds.push_back(m);
}

btDefaultCollisionConstructionInfo TriggerAwareDispatcher::Configuration() {
    btDefaultCollisionConstructionInfo info;
    info.m_customCollisionAlgorithmMaxElementSize =
        static_cast<int>(std::max({sizeof(TriggerOverlap), sizeof(ConvexMeshContact), sizeof(CompoundMeshContact)}));
    return info;
}

btCollisionAlgorithm* TriggerAwareDispatcher::findAlgorithm(const btCollisionObjectWrapper* a,
                                                            const btCollisionObjectWrapper* b,
                                                            btPersistentManifold* shared,
                                                            ebtDispatcherQueryType type) {
    // Triggers are the objects without contact response; queries keep the closest-point algorithms.
    const int flags = a->getCollisionObject()->getCollisionFlags() | b->getCollisionObject()->getCollisionFlags();
    if (type == BT_CONTACT_POINT_ALGORITHMS && (flags & btCollisionObject::CF_NO_CONTACT_RESPONSE)) {
        return new (allocateCollisionAlgorithm(sizeof(TriggerOverlap))) TriggerOverlap(this);
    }
    if (type == BT_CONTACT_POINT_ALGORITHMS) {
        const btCollisionShape& shapeA = *a->getCollisionShape();
        const btCollisionShape& shapeB = *b->getCollisionShape();
        btCollisionAlgorithmConstructionInfo info(this, 0);
        info.m_manifold = shared;
        const bool convexFirst = ConvexMeshContact::Takes(shapeA, shapeB);
        if (convexFirst || ConvexMeshContact::Takes(shapeB, shapeA)) {
            return new (allocateCollisionAlgorithm(sizeof(ConvexMeshContact))) ConvexMeshContact(info, a, b, !convexFirst);
        }
        const bool compoundFirst = CompoundMeshContact::Takes(shapeA, shapeB);
        if (compoundFirst || CompoundMeshContact::Takes(shapeB, shapeA)) {
            return new (allocateCollisionAlgorithm(sizeof(CompoundMeshContact)))
                CompoundMeshContact(info, a, b, !compoundFirst);
        }
    }
    return btCollisionDispatcher::findAlgorithm(a, b, shared, type);
}

}  // namespace engine::detail
