#include "engine/physics/bullet/TriggerOverlap.h"

#include <new>
#include <optional>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "engine/physics/bullet/MeshTriangleCorners.h"

namespace engine::detail {
namespace {

// Room left to the searches' own rounding where a shortcut decides in their place, in metres; more where
// positions in a mesh's frame run to kilometres.
constexpr btScalar kRounding = 0.001f;
constexpr btScalar kFarRounding = 0.01f;

constexpr btScalar kUnbounded = BT_LARGE_FLOAT;

// What a test of two shapes found, and how far their points may move, both counted, before that could change:
// at least the gap between shapes apart, or the push that would part overlapping ones; 0 where it tells none.
struct Finding {
    bool overlap;
    btScalar clearance = kUnbounded;  // whichever way they move
    // How far they may move along each axis of the first shape, where that shape is a box that told.
    btVector3 along = btVector3(kUnbounded, kUnbounded, kUnbounded);

    btScalar Least() const { return btMin(clearance, along[along.minAxis()]); }
};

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

// How deep a point of a box lies in its core, margin added: the box, rounded or sharp, holds the ball of that
// radius about the point.
btScalar DepthInBox(const btBoxShape& box, const btVector3& local) {
    const btVector3& core = box.getHalfExtentsWithoutMargin();
    return btMin(btMin(core[0] - btFabs(local[0]), core[1] - btFabs(local[1])), core[2] - btFabs(local[2])) +
           box.getMargin();
}

// The radius of the largest ball about `point` inside a box, sphere or capsule; negative outside it or for
// another shape.
btScalar Depth(const btCollisionShape& shape, const btTransform& pose, const btVector3& point) {
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        return DepthInBox(static_cast<const btBoxShape&>(shape), pose.invXform(point));
    }
    const std::optional<Rounded> rounded = AsRounded(shape, pose);
    if (!rounded) return -1;
    const btScalar length2 = rounded->half.length2();
    const btScalar along = length2 > 0 ? btClamped((point - rounded->center).dot(rounded->half) / length2,
                                                   btScalar(-1), btScalar(1))
                                       : 0;
    return rounded->radius - (point - (rounded->center + rounded->half * along)).length();
}

// Overlapping shapes part only once the centre of one has left the other, and the ball about that centre that
// the first holds has come out after it: together a lower bound on the push that parts them.
btScalar CentreDepth(const btCollisionShape& inner, const btTransform& innerPose, const btCollisionShape& outer,
                     const btTransform& outerPose) {
    const btScalar radius = Depth(inner, innerPose, innerPose.getOrigin());
    if (radius < 0) return 0;
    const btScalar depth = Depth(outer, outerPose, innerPose.getOrigin());
    return depth > 0 ? depth + radius : 0;
}

btScalar OverlapClearance(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                          const btTransform& poseB) {
    return btMax(CentreDepth(a, poseA, b, poseB), CentreDepth(b, poseB, a, poseA));
}

// Whether two convex shapes, margins included, touch or overlap: the distance between their cores against
// the margins, without the penetration depth a contact would need.
Finding ConvexOverlap(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                      const btTransform& poseB) {
    btGjkEpaSolver2::sResults r;
    const btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
    const btScalar margins = a.getMargin() + b.getMargin();
    if (btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, guess, r)) {
        // The gap is between the rounded shapes: a sharp box's corners reach less than its margin further.
        if (r.distance > margins) return {false, r.distance - 2 * margins};
        return {true, OverlapClearance(a, poseA, b, poseB)};
    }
    if (r.status == btGjkEpaSolver2::sResults::Penetrating) return {true, OverlapClearance(a, poseA, b, poseB)};
    // The cores' search gave up (nearly touching, degenerate): the full test decides.
    return {btGjkEpaSolver2::Penetration(&a, poseA, &b, poseB, guess, r), 0};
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
        return ConvexOverlap(triangle, btTransform::getIdentity(), convex_, pose_).overlap;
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

// One overlapping triangle settles it, but the walk through the mesh's tree cannot stop at the first: the
// triangle `last` overlapped before is tried first, if the walk would reach it (its bounds touch the shape's).
// It tells nothing of how near the answer is to changing.
bool MeshOverlap(const btConcaveShape& mesh, const btTransform& meshPose, const btConvexShape& convex,
                 const btTransform& convexPose, MeshTriangle& last) {
    const btTransform inMesh = meshPose.inverseTimes(convexPose);
    btVector3 lo, hi;
    convex.getAabb(inMesh, lo, hi);
    TriangleProbe probe(convex, inMesh, mesh.getMargin());
    btVector3 corners[3];
    if (mesh.getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE &&
        MeshTriangleCorners(*static_cast<const btBvhTriangleMeshShape&>(mesh).getMeshInterface(), last.part, last.index,
                            corners) && TestTriangleAgainstAabb2(corners, lo, hi) && probe.Overlaps(corners)) {
        return true;
    }
    mesh.processAllTriangles(&probe, lo, hi);
    last = probe.touched;
    return probe.hit;
}

// A box against another shape's bounds, with no search: the bounds inside the box's core (within its rounded
// edges) hold a shape that overlaps it, as deep along each of the box's axes as the bounds are; bounds apart
// from the box along one of its axes hold one that does not, as far along it.
std::optional<Finding> BoxAgainstBounds(const btBoxShape& box, const btTransform& pose, const btVector3& lo,
                                        const btVector3& hi) {
    const btVector3 center = pose.invXform((lo + hi) * 0.5f);
    const btVector3 half = (hi - lo) * 0.5f;
    const btMatrix3x3 axes = pose.getBasis().absolute();
    const btVector3 reach(axes.tdotx(half), axes.tdoty(half), axes.tdotz(half));  // of the bounds along each axis
    const btVector3& outer = box.getHalfExtentsWithMargin();
    const btVector3& core = box.getHalfExtentsWithoutMargin();
    bool inside = true;
    Finding found{true};
    for (int i = 0; i < 3; ++i) {
        const btScalar offset = btFabs(center[i]);
        if (offset - reach[i] > outer[i]) {
            Finding apart{false};
            apart.along[i] = offset - reach[i] - outer[i];
            return apart;
        }
        inside = inside && offset + reach[i] <= core[i];
        found.along[i] = btMax(core[i] - offset - reach[i], btScalar(0));
    }
    if (!inside) return std::nullopt;
    return found;
}

std::optional<Finding> BoxTest(const btCollisionShape& shape, const btTransform& pose, const btVector3& lo,
                               const btVector3& hi) {
    if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) return std::nullopt;
    return BoxAgainstBounds(static_cast<const btBoxShape&>(shape), pose, lo, hi);
}

