#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "MathTestUtil.h"

namespace engine {
namespace {

TEST(Quaternion, EulerAxesTurnTheWayTheGameExpects) {
    ExpectNear(Vector3::right(), Quaternion::Euler(0, 90, 0) * Vector3::forward());
    ExpectNear(Vector3::down(), Quaternion::Euler(90, 0, 0) * Vector3::forward());
    ExpectNear(Vector3::left(), Quaternion::Euler(0, 0, 90) * Vector3::up());
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // Y before X would leave forward pointing right.
    ExpectNear(Vector3::down(), Quaternion::Euler(90, 90, 0) * Vector3::forward());
    // Y before Z would leave up pointing left.
    ExpectNear(Vector3::forward(), Quaternion::Euler(0, 90, 90) * Vector3::up());
    const Quaternion composed = Quaternion::Euler(0, 30, 0) * Quaternion::Euler(40, 0, 0) * Quaternion::Euler(0, 0, 50);
    ExpectSameRotation(composed, Quaternion::Euler(40, 30, 50));
}

// Replays and visuals compare poses made from Euler angles bit for bit, so its shortcuts for the basis axes
// and zero angles must give exactly the general product of three turns, signed zeros included.
TEST(Quaternion, EulerIsBitForBitTheProductOfItsThreeTurns) {
    const auto turn = [](float deg, Vector3 axis) {
        const float half = deg * Mathf::Deg2Rad * 0.5f;
        const float s = std::sin(half);
        return Quaternion(axis.x * s, axis.y * s, axis.z * s, std::cos(half));
    };
    const float angles[] = {0.0f, -0.0f, 90.0f, -90.0f, 180.0f, 1e-30f, -1e-7f, 33.3f, 359.99f, -720.5f, 12345.6f};
    for (float x : angles) {
        for (float y : angles) {
            for (float z : angles) {
                const Quaternion want = turn(y, Vector3::up()) * turn(x, Vector3::right()) * turn(z, Vector3::forward());
                const Quaternion got = Quaternion::Euler(x, y, z);
                const float w[] = {want.x, want.y, want.z, want.w};
                const float g[] = {got.x, got.y, got.z, got.w};
                for (int k = 0; k < 4; ++k) {
                    ASSERT_EQ(std::bit_cast<std::uint32_t>(w[k]), std::bit_cast<std::uint32_t>(g[k]))
                        << x << "," << y << "," << z << " component " << k;
                }
            }
        }
    }
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{0, 0, 0},     {10, 20, 30},   {45, 0, 0},     {0, 270, 0},   {350, 10, 5},
                             {80, 170, 300}, {280, 45, 135}, {30, 359, 181}, {0, 0, 90},    {60, 200, 0}};
    for (const Vector3& angles : cases) {
        SCOPED_TRACE(testing::Message() << angles.x << "," << angles.y << "," << angles.z);
        const Vector3 back = Quaternion::Euler(angles).eulerAngles();
        ExpectNear(angles, back, 2e-3f);
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
    }
}

TEST(Quaternion, EulerAnglesNegativeInputsComeBackIn0To360) {
    ExpectNear({350, 270, 330}, Quaternion::Euler(-10, -90, -30).eulerAngles(), 2e-3f);
}

TEST(Quaternion, EulerAnglesAtGimbalLockStillDescribeTheRotation) {
    for (float pitch : {90.0f, -90.0f}) {
        const Quaternion q = Quaternion::Euler(pitch, 30, 20);
        const Vector3 e = q.eulerAngles();
        ExpectSameRotation(q, Quaternion::Euler(e), 1e-3f);
    }
}

TEST(Quaternion, LookRotation) {
    EXPECT_NEAR(90.0f, Quaternion::LookRotation({1, 0, 0}).eulerAngles().y, 1e-3f);
    const Quaternion q = Quaternion::LookRotation({0, 1, 1}, Vector3::up());
    ExpectNear(Vector3(0, 1, 1).normalized(), q * Vector3::forward());
    // Up stays in the plane of forward and the requested up.
    EXPECT_NEAR(0.0f, (q * Vector3::right()).y, 1e-5f);
    ExpectSameRotation(Quaternion::identity(), Quaternion::LookRotation(Vector3::zero()));
    // Up parallel to forward: still faces forward.
    ExpectNear(Vector3::up(), Quaternion::LookRotation(Vector3::up(), Vector3::up()) * Vector3::forward());
}

TEST(Quaternion, AngleAxisAndBack) {
    const Quaternion q = Quaternion::AngleAxis(120, {1, 1, 0});
    float angle = 0;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    EXPECT_NEAR(120.0f, angle, 1e-3f);
    ExpectNear(Vector3(1, 1, 0).normalized(), axis);
    ExpectNear(Vector3::back(), Quaternion::AngleAxis(90, Vector3::up()) * Vector3::right());
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(0.0f, angle);
    EXPECT_EQ(Vector3::right(), axis);
}

TEST(Quaternion, FromToRotation) {
    struct Case {
        Vector3 from, to;
    };
    const Case cases[] = {{{1, 0, 0}, {0, 1, 0}}, {{0, 0, 2}, {3, 0, 0}}, {{1, 2, 3}, {-2, 0.5f, 1}},
                          {{0, 0, 1}, {0, 0, -1}}, {{1, 0, 0}, {-1, 0, 0}}, {{0, 1, 0}, {0, 1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << "," << c.from.z);
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        ExpectNear(c.to.normalized(), (q * c.from).normalized());
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), Quaternion::Angle(Quaternion::identity(), q), 1e-2f);
    }
}

