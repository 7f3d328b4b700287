#pragma once
// Matrices for cameras and drawing, over the vectors and rotations of core/vec.h.
#include "core/vec.h"

namespace cs {

// Column-major 4x4 matrix for cameras and drawing.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 Identity() { return {}; }
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    static Mat4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ);
    static Mat4 Orthographic(float left, float right, float bottom, float top, float nearZ, float farZ);
    static Mat4 LookAt(Vec3 eye, Vec3 target, Vec3 up);
    Mat4 inverse() const;
    Vec3 TransformPoint(Vec3 p) const;
    Vec3 TransformDirection(Vec3 d) const;
    float operator()(int row, int col) const { return m[col * 4 + row]; }
    float& operator()(int row, int col) { return m[col * 4 + row]; }
};
Mat4 operator*(const Mat4& a, const Mat4& b);

}  // namespace cs
