#include "engine/physics/box_collider.h"

#include "engine/physics/bullet_convert.h"
#include "engine/physics/shape_limits.h"

namespace hl {

Collider::ShapeKey BoxCollider::CurrentShapeKey() const { return KeyOf(size_.x, size_.y, size_.z); }

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale) const {
  Vector3 half = glm::max(glm::abs(size_) * scale * 0.5f, Vector3(kMinExtent));
  return std::make_unique<btBoxShape>(ToBt(half));
}

}  // namespace hl