// A box against a sphere or a capsule (a point or a segment, its core, rounded by its radius) with no search:
// an end or the middle of the core inside the box's core, by more than rounding, means the two overlap, as deep
// as that point and the capsule's radius reach; the rounded core apart from the box along one of the box's axes,
// by more than rounding, means they do not.
std::optional<Finding> BoxAgainstRounded(const btBoxShape& box, const btTransform& pose, const btCollisionShape& other,
                                         const btTransform& otherPose) {
    const std::optional<Rounded> rounded = AsRounded(other, otherPose);
    if (!rounded) return std::nullopt;
    const btVector3 ends[2] = {pose.invXform(rounded->center + rounded->half),
                               pose.invXform(rounded->center - rounded->half)};
    const btScalar radius = rounded->radius;
    const btVector3& outer = box.getHalfExtentsWithMargin();
    const btVector3& core = box.getHalfExtentsWithoutMargin();
    for (int i = 0; i < 3; ++i) {
        const btScalar lo = btMin(ends[0][i], ends[1][i]) - radius, hi = btMax(ends[0][i], ends[1][i]) + radius;
        if (lo > outer[i] + kRounding) return Finding{false, lo - outer[i]};
        if (hi < -outer[i] - kRounding) return Finding{false, -outer[i] - hi};
    }
    auto inCore = [&core](const btVector3& p) {
        return btFabs(p[0]) < core[0] - kRounding && btFabs(p[1]) < core[1] - kRounding &&
               btFabs(p[2]) < core[2] - kRounding;
    };
    const btVector3 points[3] = {ends[0], ends[1], (ends[0] + ends[1]) * 0.5f};
    std::optional<Finding> found;
    for (const btVector3& p : points) {
        if (inCore(p)) found = Finding{true, btMax(found ? found->clearance : 0, DepthInBox(box, p) + radius)};
    }
    return found;
}

// Two boxes, sharp-cornered as Bullet's own box pairs take them: overlapping unless one of the fifteen axes of
// the separating axis test (each box's three, and the nine crossings of theirs) holds them apart. A crossing's
// length is at most 1: the gap measured along it unnormalised is never more than the gap itself.
Finding BoxesOverlap(const btBoxShape& a, const btTransform& poseA, const btBoxShape& b, const btTransform& poseB) {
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
        const btScalar gapA = btFabs(t[i]) - (ea[i] + abs[i].dot(eb));
        if (gapA > 0) return {false, gapA};
        const btScalar gapB = btFabs(onB[i]) - (reachA[i] + eb[i]);
        if (gapB > 0) return {false, gapB};
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar reach = ea[i1] * abs[i2][j] + ea[i2] * abs[i1][j] + eb[j1] * abs[i][j2] + eb[j2] * abs[i][j1];
            const btScalar gap = btFabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) - reach;
            if (gap > 0) return {false, gap};
        }
    }
    return {true, OverlapClearance(a, poseA, b, poseB)};
}

