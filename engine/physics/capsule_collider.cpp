/*
 * Builds a Bullet capsule from radius, height and axis under a given scale, after forcing sizes
 * into a range that makes a valid capsule.
 */
#include "engine/physics/capsule_collider.h"

#include "engine/physics/bullet_convert.h"
#include "engine/physics/shape_limits.h"

namespace hl {

Collider::ShapeKey CapsuleCollider::CurrentShapeKey() const {
  return KeyOf(radius_, height_, static_cast<float>(direction_));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale) const {
  const int axis = (direction_ >= 0 && direction_ <= 2) ? direction_ : 1;
  const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  const float r = std::max(std::abs(radius_) * across, kMinExtent);
  // At least the diameter, so `between` is never negative. Radius 0.5, height 2, axis 1 and scale
  // (1, 3, 2) give r = 1, h = 6, between = 4.
  const float h = std::max(std::abs(height_) * scale[axis], 2 * r);
  const float between = h - 2 * r;  // Bullet measures the straight part only
  switch (axis) {
    case 0: return std::make_unique<btCapsuleShapeX>(r, between);
    case 2: return std::make_unique<btCapsuleShapeZ>(r, between);
    default: return std::make_unique<btCapsuleShape>(r, between);
  }
}

}  // namespace hl
