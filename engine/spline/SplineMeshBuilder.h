#pragma once

#include <vector>

#include "engine/core/Mesh.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/spline/RingMeshSimplifier.h"
#include "engine/spline/SplineCurve.h"

namespace engine {

// The cross-section a generator sweeps along a spline: a flat strip, a tube, or an authored profile.
struct MeshShape {
    enum class Kind { Flat, Tube, Profile };
    Kind kind = Kind::Flat;
    int divisions = 1;          // quads across a flat strip, or around a tube
    // The profile's points in the spline's frame (x right, y up), for a width of 1: x is times the size, y
    // only times each sample's size, so a kerb keeps its height on a wider road. Each segment is its own flat
    // band whose front is on its left as the profile runs (up for a segment running right); `closed` joins
    // the last point to the first (a pipe).
    std::vector<Vector2> profile;
    bool closed = false;
    // A profile of as many points that the ends take, easing into `profile` over `endBlend` metres from
    // each end: a half pipe opening flat onto the road it meets. None when empty or `endBlend` is 0.
    std::vector<Vector2> endProfile;
    float endBlend = 0.0f;
    float size = 1.0f;          // strip width or tube radius, times each sample's size
    Color color = Color::white();  // times each sample's colour
    Vector3 offset;             // in the spline's frame: x right, y up, z forward
    float rotation = 0.0f;      // degrees about the spline's forward
    Vector2 uvScale = Vector2::one();  // u: 0..x across or around; v: y per metre along
};

// Sweeps a shape along a copy of a curve, ring by ring, into mesh data in the space `worldToLocal` leads
// to. Touches no scene object, so it may run on a worker thread. Rings sit at the curve's samples inside
// the clip range and at both of its ends.
class SplineMeshBuilder {
public:
    SplineMeshBuilder(SplineCurve curve, MeshShape shape, double clipFrom, double clipTo, Matrix4x4 worldToLocal);

    int ringCount() const { return static_cast<int>(rings_.size()); }
    bool done() const { return next_ >= ringCount(); }
    // Builds rings until about `triangleBudget` triangles are made, at least one ring; true when done.
    bool Step(int triangleBudget);
    void Run();
    Mesh& mesh() { return mesh_; }
    RingLayout layout() const;

private:
    void BuildRing(int ring);
    void BuildSweptRing(const SplineSample& s, Quaternion frame, float v, Color color);
    void BuildProfileRing(const SplineSample& s, Quaternion frame, float v, Color color, float along);
    void AddVertex(const SplineSample& s, Quaternion frame, Vector3 local, Vector3 normal, Vector2 uv, Color color);
    int QuadsPerRing() const;
    int VerticesPerRing() const;

    SplineCurve curve_;
    MeshShape shape_;
    Matrix4x4 worldToLocal_;
    double clipFrom_;
    double length_ = 0;  // of the clip range
    std::vector<double> rings_;
    int next_ = 0;
    Mesh mesh_;
};

}  // namespace engine
