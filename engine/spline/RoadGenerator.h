#pragma once

#include "engine/spline/MeshGenerator.h"

namespace engine {

// A flat strip along the spline, facing its up, `size` wide and `slices` quads across.
class RoadGenerator : public MeshGenerator {
public:
    int slices = 1;

protected:
    MeshShape Shape() const override {
        MeshShape shape;
        shape.kind = MeshShape::Kind::Flat;
        shape.divisions = slices;
        return shape;
    }
};

}  // namespace engine