TEST(Quaternion, SlerpHalfWayAndClamping) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    ExpectSameRotation(Quaternion::Euler(0, 45, 0), Quaternion::Slerp(a, b, 0.5f));
    ExpectSameRotation(b, Quaternion::Slerp(a, b, 2.0f));
    ExpectSameRotation(Quaternion::Euler(0, 180, 0), Quaternion::SlerpUnclamped(a, b, 2.0f));
    ExpectSameRotation(Quaternion::Euler(0, 45, 0), Quaternion::Lerp(a, b, 0.5f));
    // Takes the short way even when the second quaternion has the opposite sign.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    ExpectSameRotation(Quaternion::Euler(0, 45, 0), Quaternion::Slerp(a, negB, 0.5f));
}

TEST(Quaternion, RotateTowardsStepsAndArrives) {
    const Quaternion target = Quaternion::Euler(0, 90, 0);
    const Quaternion step = Quaternion::RotateTowards(Quaternion::identity(), target, 30);
    EXPECT_NEAR(30.0f, Quaternion::Angle(Quaternion::identity(), step), 1e-2f);
    EXPECT_TRUE(Quaternion::RotateTowards(step, target, 100) == target);
}

TEST(Quaternion, InverseUndoesAndMultiplicationComposes) {
    const Quaternion q = Quaternion::Euler(20, 70, -40);
    ExpectSameRotation(Quaternion::identity(), q * Quaternion::Inverse(q));
    const Vector3 v(1, 2, 3);
    ExpectNear(v, Quaternion::Inverse(q) * (q * v));
    const Quaternion r = Quaternion::Euler(-5, 15, 60);
    ExpectNear(q * (r * v), (q * r) * v);
}

// The products are worked out four lanes at a time; each component must still be the standard formula's sum
// in its order, to the bit (signed zeros, tiny and huge values included).
TEST(Quaternion, ProductsAreTheStandardFormulasToTheBit) {
    const float values[] = {0.0f, -0.0f, 1.0f, -0.5f, 0.7071068f, 3e-39f, -7e-30f, 1e18f, 0.1f, -0.333f};
    const int n = static_cast<int>(std::size(values));
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    for (int i = 0; i < n * n; ++i) {
        const Quaternion a(values[i % n], values[(i / n) % n], values[(i * 3 + 1) % n], values[(i * 7 + 2) % n]);
        const Quaternion b(values[(i * 5 + 3) % n], values[(i / n + 4) % n], values[(i * 9) % n], values[(i + 6) % n]);
        const Quaternion q = a * b;
        EXPECT_EQ(bits(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y), bits(q.x)) << i;
        EXPECT_EQ(bits(a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z), bits(q.y)) << i;
        EXPECT_EQ(bits(a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x), bits(q.z)) << i;
        EXPECT_EQ(bits(a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z), bits(q.w)) << i;
        // A vector turned: v + 2w(u x v) + 2u x (u x v), coordinate by coordinate.
        const Vector3 v(b.x, b.y, b.z), u(a.x, a.y, a.z);
        const Vector3 t = 2.0f * Vector3::Cross(u, v);
        const Vector3 want = v + a.w * t + Vector3::Cross(u, t);
        const Vector3 turned = a * v;
        EXPECT_EQ(bits(want.x), bits(turned.x)) << i;
        EXPECT_EQ(bits(want.y), bits(turned.y)) << i;
        EXPECT_EQ(bits(want.z), bits(turned.z)) << i;
    }
}

TEST(Quaternion, EqualityIsApproximateAndTellsSignsApart) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_TRUE(q == Quaternion::Euler(10, 20, 30.0001f));
    EXPECT_FALSE(q == Quaternion::Euler(10, 20, 31));
    EXPECT_FALSE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));
    EXPECT_NEAR(0.0f, Quaternion::Angle(q, {-q.x, -q.y, -q.z, -q.w}), 1e-3f);
}

TEST(Quaternion, NormalizeOfZeroIsIdentity) {
    EXPECT_TRUE(Quaternion::Normalize({0, 0, 0, 0}) == Quaternion::identity());
    EXPECT_NEAR(1.0f, Quaternion::Dot(Quaternion(1, 2, 3, 4).normalized(), Quaternion(1, 2, 3, 4).normalized()),
                1e-6f);
}

}  // namespace
}  // namespace engine
