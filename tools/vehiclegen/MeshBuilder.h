#pragma once

#include <array>
#include <vector>

namespace vehiclegen {

using Vec3 = std::array<float, 3>;

// Triangles of one material: positions and normals, three vertices a triangle, wound so that the cross
// product of their edges points out of the shape.
struct Part {
    int material = 0;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
};

// Parametric shapes added to parts. Axes: x right, y up, z forward; metres.
class MeshBuilder {
public:
    explicit MeshBuilder(int segments) : segments_(segments) {}

    // A box of `size` at `center`, turned `pitch` degrees about x (nose down positive).
    void Box(Part& part, Vec3 center, Vec3 size, float pitch = 0) const;
    // A box narrowing from `size` at the back to `frontScale` of its width and height at the front.
    void Wedge(Part& part, Vec3 center, Vec3 size, float frontScale) const;
    // A disc-shaped cylinder along x: a hub, a rim.
    void CylinderX(Part& part, Vec3 center, float radius, float width) const;
    // A cylinder along z: an exhaust, a fork.
    void CylinderZ(Part& part, Vec3 center, float radius, float length) const;
    // A ring about the x axis with a round section: a tyre.
    void TorusX(Part& part, Vec3 center, float radius, float tube, float widthScale) const;
    void Sphere(Part& part, Vec3 center, float radius) const;

private:
    void Quad(Part& part, Vec3 a, Vec3 b, Vec3 c, Vec3 d) const;
    int segments_;
};

}  // namespace vehiclegen
