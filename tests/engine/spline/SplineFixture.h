/*
 * Gives each spline test a new road object with eight generated points, and a check that compares
 * vectors by distance.
 */
#pragma once

#include <gtest/gtest.h>

#include "SplineShapes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/spline/SplineComputer.h"
#include "support/RuntimeTest.h"

// Every test starts from an empty runtime with a quiet log, and has a wavy 70 m road spline.
class SplineTest : public RuntimeTest {
protected:
    void SetUp() override {
        // Runs first, so that the road is created in the runtime the base has prepared.
        RuntimeTest::SetUp();
        road = engine::GameObject::Create("road")->AddComponent<engine::SplineComputer>();
        road->SetPoints(engine::test::WavyPoints(8));
    }
    static void ExpectNear(engine::Vector3 expected, engine::Vector3 actual, float tolerance = 1e-3f) {
        EXPECT_LT(engine::Vector3::Distance(expected, actual), tolerance)
            << "expected (" << expected.x << ", " << expected.y << ", " << expected.z << ") got (" << actual.x
            << ", " << actual.y << ", " << actual.z << ")";
    }

    // Not owned here: a test that resets the runtime has to assign a new road.
    engine::SplineComputer* road = nullptr;
};
