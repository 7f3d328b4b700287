#pragma once
// Vectors, rotations and the scalar helpers nearly every game file needs. Game folders never
// see Bullet or GL types; physics and rendering convert at their boundary. Y is up, Z is
// forward; angles in degrees follow the game's wording (pitch about X, yaw about Y, roll
// about Z).
#include <cmath>

namespace cs {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;
constexpr float kGravity = 9.81f;  // m/s²

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vec3&) const = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float lengthSquared() const { return x * x + y * y + z * z; }
    Vec3 normalized() const {
        const float len = length();
        return len > 1e-9f ? *this / len : Vec3{};
    }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline float Distance(Vec3 a, Vec3 b) { return (a - b).length(); }

constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
constexpr float LerpF(float a, float b, float t) { return a + (b - a) * t; }
// Moves current toward target by at most maxDelta.
// An angle brought into -pi..pi, radians.
inline float WrapRad(float a) {
    while (a > kPi) a -= 2 * kPi;
    while (a < -kPi) a += 2 * kPi;
    return a;
}

constexpr float MoveTowards(float current, float target, float maxDelta) {
    if (target > current) return current + maxDelta < target ? current + maxDelta : target;
    return current - maxDelta > target ? current - maxDelta : target;
}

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

}  // namespace cs
