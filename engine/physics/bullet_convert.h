#pragma once
// Conversions between our glm types and Bullet's (engine/physics internal).
#include <btBulletCollisionCommon.h>

#include "engine/base/math.h"

namespace hl {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }

}  // namespace hl
