/*
 * Appends simple solids to a Part as plain triangle lists: three vertices per triangle, none
 * shared, with one normal for each position. Flat faces go through Quad, which works out the
 * normal from the corners, while the torus and the sphere supply smooth normals of their own.
 * Corners are ordered so that the cross product of a triangle's edges points outwards. The member
 * segments_ sets how finely the round shapes are divided. Calls only add to the end of a Part, so
 * several solids can be gathered in one.
 */
#include "MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace vehiclegen {
namespace {

constexpr float Pi = 3.14159265358979f;

Vec3 Add(Vec3 a, Vec3 b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec3 Sub(Vec3 a, Vec3 b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3 Cross(Vec3 a, Vec3 b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
// A vector of length zero becomes straight up instead of a division by zero, so a face without
// area still gets a unit normal.
Vec3 Normalize(Vec3 v) {
    const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return l > 0 ? Vec3{v[0] / l, v[1] / l, v[2] / l} : Vec3{0, 1, 0};
}
// Adds to both arrays together, which keeps index i of positions and normals on the same vertex.
void Vertex(Part& part, Vec3 p, Vec3 n) {
    part.positions.push_back(p);
    part.normals.push_back(n);
}

}  // namespace

// a b c d go round the face so that (b - a) x (c - a) points out of the shape.
void MeshBuilder::Quad(Part& part, Vec3 a, Vec3 b, Vec3 c, Vec3 d) const {
    // The normal comes from a, b and c alone, so d has to lie in their plane. The two triangles
    // share the edge from a to c, and having six vertices of its own gives the face hard edges.
    const Vec3 n = Normalize(Cross(Sub(b, a), Sub(c, a)));
    for (Vec3 p : {a, b, c, a, c, d}) Vertex(part, p, n);
}

void MeshBuilder::Box(Part& part, Vec3 center, Vec3 size, float pitch) const {
    Wedge(part, center, size, 1.0f);
    if (pitch == 0) return;
    // Turn the eight corners just added about x through the centre.
    const float c = std::cos(pitch * Pi / 180), s = std::sin(pitch * Pi / 180);
    auto turn = [&](Vec3 v, bool normal) {
        // Normals are directions, so they turn about the origin; using the centre would shift them
        // as well.
        const Vec3 o = normal ? Vec3{0, 0, 0} : center;
        const float y = v[1] - o[1], z = v[2] - o[2];
        return Vec3{v[0], o[1] + y * c - z * s, o[2] + y * s + z * c};
    };
    // Wedge has just added 6 faces of 6 vertices, 36 in all, and only those may turn, as the part
    // can hold earlier shapes. This number has to follow any change to the faces in Wedge.
    for (std::size_t i = part.positions.size() - 36; i < part.positions.size(); ++i) {
        part.positions[i] = turn(part.positions[i], false);
        part.normals[i] = turn(part.normals[i], true);
    }
}

void MeshBuilder::Wedge(Part& part, Vec3 center, Vec3 size, float frontScale) const {
    const float hx = size[0] / 2, hy = size[1] / 2, hz = size[2] / 2;
    // The front shrinks towards its bottom edge, so the underside stays level. With a height of 2
    // and a scale of 0.5 the front's top lies at -1 + 2 * 0.5 = 0 and the back's at 1. The width
    // shrinks evenly from both sides.
    const float fx = hx * frontScale, fy = hy * frontScale;
    auto at = [&](float x, float y, float z) { return Add(center, {x, y, z}); };
    // Back (z-) and front (z+) corners.
    const Vec3 b0 = at(-hx, -hy, -hz), b1 = at(hx, -hy, -hz), b2 = at(hx, hy, -hz), b3 = at(-hx, hy, -hz);
    const Vec3 f0 = at(-fx, -hy, hz), f1 = at(fx, -hy, hz), f2 = at(fx, -hy + 2 * fy, hz), f3 = at(-fx, -hy + 2 * fy, hz);
    Quad(part, f0, f1, f2, f3);  // front
    Quad(part, b1, b0, b3, b2);  // back
    Quad(part, b0, f0, f3, b3);  // left
    Quad(part, f1, b1, b2, f2);  // right
    Quad(part, b3, f3, f2, b2);  // top
    Quad(part, b0, b1, f1, f0);  // bottom
}

void MeshBuilder::CylinderX(Part& part, Vec3 center, float radius, float width) const {
    const float hx = width / 2;
    // Each segment adds a flat side and one triangle for each end cap, 12 vertices in all. Angle 0
    // points to y+, and the last segment ends at the full turn, where the first one began.
    for (int i = 0; i < segments_; ++i) {
        const float a0 = 2 * Pi * i / segments_, a1 = 2 * Pi * (i + 1) / segments_;
        auto ring = [&](float a, float x) { return Add(center, {x, radius * std::cos(a), radius * std::sin(a)}); };
        const Vec3 l0 = ring(a0, -hx), l1 = ring(a1, -hx), r0 = ring(a0, hx), r1 = ring(a1, hx);
        Quad(part, l0, l1, r1, r0);
        const Vec3 cl = Add(center, {-hx, 0, 0}), cr = Add(center, {hx, 0, 0});
        // The two caps list their rim points in opposite order, so that each faces away from the
        // cylinder.
        for (Vec3 p : {cl, l1, l0}) Vertex(part, p, {-1, 0, 0});
        for (Vec3 p : {cr, r0, r1}) Vertex(part, p, {1, 0, 0});
    }
}

void MeshBuilder::CylinderZ(Part& part, Vec3 center, float radius, float length) const {
    const float hz = length / 2;
    for (int i = 0; i < segments_; ++i) {
        const float a0 = 2 * Pi * i / segments_, a1 = 2 * Pi * (i + 1) / segments_;
        // Here angle 0 points to x+ and the circle lies in the xy plane; otherwise it is built
        // like CylinderX.
        auto ring = [&](float a, float z) { return Add(center, {radius * std::cos(a), radius * std::sin(a), z}); };
        const Vec3 b0 = ring(a0, -hz), b1 = ring(a1, -hz), f0 = ring(a0, hz), f1 = ring(a1, hz);
        Quad(part, b0, b1, f1, f0);
        for (Vec3 p : {Add(center, {0, 0, hz}), f0, f1}) Vertex(part, p, {0, 0, 1});
        for (Vec3 p : {Add(center, {0, 0, -hz}), b1, b0}) Vertex(part, p, {0, 0, -1});
    }
}

void MeshBuilder::TorusX(Part& part, Vec3 center, float radius, float tube, float widthScale) const {
    // The tube's cross section gets a third as many steps as the ring, but at least 6: 24 segments
    // give 8.
    const int around = segments_, section = std::max(6, segments_ / 3);
    auto point = [&](int i, int j, Vec3& normal) {
        const float a = 2 * Pi * i / around, b = 2 * Pi * j / section;
        const float r = radius + tube * std::cos(b);
        // The tube is stretched along x by widthScale, so the normal's x part is divided by it to
        // stay at right angles to the surface. The scale must not be zero.
        normal = Normalize({std::sin(b) / widthScale, std::cos(b) * std::cos(a), std::cos(b) * std::sin(a)});
        // Angle b is 0 on the outer side, away from the axis. With radius 0.3, tube 0.1 and scale
        // 2 the ring reaches from 0.2 to 0.4 and is 0.2 wide to each side.
        return Add(center, {tube * widthScale * std::sin(b), r * std::cos(a), r * std::sin(a)});
    };
    for (int i = 0; i < around; ++i) {
        for (int j = 0; j < section; ++j) {
            Vec3 n00, n10, n11, n01;
            const Vec3 p00 = point(i, j, n00), p10 = point(i + 1, j, n10), p11 = point(i + 1, j + 1, n11),
                       p01 = point(i, j + 1, n01);
            Vertex(part, p00, n00), Vertex(part, p11, n11), Vertex(part, p01, n01);
            Vertex(part, p00, n00), Vertex(part, p10, n10), Vertex(part, p11, n11);
        }
    }
}

void MeshBuilder::Sphere(Part& part, Vec3 center, float radius) const {
    const int around = segments_, up = std::max(4, segments_ / 2);
    // Gives a point on the unit sphere, which serves as the normal and, once scaled and moved, as
    // the position. Row 0 is the top pole and row up the bottom one.
    auto point = [&](int i, int j) {
        const float a = 2 * Pi * i / around, b = Pi * j / up;
        return Vec3{std::sin(b) * std::cos(a), std::cos(b), std::sin(b) * std::sin(a)};
    };
    for (int i = 0; i < around; ++i) {
        for (int j = 0; j < up; ++j) {
            // Next to a pole two of the four corners fall together, so one of the two triangles
            // there has practically no area. It is added all the same, which keeps the count at 6
            // vertices per cell.
            const Vec3 n00 = point(i, j), n10 = point(i + 1, j), n11 = point(i + 1, j + 1), n01 = point(i, j + 1);
            auto p = [&](Vec3 n) { return Add(center, {n[0] * radius, n[1] * radius, n[2] * radius}); };
            Vertex(part, p(n00), n00), Vertex(part, p(n10), n10), Vertex(part, p(n11), n11);
            Vertex(part, p(n00), n00), Vertex(part, p(n11), n11), Vertex(part, p(n01), n01);
        }
    }
}

}  // namespace vehiclegen