// Whether two shapes overlap, given each one's world bounds; `last`, for a mesh, the triangle they last met at.
Finding ShapesOverlap(const btCollisionShape& a, const btTransform& poseA, const btVector3 (&boundsA)[2],
                      const btCollisionShape& b, const btTransform& poseB, const btVector3 (&boundsB)[2],
                      MeshTriangle& last) {
    // The second box is tried only when the first cannot tell.
    std::optional<Finding> quick = BoxTest(a, poseA, boundsB[0], boundsB[1]);
    if (quick) return *quick;
    quick = BoxTest(b, poseB, boundsA[0], boundsA[1]);
    if (quick) return {quick->overlap, quick->Least()};  // along b's axes
    if (a.getShapeType() == BOX_SHAPE_PROXYTYPE && b.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        return BoxesOverlap(static_cast<const btBoxShape&>(a), poseA, static_cast<const btBoxShape&>(b), poseB);
    }
    if (a.isConvex() && b.isConvex()) {
        quick = a.getShapeType() == BOX_SHAPE_PROXYTYPE
                    ? BoxAgainstRounded(static_cast<const btBoxShape&>(a), poseA, b, poseB)
                : b.getShapeType() == BOX_SHAPE_PROXYTYPE
                    ? BoxAgainstRounded(static_cast<const btBoxShape&>(b), poseB, a, poseA)
                    : std::nullopt;
        if (quick) return *quick;
        return ConvexOverlap(static_cast<const btConvexShape&>(a), poseA, static_cast<const btConvexShape&>(b), poseB);
    }
    if (a.isConcave() && b.isConvex()) {
        return {MeshOverlap(static_cast<const btConcaveShape&>(a), poseA, static_cast<const btConvexShape&>(b), poseB,
                            last), 0};
    }
    if (a.isConvex() && b.isConcave()) {
        return {MeshOverlap(static_cast<const btConcaveShape&>(b), poseB, static_cast<const btConvexShape&>(a), poseA,
                            last), 0};
    }
    return {false, 0};  // two meshes never meet, as in Bullet
}

// How far apart two bounds are, along the axis that holds them furthest apart.
btScalar BoundsGap(const btVector3 (&a)[2], const btVector3 (&b)[2]) {
    btScalar gap = -kUnbounded;
    for (int i = 0; i < 3; ++i) gap = btMax(gap, btMax(b[0][i] - a[1][i], a[0][i] - b[1][i]));
    return gap;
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

// Bullet's dispatcher gives an algorithm a block of its pool, as large as its own largest algorithms.
static_assert(sizeof(TriggerOverlap) <= sizeof(btConvexConvexAlgorithm));

TriggerOverlap::TriggerOverlap(btDispatcher* dispatcher)
    : btCollisionAlgorithm(btCollisionAlgorithmConstructionInfo(dispatcher, 0)) {}

TriggerOverlap::~TriggerOverlap() {
    for (btPersistentManifold* m : manifolds_) m_dispatcher->releaseManifold(m);
}

void TriggerOverlap::processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                      const btDispatcherInfo&, btManifoldResult*) {
    const bool sameShapes =
        last_ && last_->a.SameShape(*a->getCollisionShape()) && last_->b.SameShape(*b->getCollisionShape());
    if (sameShapes && last_->Unmoved(a->getWorldTransform(), b->getWorldTransform())) {
        return;  // the points the last test left stand
    }
    if (!last_) last_ = std::make_unique<LastTest>();
    Test(*a, *b);
    last_->a.Take(*a, sameShapes);
    last_->b.Take(*b, sameShapes);
}

void TriggerOverlap::Test(const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b) {
    for (btPersistentManifold* m : manifolds_) m->clearManifold();
    points_ = 0;
    btScalar& clearance = last_->clearance;
    btVector3& along = last_->along;
    clearance = kUnbounded;
    along.setValue(kUnbounded, kUnbounded, kUnbounded);
    ForEachPart(a, [&](const btCollisionShape& shapeA, const btTransform& poseA, int indexA) {
        btVector3 boundsA[2];
        shapeA.getAabb(poseA, boundsA[0], boundsA[1]);
        ForEachPart(b, [&](const btCollisionShape& shapeB, const btTransform& poseB, int indexB) {
            // The layer matrix between a body's child and the other collider.
            if ((indexA >= 0 || indexB >= 0) && gCompoundChildShapePairCallback &&
                !gCompoundChildShapePairCallback(&shapeA, &shapeB)) {
                return;
            }
            btVector3 boundsB[2];
            shapeB.getAabb(poseB, boundsB[0], boundsB[1]);
            if (!TestAabbAgainstAabb2(boundsA[0], boundsA[1], boundsB[0], boundsB[1])) {
                clearance = btMin(clearance, BoundsGap(boundsA, boundsB));
                return;
            }
            MeshTriangle none;
            MeshTriangle& last = shapeA.isConcave() || shapeB.isConcave() ? LastTouched(indexA, indexB) : none;
            const Finding found = ShapesOverlap(shapeA, poseA, boundsA, shapeB, poseB, boundsB, last);
            // Along a's axes only while a is one shape.
            clearance = btMin(clearance, indexA < 0 ? found.clearance : found.Least());
            if (indexA < 0) along.setMin(found.along);
            if (found.overlap) Add(a, b, indexA, indexB);
        });
    });
}

