/*
 * Gives element access to 4x4 matrices, inverts them, takes them apart and builds poses and
 * projections. Indexed access runs through a range check and then a table of member pointers, and
 * the row reads, column writes and transpose are built on it. The determinant and the inverse
 * share one set of 2x2 minors. Rotations, scales and object poses all go through TRS, and
 * rotation() and lossyScale() undo it as a pair: a mirror that the rotation cannot express ends up
 * in the sign of the x scale.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// Column-major order, so element i of a matrix is m.*kElements[i] without reading past a field.
constexpr float Matrix4x4::*kElements[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
    &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
    &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33,
};

// Must run before kElements is indexed, since the array itself checks nothing.
int CheckedIndex(int index) {
    if (index < 0 || index > 15) throw std::out_of_range("Invalid Matrix4x4 index");
    return index;
}

// Row and column are checked separately because a bad pair can still land inside 0..15: row 5,
// column 0 would give 5, which is m11. A good pair such as row 1, column 2 gives 1 + 2 * 4 = 9,
// the slot of m12.
int CheckedIndex(int row, int column) {
    if (row < 0 || row > 3 || column < 0 || column > 3) throw std::out_of_range("Invalid Matrix4x4 index");
    return row + column * 4;
}

// The 2x2 sub-determinants of the top two rows (s) and of the bottom two rows (c), from which both the
// determinant and the cofactors follow.
struct Minors {
    // Both sets run over the column pairs 01, 02, 03, 12, 13, 23. inverse() unpacks the fields by
    // position, so their order must match its binding list.
    float s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5;

    explicit Minors(const Matrix4x4& m)
        : s0(m.m00 * m.m11 - m.m10 * m.m01), s1(m.m00 * m.m12 - m.m10 * m.m02), s2(m.m00 * m.m13 - m.m10 * m.m03),
          s3(m.m01 * m.m12 - m.m11 * m.m02), s4(m.m01 * m.m13 - m.m11 * m.m03), s5(m.m02 * m.m13 - m.m12 * m.m03),
          c0(m.m20 * m.m31 - m.m30 * m.m21), c1(m.m20 * m.m32 - m.m30 * m.m22), c2(m.m20 * m.m33 - m.m30 * m.m23),
          c3(m.m21 * m.m32 - m.m31 * m.m22), c4(m.m21 * m.m33 - m.m31 * m.m23), c5(m.m22 * m.m33 - m.m32 * m.m23) {}

    // Expands along the top two rows: each s is paired with the c of the two columns it leaves
    // out, so s0 (columns 0 and 1) goes with c5 (columns 2 and 3).
    float Determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

}  // namespace

Matrix4x4::Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
    : m00(c0.x), m10(c0.y), m20(c0.z), m30(c0.w), m01(c1.x), m11(c1.y), m21(c1.z), m31(c1.w),
      m02(c2.x), m12(c2.y), m22(c2.z), m32(c2.w), m03(c3.x), m13(c3.y), m23(c3.z), m33(c3.w) {}

Matrix4x4 Matrix4x4::identity() {
    Matrix4x4 m;
    m.m00 = m.m11 = m.m22 = m.m33 = 1.0f;
    return m;
}

float& Matrix4x4::operator[](int index) {
    return this->*kElements[CheckedIndex(index)];
}

float Matrix4x4::operator[](int index) const {
    return this->*kElements[CheckedIndex(index)];
}

float& Matrix4x4::operator()(int row, int column) {
    return this->*kElements[CheckedIndex(row, column)];
}

float Matrix4x4::operator()(int row, int column) const {
    return this->*kElements[CheckedIndex(row, column)];
}

Vector4 Matrix4x4::GetColumn(int index) const {
    switch (index) {
        case 0: return {m00, m10, m20, m30};
        case 1: return {m01, m11, m21, m31};
        case 2: return {m02, m12, m22, m32};
        case 3: return {m03, m13, m23, m33};
        default: throw std::out_of_range("Invalid Matrix4x4 index");
    }
}

// A bad index throws from the first element read, so no check is needed here.
Vector4 Matrix4x4::GetRow(int index) const {
    const Matrix4x4& m = *this;
    return {m(index, 0), m(index, 1), m(index, 2), m(index, 3)};
}

// A bad index throws on the first assignment, before anything is written, so the matrix stays as
// it was.
void Matrix4x4::SetColumn(int index, Vector4 column) {
    Matrix4x4& m = *this;
    m(0, index) = column.x;
    m(1, index) = column.y;
    m(2, index) = column.z;
    m(3, index) = column.w;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 t;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) t(r, c) = (*this)(c, r);
    }
    return t;
}

Matrix4x4 Matrix4x4::inverse() const {
    const Matrix4x4& m = *this;
    const Minors minors(m);
    const auto [s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5] = minors;
    const float det = minors.Determinant();
    // The comparison with zero is exact, so a nearly singular matrix is still inverted and can
    // give very large entries. The finite check keeps an overflowed or NaN determinant from
    // spreading into the result.
    if (det == 0.0f || !std::isfinite(det)) return zero();
    const float k = 1.0f / det;
    Matrix4x4 r;
    // Transposed cofactors over the determinant. Result columns 0 and 1 combine the c minors with
    // the top rows, columns 2 and 3 the s minors with the bottom rows. For a diagonal of 2, 4, 5,
    // 1: s0 = 8, c5 = 5, det = 40, and m00 = 4 * 5 / 40 = 0.5.
    r.m00 = (m.m11 * c5 - m.m12 * c4 + m.m13 * c3) * k;
    r.m01 = (-m.m01 * c5 + m.m02 * c4 - m.m03 * c3) * k;
    r.m02 = (m.m31 * s5 - m.m32 * s4 + m.m33 * s3) * k;
    r.m03 = (-m.m21 * s5 + m.m22 * s4 - m.m23 * s3) * k;
    r.m10 = (-m.m10 * c5 + m.m12 * c2 - m.m13 * c1) * k;
    r.m11 = (m.m00 * c5 - m.m02 * c2 + m.m03 * c1) * k;
    r.m12 = (-m.m30 * s5 + m.m32 * s2 - m.m33 * s1) * k;
    r.m13 = (m.m20 * s5 - m.m22 * s2 + m.m23 * s1) * k;
    r.m20 = (m.m10 * c4 - m.m11 * c2 + m.m13 * c0) * k;
    r.m21 = (-m.m00 * c4 + m.m01 * c2 - m.m03 * c0) * k;
    r.m22 = (m.m30 * s4 - m.m31 * s2 + m.m33 * s0) * k;
    r.m23 = (-m.m20 * s4 + m.m21 * s2 - m.m23 * s0) * k;
    r.m30 = (-m.m10 * c3 + m.m11 * c1 - m.m12 * c0) * k;
    r.m31 = (m.m00 * c3 - m.m01 * c1 + m.m02 * c0) * k;
    r.m32 = (-m.m30 * s3 + m.m31 * s1 - m.m32 * s0) * k;
    r.m33 = (m.m20 * s3 - m.m21 * s1 + m.m22 * s0) * k;
    return r;
}

float Matrix4x4::determinant() const {
    return Minors(*this).Determinant();
}

// For an affine matrix w is 1 and the divide changes nothing. Under Perspective w is -z, so the
// point must not lie on the plane z = 0.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector4 r = *this * Vector4(p, 1.0f);
    return Vector3(r) / r.w;
}

// Column 0 is not read: LookRotation derives right from forward and up, so the result is a proper
// rotation even when the matrix mirrors.
Quaternion Matrix4x4::rotation() const {
    return Quaternion::LookRotation({m02, m12, m22}, {m01, m11, m21});
}

Vector3 Matrix4x4::lossyScale() const {
    const Vector3 x{m00, m10, m20};
    const Vector3 y{m01, m11, m21};
    const Vector3 z{m02, m12, m22};
    // The triple product shows that an odd number of axes is flipped, not which one. A scale of
    // (2, -3, 4) without rotation gives -24 and comes back as (-2, 3, 4), while rotation() returns
    // a half turn about z that makes up the difference.
    const float mirror = Vector3::Dot(Vector3::Cross(x, y), z) < 0.0f ? -1.0f : 1.0f;
    return {mirror * x.magnitude(), y.magnitude(), z.magnitude()};
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
    Matrix4x4 m = identity();
    m.m03 = v.x;
    m.m13 = v.y;
    m.m23 = v.z;
    return m;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    return TRS(Vector3::zero(), q, Vector3::one());
}

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
    return TRS(Vector3::zero(), Quaternion::identity(), v);
}

// Each column is rot * (a scaled axis), v + 2w(u x v) + 2u x (u x v), written out without the products with
// the axis's zero components, so it rounds exactly as the rotation of the whole vector does.
Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion rot, Vector3 scale) {
    const float x = rot.x, y = rot.y, z = rot.z, w = rot.w;
    Matrix4x4 m;
    {
        // t is 2(u x v) for v = (s, 0, 0), whose x part is zero. The formula holds for a unit
        // quaternion only. A quarter turn about y (y = w = 0.7071) with s = 1 gives tz = -1.414,
        // so m00 = 0 and m20 = -1.
        const float s = scale.x, ty = 2.0f * (z * s), tz = -(2.0f * (y * s));
        m.m00 = s + (y * tz - z * ty);
        m.m10 = w * ty - x * tz;
        m.m20 = w * tz + x * ty;
    }
    {
        const float s = scale.y, tx = -(2.0f * (z * s)), tz = 2.0f * (x * s);
        m.m01 = w * tx + y * tz;
        m.m11 = s + (z * tx - x * tz);
        m.m21 = w * tz - y * tx;
    }
    {
        const float s = scale.z, tx = 2.0f * (y * s), ty = -(2.0f * (x * s));
        m.m02 = w * tx - z * ty;
        m.m12 = w * ty + z * tx;
        m.m22 = s + (x * ty - y * tx);
    }
    m.m03 = pos.x;
    m.m13 = pos.y;
    m.m23 = pos.z;
    // The rest of the bottom row is zero from the constructor, which keeps the matrix affine as
    // MultiplyPoint3x4 expects.
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    const float f = 1.0f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 m;
    m.m00 = f / aspect;
    m.m11 = f;
    // With near 1 and far 3 these are -2 and -3. A point at z = -1 gets depth 2 - 3 = -1 over w =
    // 1, and one at z = -3 gets 6 - 3 = 3 over w = 3, which is 1.
    m.m22 = (zFar + zNear) / (zNear - zFar);
    m.m23 = 2.0f * zFar * zNear / (zNear - zFar);
    // Copies -z into w for the later divide. m33 has to stay 0, so this matrix starts from zero
    // and not from identity.
    m.m32 = -1.0f;
    return m;
}

// Each pair of bounds must differ, as their difference is a divisor. With left 0 and right 800,
// m00 = 0.0025 and m03 = -1, so x = 800 maps to 1.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m = identity();
    m.m00 = 2.0f / (right - left);
    m.m11 = 2.0f / (top - bottom);
    m.m22 = -2.0f / (zFar - zNear);
    m.m03 = -(right + left) / (right - left);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    return m;
}

// When from equals to, the zero direction makes LookRotation return identity, leaving a plain
// translation.
Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

Vector4 operator*(const Matrix4x4& m, Vector4 v) {
    return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w, m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
            m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w, m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

// How close two elements must be is decided by Vector4's own comparison.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int c = 0; c < 4; ++c) {
        if (!(a.GetColumn(c) == b.GetColumn(c))) return false;
    }
    return true;
}

}  // namespace engine
