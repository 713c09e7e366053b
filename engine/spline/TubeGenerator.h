#pragma once

#include "engine/spline/MeshGenerator.h"

namespace engine {

// A tube around the spline, of radius `size`, with `sides` quads around and its faces outward.
class TubeGenerator : public MeshGenerator {
public:
    int sides = 12;

protected:
    MeshShape Shape() const override {
        MeshShape shape;
        shape.kind = MeshShape::Kind::Tube;
        shape.divisions = sides;
        return shape;
    }
};

}  // namespace engine