bool TriggerOverlap::Seen::SameShape(const btCollisionShape& now) const {
    if (&now != shape) return false;
    if (!now.isCompound()) return true;
    const auto& compound = static_cast<const btCompoundShape&>(now);
    if (compound.getNumChildShapes() != static_cast<int>(children.size())) return false;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const Child& c = children[static_cast<std::size_t>(i)];
        if (compound.getChildShape(i) != c.shape || !(compound.getChildTransform(i) == c.pose)) return false;
    }
    return true;
}

btScalar TriggerOverlap::Seen::Turned(const btTransform& now) const {
    // A turn by an angle a moves a point p by at most 2 sin(a/2) |p|, the root of 3 less the trace of the turn
    // B0^T B1. Summed in floats, the trace is off by about 1e-6 at most, and so its root by 0.001.
    const btMatrix3x3& b0 = pose.getBasis();
    const btMatrix3x3& b1 = now.getBasis();
    const btScalar trace = b0[0].dot(b1[0]) + b0[1].dot(b1[1]) + b0[2].dot(b1[2]);
    return (btSqrt(btMax(btScalar(3) - trace, btScalar(0))) + btScalar(0.001)) * reach;
}

btScalar TriggerOverlap::Seen::Moved(const btTransform& now) const {
    return (now.getOrigin() - pose.getOrigin()).length() + Turned(now);
}

bool TriggerOverlap::LastTest::Unmoved(const btTransform& poseA, const btTransform& poseB) const {
    if (clearance <= kFarRounding) return false;  // a mesh's pair, or one on the edge
    const btScalar turned = b.Turned(poseB);
    const btVector3 shift = poseB.getOrigin() - b.pose.getOrigin();
    if (!(poseA == a.pose)) {
        return a.Moved(poseA) + shift.length() + turned < btMin(clearance, along[along.minAxis()]) - kFarRounding;
    }
    // a where it was: b's shift along a's axes against the room along each.
    const btVector3 room = along - (shift * poseA.getBasis()).absolute();
    const btScalar least = turned + kFarRounding;
    if (!(room.x() > least && room.y() > least && room.z() > least)) return false;  // also where b's pose is NaN
    return clearance >= kUnbounded || shift.length() + turned < clearance - kFarRounding;
}

void TriggerOverlap::Seen::Take(const btCollisionObjectWrapper& object, bool sameShape) {
    pose = object.getWorldTransform();
    if (sameShape) return;
    const btCollisionShape& now = *object.getCollisionShape();
    shape = &now;
    children.clear();
    if (now.isCompound()) {
        const auto& compound = static_cast<const btCompoundShape&>(now);
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            children.push_back({compound.getChildTransform(i), compound.getChildShape(i)});
        }
    }
    btVector3 lo, hi;
    now.getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 far(btMax(btFabs(lo.x()), btFabs(hi.x())), btMax(btFabs(lo.y()), btFabs(hi.y())),
                        btMax(btFabs(lo.z()), btFabs(hi.z())));
    reach = far.length();
}

MeshTriangle& TriggerOverlap::LastTouched(int indexA, int indexB) {
    for (Touched& t : touched_) {
        if (t.indexA == indexA && t.indexB == indexB) return t.triangle;
    }
    return touched_.emplace_back(Touched{indexA, indexB, {}}).triangle;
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

btCollisionAlgorithm* TriggerAwareDispatcher::findAlgorithm(const btCollisionObjectWrapper* a,
                                                            const btCollisionObjectWrapper* b,
                                                            btPersistentManifold* shared,
                                                            ebtDispatcherQueryType type) {
    // Triggers are the objects without contact response; queries keep the closest-point algorithms.
    const int flags = a->getCollisionObject()->getCollisionFlags() | b->getCollisionObject()->getCollisionFlags();
    if (type == BT_CONTACT_POINT_ALGORITHMS && (flags & btCollisionObject::CF_NO_CONTACT_RESPONSE)) {
        return new (allocateCollisionAlgorithm(sizeof(TriggerOverlap))) TriggerOverlap(this);
    }
    return btCollisionDispatcher::findAlgorithm(a, b, shared, type);
}

}  // namespace engine::detail
