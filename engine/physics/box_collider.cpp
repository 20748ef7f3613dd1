#include "engine/physics/box_collider.h"

#include "engine/physics/bullet_convert.h"
#include "engine/physics/shape_limits.h"

namespace hl {

Collider::ShapeKey BoxCollider::CurrentShapeKey() const { return KeyOf(size_.x, size_.y, size_.z); }

namespace {
btVector3 HalfExtents(const Vector3& size, const Vector3& scale) {
  return ToBt(glm::max(glm::abs(size) * scale * 0.5f, Vector3(kMinExtent)));
}
}  // namespace

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale) const {
  return std::make_unique<btBoxShape>(HalfExtents(size_, scale));
}

bool BoxCollider::ResizeShape(btCollisionShape& shape, const Vector3& scale) const {
  // The same box as a new one (its margin too), in the same place in memory.
  static_cast<btBoxShape&>(shape) = btBoxShape(HalfExtents(size_, scale));
  return true;
}

}  // namespace hl
