#include "engine/physics/bullet/BoxTriangleContact.h"

#include <utility>

namespace engine::detail {
namespace {

// How much deeper along the triangle's normal than along another axis a box may overlap the triangle and still
// be pushed out along the normal: a box sliding over the seam of two triangles of a flat road overlaps the next
// one by a sliver, and the sliver's edge must not push it back nor lift it.
constexpr btScalar kFaceSlack = 0.03f;
// A box's face is preferred to a pair of edges by a little, so that a box settling against a triangle's edge
// does not flicker between the two.
constexpr btScalar kEdgeSlack = 0.001f;
// How near a point must come to touching to hold the box beside the nearest: the rest would give the solver
// work before they can bear any weight.
constexpr btScalar kTouching = 0.005f;
// Twice the area below which a triangle has no normal to speak of, in square metres.
constexpr btScalar kDegenerate = 1e-10f;

// A convex polygon in the box's frame.
struct Polygon {
    btVector3 corners[BoxTriangleContact::kMaxPoints];
    int count = 0;

    void Add(const btVector3& p) {
        if (count < BoxTriangleContact::kMaxPoints) corners[count++] = p;
    }
};

// The part of `in` where p . plane <= offset.
void Clip(const Polygon& in, const btVector3& plane, btScalar offset, Polygon& out) {
    out.count = 0;
    for (int i = 0; i < in.count; ++i) {
        const btVector3& a = in.corners[i];
        const btVector3& b = in.corners[(i + 1) % in.count];
        const btScalar da = a.dot(plane) - offset, db = b.dot(plane) - offset;
        if (da <= 0) out.Add(a);
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) out.Add(a + (b - a) * (da / (da - db)));
    }
}

btVector3 Unit(int axis, btScalar sign) {
    btVector3 v(0, 0, 0);
    v[axis] = sign;
    return v;
}

// The interval [lo, hi] against the box's [-r, r]: how far apart they are (negative where they overlap), and
// whether the interval lies on the positive side.
btScalar Gap(btScalar lo, btScalar hi, btScalar r, bool& positive) {
    positive = lo > -hi;
    return btMax(lo, -hi) - r;
}

}  // namespace

struct BoxTriangleContact::Axis {
    enum Kind { TriangleFace, BoxFace, Edges };
    Kind kind;
    int index;  // of the box's axis
    int edge;   // of the triangle's, from corner `edge` to the next
    btVector3 normal;  // from the triangle towards the box
    btScalar gap;      // negative where they overlap
};

int BoxTriangleContact::Find(const btVector3 (&v)[3], BoxTrianglePoint (&points)[kMaxPoints]) const {
    const btVector3 edges[3] = {v[1] - v[0], v[2] - v[1], v[0] - v[2]};
    btVector3 n = edges[0].cross(edges[1]);
    const btScalar area2 = n.length2();
    if (!(area2 > kDegenerate * kDegenerate)) return 0;  // a sliver, or not a number
    n /= btSqrt(area2);
    bool positive = false;
    const btScalar offset = n.dot(v[0]);
    const btScalar faceGap = Gap(offset, offset, half_.dot(n.absolute()), positive) - margin_;
    if (faceGap > reach_) return 0;
    const Axis face{Axis::TriangleFace, 0, 0, positive ? -n : n, faceGap};

    Axis onBox{Axis::BoxFace, 0, 0, btVector3(0, 0, 0), -BT_LARGE_FLOAT};
    for (int k = 0; k < 3; ++k) {
        const btScalar lo = btMin(v[0][k], btMin(v[1][k], v[2][k]));
        const btScalar hi = btMax(v[0][k], btMax(v[1][k], v[2][k]));
        const btScalar gap = Gap(lo, hi, half_[k], positive) - margin_;
        if (gap > reach_) return 0;
        if (gap > onBox.gap) onBox = {Axis::BoxFace, k, 0, Unit(k, positive ? -1 : 1), gap};
    }

    Axis onEdges{Axis::Edges, 0, 0, btVector3(0, 0, 0), -BT_LARGE_FLOAT};
    for (int k = 0; k < 3; ++k) {
        for (int j = 0; j < 3; ++j) {
            const btVector3 axis = Unit(k, 1).cross(edges[j]);
            const btScalar length2 = axis.length2();
            // An edge along the box's axis crosses it into no axis the faces do not already test.
            if (length2 < 1e-6f * edges[j].length2()) continue;
            const btScalar length = btSqrt(length2);
            const btScalar a = axis.dot(v[j]), c = axis.dot(v[(j + 2) % 3]);  // the edge's ends project alike
            const btScalar gap = Gap(btMin(a, c), btMax(a, c), half_.dot(axis.absolute()), positive) / length - margin_;
            if (gap > reach_) return 0;
            if (gap > onEdges.gap) onEdges = {Axis::Edges, k, j, axis * ((positive ? -1 : 1) / length), gap};
        }
    }

    const Axis& other = onEdges.gap > onBox.gap + kEdgeSlack ? onEdges : onBox;
    if (face.gap >= other.gap - kFaceSlack) {
        const int count = OnTriangleFace(v, face.normal, points);
        // The box beside the face, touching the triangle's edge or corner with its own side.
        if (count > 0 || other.gap >= 0) return count;
    }
    return PointsAlong(v, other, points);
}

