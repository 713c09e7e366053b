/*
 * Checks 4x4 transforms: building them from position, rotation and scale, inverting, taking them
 * apart, projecting and multiplying. Vectors are columns, so in a * b the right-hand matrix acts
 * first, and translation sits in the last column. Poses look along +z, while the projections
 * expect view space looking down -z. Comparisons allow a small tolerance except for the layout
 * checks and the last test, which compares bits.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <stdexcept>

#include "MathTestUtil.h"

namespace engine {
namespace {

// Declared in the unnamed namespace, this hides the Vector3 ExpectNear from ordinary lookup in the
// tests below. Their calls still reach it through argument-dependent lookup, so at least one
// argument must be a real Vector3 and not a braced list.
void ExpectNear(const Matrix4x4& expected, const Matrix4x4& actual, float tolerance = 1e-4f) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(expected[i], actual[i], tolerance) << "element " << i;
}

TEST(Matrix4x4, TrsAppliesScaleThenRotationThenTranslation) {
    const Matrix4x4 m = Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 1, 1});
    // Scale makes (2, 0, 0), the 90 degree turn about y takes +x to -z, giving (0, 0, -2), and the
    // translation adds 10 to x. MultiplyVector leaves that last part out.
    ExpectNear({10, 0, -2}, m.MultiplyPoint3x4({1, 0, 0}));
    ExpectNear({10, 0, -2}, m.MultiplyPoint({1, 0, 0}));
    ExpectNear({0, 0, -2}, m.MultiplyVector({1, 0, 0}));
    ExpectNear(m, Matrix4x4::Translate({10, 0, 0}) * Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0)) *
                      Matrix4x4::Scale({2, 1, 1}));
}

TEST(Matrix4x4, InverseRoundTrip) {
    const Matrix4x4 m = Matrix4x4::TRS({1, -2, 3}, Quaternion::Euler(30, 45, 60), {2, 0.5f, 3});
    const Matrix4x4 inv = m.inverse();
    ExpectNear(Matrix4x4::identity(), m * inv);
    ExpectNear(Matrix4x4::identity(), inv * m);
    const Vector3 p(4, 5, -6);
    ExpectNear(p, inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)));
    const Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000);
    // Near and far differ by a factor of more than 3000, so this product gets a looser tolerance.
    ExpectNear(Matrix4x4::identity(), projection * projection.inverse(), 1e-3f);
    // A scale of 0 flattens y and cannot be undone; the zero matrix is returned to signal it.
    EXPECT_EQ(Matrix4x4::zero(), Matrix4x4::Scale({1, 0, 1}).inverse());
}

TEST(Matrix4x4, DecomposesBackIntoTrs) {
    struct Case {
        Vector3 pos;
        Vector3 euler;
        Vector3 scale;
    };
    // Two cases mirror an axis. A mirror can be written as a flip of another axis plus a different
    // rotation, so the parts need not match the input; only the matrix rebuilt from them must.
    const Case cases[] = {{{1, 2, 3}, {10, 20, 30}, {1, 1, 1}},
                          {{-5, 0, 8}, {80, 200, 15}, {2, 3, 0.5f}},
                          {{0, 0, 0}, {0, 90, 0}, {-1, 1, 1}},
                          {{0, 1, 0}, {45, 0, 0}, {1, -2, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        const Matrix4x4 m = Matrix4x4::TRS(c.pos, Quaternion::Euler(c.euler), c.scale);
        ExpectNear(c.pos, m.GetPosition());
        ExpectNear(m, Matrix4x4::TRS(m.GetPosition(), m.rotation(), m.lossyScale()));
    }
    // With a positive scale the split is unique, so rotation and scale can be compared directly.
    ExpectSameRotation(Quaternion::Euler(10, 20, 30),
                       Matrix4x4::TRS({}, Quaternion::Euler(10, 20, 30), {2, 2, 2}).rotation());
    ExpectNear({2, 3, 4}, Matrix4x4::TRS({}, Quaternion::Euler(10, 20, 30), {2, 3, 4}).lossyScale());
}

TEST(Matrix4x4, PerspectiveProjectsKnownPoints) {
    const Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 100);
    // A 90 degree view is as far to its top edge as it is deep: at depth 2 the half height is 2
    // and, with aspect 2, the half width 4. So x is 1 / 4 and y is 0.5 / 2. Going through Vector2
    // drops z from the comparison.
    ExpectNear({0.25f, 0.25f, 0}, Vector3(Vector2(p.MultiplyPoint({1, 0.5f, -2}))));
    EXPECT_NEAR(-1.0f, p.MultiplyPoint({0, 0, -1}).z, 1e-5f);
    EXPECT_NEAR(1.0f, p.MultiplyPoint({0, 0, -100}).z, 1e-4f);
    // The divide comes from w = -z.
    const Vector4 clip = p * Vector4(1, 0.5f, -2, 1);
    EXPECT_FLOAT_EQ(2.0f, clip.w);
}

TEST(Matrix4x4, OrthoMapsTheBoxToClipSpace) {
    // Like the perspective, view space looks down -z: near maps to -1, far to +1.
    const Matrix4x4 o = Matrix4x4::Ortho(0, 800, 0, 600, 0.5f, 10);
    ExpectNear({-1, -1, -1}, o.MultiplyPoint({0, 0, -0.5f}));
    ExpectNear({1, 1, 1}, o.MultiplyPoint({800, 600, -10}));
    // Depth is linear here, so the midpoint (0.5 + 10) / 2 = 5.25 maps to 0.
    ExpectNear({0, 0, 0}, o.MultiplyPoint({400, 300, -5.25f}));
}

TEST(Matrix4x4, LookAtIsThePoseFacingTheTarget) {
    const Matrix4x4 m = Matrix4x4::LookAt({0, 0, 0}, {10, 0, 0}, Vector3::up());
    // The result places an object at the first point with its +z towards the target. It is not a
    // view matrix, which would be the inverse of a camera's pose.
    ExpectNear(Vector3::right(), m.MultiplyVector(Vector3::forward()));
    ExpectNear(Vector3::up(), m.MultiplyVector(Vector3::up()));
    ExpectNear({5, 1, 0}, Matrix4x4::LookAt({5, 1, 0}, {5, 1, 10}, Vector3::up()).GetPosition());
}

TEST(Matrix4x4, LayoutIsColumnMajor) {
    const Matrix4x4 m = Matrix4x4::Translate({7, 8, 9});
    // Element index is column * 4 + row, so the translation column 3 fills 12 to 14, and m(1, 3)
    // is element 13.
    EXPECT_EQ(7, m.data()[12]);
    EXPECT_EQ(8, m.data()[13]);
    EXPECT_EQ(9, m.data()[14]);
    EXPECT_EQ(8, m(1, 3));
    EXPECT_EQ(Vector4(7, 8, 9, 1), m.GetColumn(3));
    EXPECT_EQ(Vector4(1, 0, 0, 7), m.GetRow(0));
    EXPECT_EQ(Vector4(0, 1, 0, 8), m.transpose().GetColumn(1));
    Matrix4x4 n;
    n.SetColumn(2, {1, 2, 3, 4});
    // Column 2 covers elements 8 to 11; m22 is its third entry and n[11] its fourth.
    EXPECT_EQ(3, n.m22);
    EXPECT_EQ(4, n[11]);
    EXPECT_THROW(n[16], std::out_of_range);
    EXPECT_THROW(n(0, 4), std::out_of_range);
}

TEST(Matrix4x4, ProductComposesTransforms) {
    const Matrix4x4 a = Matrix4x4::TRS({1, 0, 0}, Quaternion::Euler(0, 30, 0), {1, 2, 1});
    const Matrix4x4 b = Matrix4x4::TRS({0, 3, 0}, Quaternion::Euler(50, 0, 10), {1, 1, 3});
    const Vector3 p(1, 2, 3);
    ExpectNear(a.MultiplyPoint3x4(b.MultiplyPoint3x4(p)), (a * b).MultiplyPoint3x4(p));
    // Rotation and translation leave the determinant alone, so it is the product of the scales: 2
    // from a times 3 from b.
    EXPECT_NEAR(2 * 3, (a * b).determinant(), 1e-4f);
}

// The product is worked out four lanes at a time; each element must still be the sum of its four products in
// order, to the bit (signed zeros, tiny and huge values included), or every transform's world pose drifts.
TEST(Matrix4x4, ProductIsEachElementsSumInOrderToTheBit) {
    const float values[] = {0.0f, -0.0f, 1.0f, -2.5f, 0.1f, 3e-39f, -7e-30f, 1e18f, 123.456f, -0.333f, 1.0f / 3.0f};
    const int n = static_cast<int>(std::size(values));
    for (int shift = 0; shift < n; ++shift) {
        Matrix4x4 a, b;
        for (int i = 0; i < 16; ++i) {
            // The strides 7 and 5 share no factor with the 11 values, so the 16 elements of each
            // matrix take in the whole list. Moving b three times as fast as a changes which
            // values meet from one shift to the next.
            a[i] = values[(i * 7 + shift) % n];
            b[i] = values[(i * 5 + 3 * shift + 1) % n];
        }
        const Matrix4x4 product = a * b;
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                const float want = a(r, 0) * b(0, c) + a(r, 1) * b(1, c) + a(r, 2) * b(2, c) + a(r, 3) * b(3, c);
                // Bits are compared because == on floats takes 0 and -0 as equal and would miss a
                // wrong sign of zero.
                EXPECT_EQ(std::bit_cast<std::uint32_t>(want), std::bit_cast<std::uint32_t>(product(r, c)))
                    << "row " << r << " column " << c << " shift " << shift;
            }
        }
    }
}

}  // namespace
}  // namespace engine
