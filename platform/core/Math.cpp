/*
 * Implements the interpolation, angle, vector and rotation helpers as pure functions with no
 * shared state. Degrees are the unit at the interface, and the two constants convert where
 * trigonometry needs radians. Degenerate input such as a zero axis or equal endpoints is caught
 * before a division, mostly against kEpsilon, and yields a defined result instead of NaN.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform {

Color Lerp(const Color& a, const Color& b, float t) {
    t = math::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace math {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
}  // namespace

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
// Also works for a descending range: from 10 to 0, v = 2.5 gives -7.5 / -10 = 0.75. Equal ends
// give 0 rather than dividing by zero.
float InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// fmod keeps the sign of its input, so either correction may be needed: from 350 to 10, -340
// becomes 20; from 10 to 350, 340 becomes -20. Exactly -180 turns into 180.
float DeltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

float WrapAngle(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    if (w < 0) w += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which lies outside the range.
    if (w >= 360.0f) w = 0.0f;
    return w;
}

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * Clamp01(t);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float len = glm::length(d);
    // The kEpsilon test keeps the division below away from a zero length, even when maxDelta is
    // negative.
    if (len <= maxDelta || len < kEpsilon) return target;
    return current + d / len * maxDelta;
}

Vec3 Normalized(const Vec3& v) {
    float len = glm::length(v);
    return len > kEpsilon ? v / len : Vec3(0);
}

float Magnitude(const Vec3& v) {
    return glm::length(v);
}
float Distance(const Vec3& a, const Vec3& b) {
    return glm::length(a - b);
}

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
    float len = glm::length(v);
    return len > maxLength && len > 0 ? v * (maxLength / len) : v;
}

Vec2 ClampMagnitude(const Vec2& v, float maxLength) {
    float len = glm::length(v);
    return len > maxLength && len > 0 ? v * (maxLength / len) : v;
}

float Angle(const Vec3& a, const Vec3& b) {
    float la = glm::length(a), lb = glm::length(b);
    if (la < kEpsilon || lb < kEpsilon) return 0;
    // Rounding can push the cosine slightly past 1, where acos would return NaN.
    float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return std::acos(c) * kRadToDeg;
}

// The sign comes from which side of axis the cross product points to: from forward to right about
// up is +90. Opposite directions have a zero cross product and give +180.
float SignedAngle(const Vec3& a, const Vec3& b, const Vec3& axis) {
    float angle = Angle(a, b);
    return glm::dot(axis, glm::cross(a, b)) < 0 ? -angle : angle;
}

// Dividing by the squared length lets normal have any usable length: (1, 2, 3) with normal (0, 2,
// 0) loses 4 / 4 times the normal and gives (1, 0, 3).
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal) {
    float n2 = glm::dot(normal, normal);
    if (n2 < kEpsilon) return v;
    return v - normal * (glm::dot(v, normal) / n2);
}

Quat Identity() {
    return Quat(1, 0, 0, 0);
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    Vec3 n = Normalized(axis);
    if (n == Vec3(0)) return Identity();
    return glm::angleAxis(degrees * kDegToRad, n);
}

Quat Euler(const Vec3& d) {
    // The rightmost factor acts first, so this order must match the matrix entries ToEuler reads.
    return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

Vec3 ToEuler(const Quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) { return m[col][row]; };  // glm is column-major
    float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Near x = 90 or -90 degrees, y and z turn about the same line and cannot be separated. The
    // other branch puts the whole turn into y: Euler(90, 30, 10) reads back as about (90, 20, 0).
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0;
    }
    return {WrapAngle(x * kRadToDeg), WrapAngle(y * kRadToDeg), WrapAngle(z * kRadToDeg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 z = Normalized(forward);
    if (z == Vec3(0)) return Identity();
    // up need not be perpendicular to forward; y is rebuilt below from the other two axes. A zero
    // or parallel up gives a zero cross product and takes the fallback.
    Vec3 x = Normalized(glm::cross(up, z));
    if (x == Vec3(0)) {
        // Forward parallel to up: pick any perpendicular right.
        x = Normalized(glm::cross(std::fabs(z.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), z));
    }
    Vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

float Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped. It is the cosine
    // of half the angle, hence the doubling.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return d >= 1.0f ? 0.0f : 2.0f * std::acos(std::min(d, 1.0f)) * kRadToDeg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle <= maxDegrees || angle < kEpsilon) return to;
    // glm::slerp takes the shorter arc, which is the one Angle measures: 90 degrees apart with a
    // limit of 30 gives t = 1/3.
    return glm::slerp(from, to, maxDegrees / angle);
}

Quat Inverse(const Quat& q) {
    return glm::inverse(q);
}

std::string ToString(const Vec3& v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}

std::string ToString(const Vec2& v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", v.x, v.y);
    return buf;
}

}  // namespace math
}  // namespace platform
