/*
 * Builds rotations from angles or directions and reads the angles back out of them.
 */
#include "engine/base/math.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace hl::Math {

Quaternion Euler(float x, float y, float z) {
  return AngleAxis(y, Vec3::up) * AngleAxis(x, Vec3::right) * AngleAxis(z, Vec3::forward);
}

float Repeat360(float degrees) {
  // fmod keeps the sign, so -90 needs 360 added to become 270. A tiny negative can round to
  // exactly 360 there, hence the second check.
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

float DeltaAngle(float a, float b) {
  // From 10 to 350 the wrapped 340 exceeds 180 and becomes -20.
  float d = Repeat360(b - a);
  return d > 180.0f ? d - 360.0f : d;
}

Vector3 EulerAngles(const Quaternion& qIn) {
  Quaternion q = glm::normalize(qIn);
  // Rotation matrix of Ry * Rx * Rz; read the angles back from its entries.
  glm::mat3 m = glm::mat3_cast(q);
  // m[col][row]; element (row 1, col 2) = -sin(x)
  float sx = -m[2][1];
  // Rounding can push the entry slightly past 1, where asin gives NaN.
  sx = glm::clamp(sx, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Near x = 90 or -90, cos(x) nears zero, and so do the entries both atan2 calls read.
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put everything into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Repeat360(x * Rad2Deg), Repeat360(y * Rad2Deg), Repeat360(z * Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forwardIn, const Vector3& upIn) {
  Vector3 f = Normalize(forwardIn);
  if (f == Vector3{0, 0, 0}) return Identity();
  Vector3 r = glm::cross(upIn, f);
  // When up is parallel to forward their cross product vanishes, so another axis stands in.
  if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.99f ? Vec3::up : Vec3::right, f);
  r = Normalize(r);
  Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, t); }

}  // namespace hl::Math
