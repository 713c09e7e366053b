#pragma once

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

inline void ExpectNear(Vector3 expected, Vector3 actual, float tolerance = 1e-4f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// Same rotation: compares what the two do to the axes, so q and -q match.
inline void ExpectSameRotation(Quaternion expected, Quaternion actual, float tolerance = 1e-4f) {
    ExpectNear(expected * Vector3::right(), actual * Vector3::right(), tolerance);
    ExpectNear(expected * Vector3::up(), actual * Vector3::up(), tolerance);
    ExpectNear(expected * Vector3::forward(), actual * Vector3::forward(), tolerance);
}

}  // namespace engine
