#pragma once
// SphereCollider: a sphere of radius() around center(). Under a non-uniform scale it stays a
// sphere, sized by the largest scale component.
#include "engine/physics/collider.h"

namespace hl {

class SphereCollider : public ColliderOf<SphereCollider> {
 public:
  float radius() const { return radius_; }
  void SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
  }

 protected:
  ShapeKey CurrentShapeKey() const override;
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
  bool ResizeShape(btCollisionShape& shape, const Vector3& scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace hl
