#include <gtest/gtest.h>

#include <stdexcept>

#include "MathTestUtil.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

TEST(Vector3, CrossIsTheOrdinaryFormulaOnGameAxes) {
    EXPECT_EQ(Vector3::forward(), Vector3::Cross(Vector3::right(), Vector3::up()));
    EXPECT_EQ(Vector3::right(), Vector3::Cross(Vector3::up(), Vector3::forward()));
    EXPECT_EQ(Vector3(-3, 6, -3), Vector3::Cross({1, 2, 3}, {4, 5, 6}));
}

TEST(Vector3, Angles) {
    EXPECT_FLOAT_EQ(90, Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()));
    EXPECT_FLOAT_EQ(-90, Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()));
    EXPECT_FLOAT_EQ(180, Vector3::Angle({1, 0, 0}, {-2, 0, 0}));
    EXPECT_NEAR(45, Vector3::Angle({1, 0, 0}, {1, 1, 0}), 1e-4f);
    EXPECT_EQ(0, Vector3::Angle(Vector3::zero(), {1, 0, 0}));
    EXPECT_FLOAT_EQ(90, Vector2::SignedAngle({1, 0}, {0, 1}));
    EXPECT_FLOAT_EQ(-90, Vector2::SignedAngle({1, 0}, {0, -1}));
}

TEST(Vector3, ProjectionAndReflection) {
    EXPECT_EQ(Vector3(0, 2, 0), Vector3::Project({1, 2, 3}, {0, 5, 0}));
    EXPECT_EQ(Vector3(1, 0, 3), Vector3::ProjectOnPlane({1, 2, 3}, {0, 5, 0}));
    EXPECT_EQ(Vector3::zero(), Vector3::Project({1, 2, 3}, Vector3::zero()));
    EXPECT_EQ(Vector3(1, 1, 0), Vector3::Reflect({1, -1, 0}, Vector3::up()));

    Vector3 normal(0, 3, 0);
    Vector3 tangent(1, 1, 0);
    Vector3::OrthoNormalize(normal, tangent);
    EXPECT_EQ(Vector3::up(), normal);
    EXPECT_EQ(Vector3::right(), tangent);
    tangent = {0, -2, 0};
    Vector3::OrthoNormalize(normal, tangent);
    EXPECT_NEAR(0, Vector3::Dot(normal, tangent), 1e-6f);
    EXPECT_NEAR(1, tangent.magnitude(), 1e-6f);
}

TEST(Vector3, LengthHelpers) {
    EXPECT_EQ(Vector3::zero(), Vector3(1e-6f, 0, 0).normalized());
    EXPECT_EQ(Vector3(0.6f, 0.8f, 0), Vector3(3, 4, 0).normalized());
    EXPECT_EQ(Vector3(0, 3, 0), Vector3::ClampMagnitude({0, 10, 0}, 3));
    EXPECT_EQ(Vector3(0, 1, 0), Vector3::ClampMagnitude({0, 1, 0}, 3));
    EXPECT_EQ(Vector3(0, 0, 2), Vector3::MoveTowards(Vector3::zero(), {0, 0, 5}, 2));
    EXPECT_EQ(Vector3(0, 0, 5), Vector3::MoveTowards(Vector3::zero(), {0, 0, 5}, 7));
    EXPECT_EQ(Vector3(2, 2, 2), Vector3::Lerp(Vector3::zero(), {2, 2, 2}, 3));
    EXPECT_EQ(Vector3(6, 6, 6), Vector3::LerpUnclamped(Vector3::zero(), {2, 2, 2}, 3));
    EXPECT_EQ(Vector3(2, 10, 18), Vector3::Scale({1, 2, 3}, {2, 5, 6}));
}

TEST(Vector3, EqualityIsApproximate) {
    EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.001f));
    EXPECT_TRUE(Vector2(1, 2) != Vector2(1, 2.01f));
    EXPECT_TRUE(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4.000001f));
}

TEST(Vector3, IndexingAndConversions) {
    Vector3 v(1, 2, 3);
    v[1] = 5;
    EXPECT_EQ(5, v.y);
    EXPECT_EQ(3, v[2]);
    EXPECT_THROW(v[3], std::out_of_range);
    EXPECT_THROW(Vector2()[-1], std::out_of_range);
    EXPECT_THROW(Vector4()[4], std::out_of_range);

    EXPECT_EQ(Vector3(1, 2, 0), Vector3(Vector2(1, 2)));
    EXPECT_EQ(Vector2(1, 2), Vector2(Vector3(1, 2, 3)));
    EXPECT_EQ(Vector4(1, 2, 3, 1), Vector4(Vector3(1, 2, 3), 1));
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(Vector4(1, 2, 3, 4)));
}

TEST(Vector3, SmoothDampArrivesWithoutOvershoot) {
    const Vector3 target(3, 0, 4);
    Vector3 velocity;
    Vector3 position;
    for (int frame = 0; frame < 300; ++frame) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(Vector3::Dot(position - target, target), 1e-5f) << "passed the target at frame " << frame;
    }
    ExpectNear(target, position);

    // The planar form shares the same behaviour, including the speed cap.
    Vector2 velocity2;
    Vector2 position2;
    for (int i = 0; i < 30; ++i) position2 = Vector2::SmoothDamp(position2, {100, 0}, velocity2, 0.1f, 5, 0.02f);
    EXPECT_LE(position2.x, 0.6f * 5 + 1e-3f);
    EXPECT_GT(position2.x, 1.0f);
    EXPECT_EQ(0, position2.y);
}

}  // namespace
}  // namespace engine
