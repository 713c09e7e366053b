#pragma once

#include <cstring>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// 4x4 matrix acting on column vectors (M * v), stored column by column so data() can go to GL as is.
// mRC is row R, column C.
struct Matrix4x4 {
    float m00 = 0, m10 = 0, m20 = 0, m30 = 0;
    float m01 = 0, m11 = 0, m21 = 0, m31 = 0;
    float m02 = 0, m12 = 0, m22 = 0, m32 = 0;
    float m03 = 0, m13 = 0, m23 = 0, m33 = 0;

    constexpr Matrix4x4() = default;
    // From four columns.
    Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3);

    static Matrix4x4 zero() { return {}; }
    static Matrix4x4 identity();

    // Element by column-major index 0..15, or by row and column; throws std::out_of_range outside.
    float& operator[](int index);
    float operator[](int index) const;
    float& operator()(int row, int column);
    float operator()(int row, int column) const;
    const float* data() const { return &m00; }

    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, Vector4 column);

    // The general inverse; zero when the matrix is singular.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;

    // With the perspective divide.
    Vector3 MultiplyPoint(Vector3 point) const;
    // Affine: rotation, scale and translation only. In line, as every transform's point reads go through it.
    Vector3 MultiplyPoint3x4(Vector3 point) const { return MultiplyVector(point) + GetPosition(); }
    // Rotation and scale only.
    Vector3 MultiplyVector(Vector3 v) const {
        return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z, m20 * v.x + m21 * v.y + m22 * v.z};
    }

    Vector3 GetPosition() const { return {m03, m13, m23}; }
    Quaternion rotation() const;
    // Column lengths; x turns negative when the matrix mirrors, so TRS(GetPosition(), rotation(),
    // lossyScale()) rebuilds a TRS matrix.
    Vector3 lossyScale() const;

    static Matrix4x4 Translate(Vector3 v);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 v);
    // Translate(pos) * Rotate(rot) * Scale(scale).
    static Matrix4x4 TRS(Vector3 pos, Quaternion rot, Vector3 scale);
    // OpenGL clip space: view space looks down -z, depth maps near..far to -1..1.
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // The pose of an object at from facing to (not a view matrix): TRS(from, LookRotation(to - from, up), 1).
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& m, Vector4 v);
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
};

static_assert(sizeof(Matrix4x4) == 16 * sizeof(float), "data() hands the fields to GL as one array");

// In line and four lanes at a time: every transform recompute multiplies, and a call and a copy of the result
// cost as much as the product. Column j of the product is a's columns weighted by b's column j, each element
// summed in the order a.mi0 * b.m0j + a.mi1 * b.m1j + a.mi2 * b.m2j + a.mi3 * b.m3j, as written out.
inline Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    using Column = float __attribute__((vector_size(16)));
    const auto column = [&a](int j) {
        Column c;
        std::memcpy(&c, reinterpret_cast<const char*>(&a) + j * sizeof c, sizeof c);
        return c;
    };
    const Column a0 = column(0), a1 = column(1), a2 = column(2), a3 = column(3);
    const Column r[4] = {a0 * b.m00 + a1 * b.m10 + a2 * b.m20 + a3 * b.m30, a0 * b.m01 + a1 * b.m11 + a2 * b.m21 + a3 * b.m31,
                         a0 * b.m02 + a1 * b.m12 + a2 * b.m22 + a3 * b.m32, a0 * b.m03 + a1 * b.m13 + a2 * b.m23 + a3 * b.m33};
    Matrix4x4 m;
    std::memcpy(&m, r, sizeof m);
    return m;
}

}  // namespace engine