int BoxTriangleContact::PointsAlong(const btVector3 (&v)[3], const Axis& axis, BoxTrianglePoint* points) const {
    switch (axis.kind) {
        case Axis::TriangleFace: return OnTriangleFace(v, axis.normal, points);
        case Axis::BoxFace: return OnBoxFace(v, axis.index, axis.normal, points);
        case Axis::Edges: return OnEdges(v, axis.index, axis.edge, axis.normal, points);
    }
    return 0;
}

int BoxTriangleContact::OnTriangleFace(const btVector3 (&v)[3], const btVector3& normal,
                                       BoxTrianglePoint* points) const {
    // The box's face turned most towards the triangle, cut down to the part over the triangle.
    const int k = btFabs(normal[0]) > btFabs(normal[1]) ? (btFabs(normal[0]) > btFabs(normal[2]) ? 0 : 2)
                                                        : (btFabs(normal[1]) > btFabs(normal[2]) ? 1 : 2);
    const int u = (k + 1) % 3, w = (k + 2) % 3;
    Polygon a, b;
    const btScalar su[4] = {1, -1, -1, 1}, sw[4] = {1, 1, -1, -1};
    for (int i = 0; i < 4; ++i) {
        btVector3 p(0, 0, 0);
        p[k] = normal[k] > 0 ? -half_[k] : half_[k];
        p[u] = su[i] * half_[u];
        p[w] = sw[i] * half_[w];
        a.Add(p);
    }
    const btVector3 up = (v[1] - v[0]).cross(v[2] - v[1]);  // the triangle's own normal: its edges turn about it
    Polygon* in = &a;
    Polygon* out = &b;
    for (int j = 0; j < 3; ++j) {
        const btVector3 inward = up.cross(v[(j + 1) % 3] - v[j]);
        Clip(*in, -inward, -inward.dot(v[j]), *out);
        std::swap(in, out);
        if (in->count == 0) return 0;
    }
    int count = 0;
    for (int i = 0; i < in->count; ++i) {
        const btVector3& p = in->corners[i];
        const btScalar depth = (p - v[0]).dot(normal) - margin_;
        if (depth <= reach_) points[count++] = {p - normal * depth, normal, depth};
    }
    return count;
}

