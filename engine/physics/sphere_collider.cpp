/*
 * Builds and resizes the Bullet sphere behind a collider, whose shape key is its radius alone.
 */
#include "engine/physics/sphere_collider.h"

#include "engine/physics/bullet_convert.h"
#include "engine/physics/shape_limits.h"

namespace hl {

Collider::ShapeKey SphereCollider::CurrentShapeKey() const { return KeyOf(radius_); }

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale) const {
  return std::make_unique<btSphereShape>(std::max(std::abs(radius_) * MaxComponent(scale), kMinExtent));
}

// Overwrites the sphere in place, so the pointer Bullet holds stays good and Place skips the
// rebuild.
bool SphereCollider::ResizeShape(btCollisionShape& shape, const Vector3& scale) const {
  static_cast<btSphereShape&>(shape) = btSphereShape(std::max(std::abs(radius_) * MaxComponent(scale), kMinExtent));
  return true;
}

}  // namespace hl
