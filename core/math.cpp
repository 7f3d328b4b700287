/*
 * Builds and applies rotations and 4x4 matrices for placing objects and cameras. Angles come in
 * and go out in degrees and are radians only inside. Quaternions act on vectors through Rotate,
 * which TRS uses to bake a rotation into a matrix. In products of either kind the right-hand
 * factor acts first. Matrices multiply column vectors and are stored column by column, so m[12] to
 * m[14] hold the translation.
 */
#include "core/math.h"

#include <algorithm>
#include <iterator>

namespace cs {

Quat Quat::AngleAxis(float angleDeg, Vec3 axis) {
    const Vec3 n = axis.normalized();
    const float half = angleDeg * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

// Reads right to left: roll turns first, then pitch, then yaw. eulerAngles undoes this very order,
// so the two must change together.
Quat Quat::Euler(float pitchDeg, float yawDeg, float rollDeg) {
    return AngleAxis(yawDeg, Vec3::Up()) * AngleAxis(pitchDeg, Vec3::Right()) * AngleAxis(rollDeg, Vec3::Forward());
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = forward.normalized();
    if (f.lengthSquared() < 1e-12f) return Identity();
    Vec3 r = Cross(up, f).normalized();
    // Looking along up leaves no sideways direction, so world forward stands in for up: f = up =
    // (0, 1, 0) gives r = (-1, 0, 0).
    if (r.lengthSquared() < 1e-12f) r = Cross(Vec3::Forward(), f).normalized();
    const Vec3 u = Cross(f, r);
    // Rotation matrix with columns r, u, f, converted to a quaternion.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    // Each branch divides by s, four times the component it takes from the diagonal, so it must
    // not be near zero. A half turn about Y has trace -1, which would make s zero here; the y
    // branch gets s = 4 and y = 1.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    float cosTheta = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping b makes the blend take the shorter way round.
    if (cosTheta < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // Rotations less than about 3.6 degrees apart make sin(theta) tiny, and the divisions below
    // would lose precision. A straight blend brought back to unit length is close enough there.
    if (cosTheta > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .normalized();
    }
    const float theta = std::acos(cosTheta);
    const float sa = std::sin((1 - t) * theta) / std::sin(theta);
    const float sb = std::sin(t * theta) / std::sin(theta);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

Quat Quat::normalized() const {
    const float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len < 1e-12f) return Identity();
    return {x / len, y / len, z / len, w / len};
}

// Expands q * v * conjugate(q) into two cross products. The short form holds for unit quaternions
// only; another length would distort the result.
Vec3 Quat::Rotate(Vec3 v) const {
    const Vec3 u{x, y, z};
    const Vec3 t = Cross(u, v) * 2.0f;
    return v + t * w + Cross(u, t);
}

static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative such as -1e-6 rounds to exactly 360 when 360 is added, and the result must
    // stay below 360.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vec3 Quat::eulerAngles() const {
    // Inverse of Euler(): q = Ry(yaw) * Rx(pitch) * Rz(roll).
    const float sinPitch = Clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    const float pitch = std::asin(sinPitch);
    float yaw, roll;
    if (std::fabs(sinPitch) < 0.9999f) {
        yaw = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        roll = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // Within about 0.8 degrees of straight up or down, yaw and roll turn about nearly the same
        // line, and only their combination can be told. Roll is set to 0 and yaw carries both:
        // Euler(90, 30, 10) reads back as yaw 20, roll 0.
        yaw = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        roll = 0;
    }
    return {Wrap360(pitch * kRadToDeg), Wrap360(yaw * kRadToDeg), Wrap360(roll * kRadToDeg)};
}

Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

float AngleBetween(Quat a, Quat b) {
    // The absolute value treats q and -q as one rotation, so the answer runs from 0 to 180. The
    // min below keeps rounding from taking acos out of its range.
    const float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRadToDeg;
}

Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
    Mat4 out;
    // Each column is a scaled axis after rotation, so a point is scaled first, then rotated, then
    // moved by t.
    const Vec3 cx = r.Rotate({s.x, 0, 0});
    const Vec3 cy = r.Rotate({0, s.y, 0});
    const Vec3 cz = r.Rotate({0, 0, s.z});
    // clang-format off
    out.m[0] = cx.x; out.m[1] = cx.y; out.m[2] = cx.z; out.m[3] = 0;
    out.m[4] = cy.x; out.m[5] = cy.y; out.m[6] = cy.z; out.m[7] = 0;
    out.m[8] = cz.x; out.m[9] = cz.y; out.m[10] = cz.z; out.m[11] = 0;
    out.m[12] = t.x; out.m[13] = t.y; out.m[14] = t.z; out.m[15] = 1;
    // clang-format on
    return out;
}

Mat4 Mat4::Perspective(float fovYDeg, float aspect, float nearZ, float farZ) {
    Mat4 out;
    const float f = 1.0f / std::tan(fovYDeg * kDegToRad * 0.5f);
    // A Mat4 starts as identity, and a leftover 1 in m[15] would spoil w, which must be just -z.
    std::fill(std::begin(out.m), std::end(out.m), 0.0f);
    out(0, 0) = f / aspect;
    out(1, 1) = f;
    // Maps eye z from -nearZ..-farZ to depth -1..1 after the divide by w: near 1 and far 3 give -2
    // here and -3 below, so z = -3 yields (6 - 3) / 3 = 1.
    out(2, 2) = (farZ + nearZ) / (nearZ - farZ);
    out(2, 3) = 2 * farZ * nearZ / (nearZ - farZ);
    out(3, 2) = -1;
    return out;
}

Mat4 Mat4::Orthographic(float left, float right, float bottom, float top, float nearZ, float farZ) {
    Mat4 out;
    out(0, 0) = 2 / (right - left);
    out(1, 1) = 2 / (top - bottom);
    out(2, 2) = -2 / (farZ - nearZ);
    out(0, 3) = -(right + left) / (right - left);
    out(1, 3) = -(top + bottom) / (top - bottom);
    out(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
    return out;
}

// View matrix into OpenGL's eye space (camera looks down -Z). The world is left-handed
// (X right, Y up, Z forward), so this includes a mirror: triangles that wind
// counter-clockwise in the world wind clockwise on screen (the renderer sets glFrontFace).
Mat4 Mat4::LookAt(Vec3 eye, Vec3 target, Vec3 up) {
    const Vec3 f = (target - eye).normalized();
    const Vec3 s = Cross(up, f).normalized();
    const Vec3 u = Cross(f, s);
    Mat4 out;
    out(0, 0) = s.x;
    out(0, 1) = s.y;
    out(0, 2) = s.z;
    out(0, 3) = -Dot(s, eye);
    out(1, 0) = u.x;
    out(1, 1) = u.y;
    out(1, 2) = u.z;
    out(1, 3) = -Dot(u, eye);
    // Eye space looks down -Z, so the forward row is negated: a target 5 units ahead lands at z =
    // -5.
    out(2, 0) = -f.x;
    out(2, 1) = -f.y;
    out(2, 2) = -f.z;
    out(2, 3) = Dot(f, eye);
    return out;
}

Mat4 Mat4::inverse() const {
    // Cofactor expansion; fine for the few inversions a frame needs.
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 out;
    // A matrix that flattens space, such as a TRS with a zero scale, has no inverse; the caller
    // then gets identity, which out starts as.
    if (std::fabs(det) < 1e-20f) return out;
    for (int i = 0; i < 16; ++i) out.m[i] = inv[i] / det;
    return out;
}

Vec3 Mat4::TransformPoint(Vec3 p) const {
    const float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    const float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    const float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // Affine matrices leave w at 1, while a projection needs the divide. A point with w near 0
    // comes back undivided.
    return std::fabs(w) > 1e-12f ? Vec3{x / w, y / w, z / w} : Vec3{x, y, z};
}

// Leaves out the translation column and w. Scale still applies, so a unit vector may not stay one.
Vec3 Mat4::TransformDirection(Vec3 d) const {
    return {m[0] * d.x + m[4] * d.y + m[8] * d.z, m[1] * d.x + m[5] * d.y + m[9] * d.z,
            m[2] * d.x + m[6] * d.y + m[10] * d.z};
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a(r, k) * b(k, c);
            out(r, c) = s;
        }
    return out;
}

}  // namespace cs