int BoxTriangleContact::OnBoxFace(const btVector3 (&v)[3], int k, const btVector3& normal,
                                  BoxTrianglePoint* points) const {
    // The triangle cut down to the part over the box's face.
    Polygon a, b;
    for (const btVector3& corner : v) a.Add(corner);
    Polygon* in = &a;
    Polygon* out = &b;
    for (const int i : {(k + 1) % 3, (k + 2) % 3}) {
        for (const btScalar sign : {1.0f, -1.0f}) {
            Clip(*in, Unit(i, sign), half_[i], *out);
            std::swap(in, out);
            if (in->count == 0) return 0;
        }
    }
    const btScalar outward = -normal[k];  // the face's side of the box
    int count = 0;
    for (int i = 0; i < in->count; ++i) {
        const btVector3& p = in->corners[i];
        const btScalar depth = outward * p[k] - half_[k] - margin_;
        if (depth <= reach_) points[count++] = {p + normal * margin_, normal, depth};
    }
    return count;
}

int BoxTriangleContact::OnEdges(const btVector3 (&v)[3], int k, int j, const btVector3& normal,
                                BoxTrianglePoint* points) const {
    // The box's edge along axis k nearest the triangle, against the triangle's edge j: their closest points.
    btVector3 from(0, 0, 0);
    for (int i = 0; i < 3; ++i) from[i] = normal[i] > 0 ? -half_[i] : half_[i];
    from[k] = -half_[k];
    const btVector3 along = Unit(k, 2 * half_[k]);
    const btVector3& start = v[j];
    const btVector3 edge = v[(j + 1) % 3] - start;
    const btVector3 r = from - start;
    const btScalar aa = along.length2(), ee = edge.length2(), ab = along.dot(edge);
    const btScalar c = along.dot(r), f = edge.dot(r);
    const btScalar denominator = aa * ee - ab * ab;  // not zero: parallel edges give no axis
    btScalar s = btClamped((ab * f - c * ee) / denominator, btScalar(0), btScalar(1));
    btScalar t = (ab * s + f) / ee;
    if (t < 0) {
        t = 0;
        s = btClamped(-c / aa, btScalar(0), btScalar(1));
    } else if (t > 1) {
        t = 1;
        s = btClamped((ab - c) / aa, btScalar(0), btScalar(1));
    }
    const btVector3 onBox = from + along * s;
    const btVector3 onTriangle = start + edge * t;
    const btScalar depth = (onBox - onTriangle).dot(normal) - margin_;
    if (depth > reach_) return 0;
    points[0] = {onTriangle + normal * margin_, normal, depth};
    return 1;
}

int BoxTriangleContact::Spread(const BoxTrianglePoint* points, int count, int (&chosen)[4]) {
    if (count == 0) return 0;
    chosen[0] = 0;
    for (int i = 1; i < count; ++i) {
        if (points[i].depth < points[chosen[0]].depth) chosen[0] = i;
    }
    // The index of the touching point that scores highest, and its score.
    auto best = [&](auto score) {
        int index = -1;
        btScalar top = 0;
        for (int i = 0; i < count; ++i) {
            if (points[i].depth > kTouching) continue;
            const btScalar s = score(points[i].point);
            if (index < 0 || s > top) {
                top = s;
                index = i;
            }
        }
        return std::pair(index, top);
    };
    constexpr btScalar kApart = 1e-8f;  // squared lengths and areas below which points coincide or line up
    const btVector3 a = points[chosen[0]].point;
    const auto [farthest, distance2] = best([&](const btVector3& p) { return (p - a).length2(); });
    if (farthest < 0 || distance2 < kApart) return 1;
    chosen[1] = farthest;
    const btVector3 b = points[farthest].point;
    const auto [widest, area2] = best([&](const btVector3& p) { return (p - a).cross(b - a).length2(); });
    if (area2 < kApart) return 2;
    chosen[2] = widest;
    const btVector3 c = points[widest].point;
    // The fourth lies farthest outside the triangle of the three, past one of its edges.
    const btVector3 turn = (b - a).cross(c - a);
    const auto [outside, reach] = best([&](const btVector3& p) {
        return btMax(-(b - a).cross(p - a).dot(turn), btMax(-(c - b).cross(p - b).dot(turn), -(a - c).cross(p - c).dot(turn)));
    });
    if (reach <= 0) return 3;
    chosen[3] = outside;
    return 4;
}

}  // namespace engine::detail
