#pragma once

#include <vector>

#include "engine/spline/MeshGenerator.h"

namespace engine {

// An authored cross-section swept along the spline: a road with kerbs, a half pipe, a closed pipe, and along a
// looping spline a loop. The profile is for a road 1 wide (see MeshShape::profile): `size` widens it, each
// spline point's size scales it.
class ExtrudeGenerator : public MeshGenerator {
public:
    std::vector<Vector2> crossSection{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    bool closed = false;
    // The profile the two ends open with, blended into `crossSection` over `endBlend` metres.
    std::vector<Vector2> crossSectionEnds;
    float endBlend = 0.0f;

protected:
    MeshShape Shape() const override {
        MeshShape shape;
        shape.kind = MeshShape::Kind::Profile;
        shape.profile = crossSection;
        shape.closed = closed;
        shape.endProfile = crossSectionEnds;
        shape.endBlend = endBlend;
        return shape;
    }
};

}  // namespace engine
