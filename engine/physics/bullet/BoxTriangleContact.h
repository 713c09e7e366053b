#pragma once

#include <LinearMath/btVector3.h>

namespace engine::detail {

// A point where a box meets a triangle, in the box's frame: on the triangle's surface, the normal from the
// triangle towards the box, and the distance between them along it (negative where they overlap).
struct BoxTrianglePoint {
    btVector3 point;
    btVector3 normal;
    btScalar depth;
    int triangle = 0;  // which triangle it lies on, for a caller gathering the points of several
};

// Where a sharp-cornered box, centred in its own frame, meets a triangle rounded by a margin. A box lying on
// the triangle's face gets a point for each of its corners over the face (and where its face crosses the
// triangle's edges), so that it lies still at once; a box on an edge two, on a corner one.
class BoxTriangleContact {
public:
    // Clipping a box's face by a triangle, or a triangle by a box's face, leaves at most seven corners.
    static constexpr int kMaxPoints = 8;

    BoxTriangleContact() = default;
    // `reach`: how far apart a pair may be and still be given points.
    BoxTriangleContact(const btVector3& half, btScalar margin, btScalar reach)
        : half_(half), margin_(margin), reach_(reach) {}

    // The triangle's corners in the box's frame; the points found go into `points`, their count is returned.
    int Find(const btVector3 (&corners)[3], BoxTrianglePoint (&points)[kMaxPoints]) const;

    // Of a box's points against several triangles, the four (or fewer) that hold it best: the deepest, and of
    // those touching or nearly, the ones spanning the widest area with it. The points where a box's face
    // crosses the seams between triangles lie inside that area and are left out. Their indices go into
    // `chosen`, their count is returned.
    static int Spread(const BoxTrianglePoint* points, int count, int (&chosen)[4]);

private:
    struct Axis;
    int OnTriangleFace(const btVector3 (&corners)[3], const btVector3& normal, BoxTrianglePoint* points) const;
    int OnBoxFace(const btVector3 (&corners)[3], int axis, const btVector3& normal, BoxTrianglePoint* points) const;
    int OnEdges(const btVector3 (&corners)[3], int axis, int edge, const btVector3& normal,
                BoxTrianglePoint* points) const;
    int PointsAlong(const btVector3 (&corners)[3], const Axis& axis, BoxTrianglePoint* points) const;

    btVector3 half_{0, 0, 0};  // with the box's margin: the box as the solver sees it
    btScalar margin_ = 0;      // the triangle's
    btScalar reach_ = 0;
};

}  // namespace engine::detail
