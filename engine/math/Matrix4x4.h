#pragma once
// Column-major 4x4 matrix (m[column * 4 + row], the layout OpenGL uploads directly) acting on column
// vectors: (a * b) * p == a * (b * p).
#include <cassert>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    float m[16] = {};

    static const Matrix4x4 zero, identity;

    constexpr float operator()(int row, int column) const { return m[Index(row, column)]; }
    constexpr float& operator()(int row, int column) { return m[Index(row, column)]; }
    const float* data() const { return m; }

    constexpr Vector4 GetColumn(int column) const {
        return {(*this)(0, column), (*this)(1, column), (*this)(2, column), (*this)(3, column)};
    }
    constexpr void SetColumn(int column, const Vector4& v) {
        (*this)(0, column) = v.x;
        (*this)(1, column) = v.y;
        (*this)(2, column) = v.z;
        (*this)(3, column) = v.w;
    }
    constexpr Vector4 GetRow(int row) const {
        return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)};
    }
    constexpr void SetRow(int row, const Vector4& v) {
        (*this)(row, 0) = v.x;
        (*this)(row, 1) = v.y;
        (*this)(row, 2) = v.z;
        (*this)(row, 3) = v.w;
    }

    constexpr Matrix4x4 transpose() const {
        Matrix4x4 t;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) t(c, r) = (*this)(r, c);
        return t;
    }
    float determinant() const;

    constexpr Matrix4x4 operator*(const Matrix4x4& b) const {
        Matrix4x4 product;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                float sum = 0.f;
                for (int k = 0; k < 4; ++k) sum += (*this)(r, k) * b(k, c);
                product(r, c) = sum;
            }
        return product;
    }
    constexpr Vector4 operator*(const Vector4& v) const {
        return GetColumn(0) * v.x + GetColumn(1) * v.y + GetColumn(2) * v.z + GetColumn(3) * v.w;
    }
    // Exact element comparison.
    constexpr bool operator==(const Matrix4x4& o) const {
        for (int i = 0; i < 16; ++i)
            if (m[i] != o.m[i]) return false;
        return true;
    }

    // Full projective transform of a point, divided by the resulting w.
    Vector3 MultiplyPoint(const Vector3& p) const {
        const Vector4 h = *this * Vector4(p, 1.f);
        return Vector3(h.x, h.y, h.z) / h.w;
    }
    // Affine transform of a point (the bottom row is ignored): the fast path for TRS matrices.
    constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
        return {(*this)(0, 0) * p.x + (*this)(0, 1) * p.y + (*this)(0, 2) * p.z + (*this)(0, 3),
                (*this)(1, 0) * p.x + (*this)(1, 1) * p.y + (*this)(1, 2) * p.z + (*this)(1, 3),
                (*this)(2, 0) * p.x + (*this)(2, 1) * p.y + (*this)(2, 2) * p.z + (*this)(2, 3)};
    }
    // Direction: rotation and scale only.
    constexpr Vector3 MultiplyVector(const Vector3& v) const {
        return {(*this)(0, 0) * v.x + (*this)(0, 1) * v.y + (*this)(0, 2) * v.z,
                (*this)(1, 0) * v.x + (*this)(1, 1) * v.y + (*this)(1, 2) * v.z,
                (*this)(2, 0) * v.x + (*this)(2, 1) * v.y + (*this)(2, 2) * v.z};
    }

    static Matrix4x4 Translate(const Vector3& position);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);
    // Scale first, then rotate, then translate: the local-to-parent matrix of a transform.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    // General inverse; the zero matrix when m is singular.
    static Matrix4x4 Inverse(const Matrix4x4& m);
    // Object-to-world matrix of something at `from` looking at `to` (not a view matrix: a camera's
    // view matrix is the inverse of this).
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up = Vector3::up);
    // Projection for a camera whose view space is the engine's own (left-handed, looking down +Z):
    // clip w is the view depth, and depths near..far map to NDC z -1..1 as OpenGL expects.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    // Orthographic counterpart of Perspective (same depth mapping, w = 1).
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);

private:
    static constexpr int Index(int row, int column) {
        assert(row >= 0 && row < 4 && column >= 0 && column < 4);
        return column * 4 + row;
    }
};

inline const Matrix4x4 Matrix4x4::zero{};
inline const Matrix4x4 Matrix4x4::identity{{1.f, 0.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 0.f, 1.f}};

}  // namespace engine
