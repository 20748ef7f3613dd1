#pragma once
// Vectors, rotations and the game's axis conventions: x right, y up, z forward, angles in
// degrees. Euler angles apply z, then x, then y (roll, pitch, heading), as the content is authored.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hl {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace Vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 right{1, 0, 0};
}  // namespace Vec3

namespace Math {
inline constexpr float Deg2Rad = 0.017453292519943295f;
inline constexpr float Rad2Deg = 57.29577951308232f;

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline bool Approximately(float a, float b, float eps = 1e-5f) { return glm::abs(a - b) <= eps; }

// A normalised vector, or zero for a (near) zero vector.
inline Vector3 Normalize(const Vector3& v) {
  const float len = glm::length(v);
  return len > 1e-6f ? v / len : Vector3{0, 0, 0};
}

inline Quaternion Identity() { return Quaternion{1, 0, 0, 0}; }
inline Quaternion AngleAxis(float degrees, const Vector3& axis) {
  const Vector3 n = Normalize(axis);
  if (n == Vector3{0, 0, 0}) return Identity();
  return glm::angleAxis(degrees * Deg2Rad, n);
}
// Rotation from Euler angles in degrees (z, then x, then y).
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
// Euler angles in degrees, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
// Rotation whose forward (+z) is `forward` and whose up is as close as possible to `up`.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
// Wraps an angle in degrees into [0, 360).
float Repeat360(float degrees);
// Signed shortest difference b - a in (-180, 180].
float DeltaAngle(float a, float b);

inline Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  Matrix4 m = glm::mat4_cast(rotation);
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vector4(position, 1);
  return m;
}
}  // namespace Math

}  // namespace hl
