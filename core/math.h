#pragma once
// Rotations and matrices, over the vectors of core/vec.h. Angles in degrees follow the
// game's wording (pitch about X, yaw about Y, roll about Z).
#include "core/vec.h"

namespace cs {

// Unit quaternion (x, y, z, w).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quat&) const = default;

    static constexpr Quat Identity() { return {}; }
    static Quat AngleAxis(float angleDeg, Vec3 axis);
    // Rotation by roll about Z, then pitch about X, then yaw about Y (degrees).
    static Quat Euler(float pitchDeg, float yawDeg, float rollDeg);
    static Quat Euler(Vec3 pitchYawRollDeg) { return Euler(pitchYawRollDeg.x, pitchYawRollDeg.y, pitchYawRollDeg.z); }
    // Rotation that turns +Z toward forward with +Y as close to up as possible.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    static Quat Slerp(Quat a, Quat b, float t);

    // Pitch, yaw, roll in degrees, each in [0, 360).
    Vec3 eulerAngles() const;
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
    Vec3 Rotate(Vec3 v) const;
    Vec3 forward() const { return Rotate(Vec3::Forward()); }
    Vec3 up() const { return Rotate(Vec3::Up()); }
    Vec3 right() const { return Rotate(Vec3::Right()); }
};

Quat operator*(Quat a, Quat b);
inline Vec3 operator*(Quat q, Vec3 v) { return q.Rotate(v); }
// Angle between two rotations in degrees.
float AngleBetween(Quat a, Quat b);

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
