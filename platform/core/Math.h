// Vector, rotation and colour arithmetic in the world's conventions: x right, y up, z forward,
// angles in degrees, Euler angles applied z first, then x, then y (y outermost).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// RGBA, each in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

Color Lerp(const Color& a, const Color& b, float t);

namespace math {

inline constexpr float kEpsilon = 1e-5f;

inline Vec3 Right() {
    return {1, 0, 0};
}
inline Vec3 Up() {
    return {0, 1, 0};
}
inline Vec3 Forward() {
    return {0, 0, 1};
}

float Clamp01(float v);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
// Shortest signed difference from a to b, in (-180, 180].
float DeltaAngle(float a, float b);
// An angle wrapped into [0, 360).
float WrapAngle(float degrees);

Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
// Zero below a tiny length instead of NaN.
Vec3 Normalized(const Vec3& v);
float Magnitude(const Vec3& v);
float Distance(const Vec3& a, const Vec3& b);
// The vector shortened to maxLength when it is longer; shorter ones are kept as they are.
Vec3 ClampMagnitude(const Vec3& v, float maxLength);
Vec2 ClampMagnitude(const Vec2& v, float maxLength);
// Unsigned angle between two directions, degrees in [0, 180]; 0 when either is zero.
float Angle(const Vec3& a, const Vec3& b);
// Signed angle from a to b about axis, degrees.
float SignedAngle(const Vec3& a, const Vec3& b, const Vec3& axis);
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal);

Quat Identity();
Quat AngleAxis(float degrees, const Vec3& axis);
// Euler degrees (applied z, then x, then y) to a rotation and back; read-back angles lie in [0, 360).
Quat Euler(const Vec3& degrees);
Vec3 ToEuler(const Quat& q);
// Rotation whose forward is the given direction; identity for a zero direction.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
Quat Slerp(const Quat& a, const Quat& b, float t);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float Angle(const Quat& a, const Quat& b);
Quat Inverse(const Quat& q);

std::string ToString(const Vec3& v);  // "(1.00, 2.00, 3.00)"
std::string ToString(const Vec2& v);

}  // namespace math
}  // namespace platform
