#pragma once
// CapsuleCollider: a capsule of height() end to end (never less than its diameter) along the
// local axis direction() (0 = x, 1 = y, 2 = z), around `center`. Scale: the height follows the
// axis's scale component, the radius the larger of the other two.
#include "engine/physics/collider.h"

namespace hl {

class CapsuleCollider : public ColliderOf<CapsuleCollider> {
 public:
  float radius() const { return radius_; }
  float height() const { return height_; }
  int direction() const { return direction_; }  // anything else than 0, 1 or 2 reads as 1 (y)
  void SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
  }
  void SetHeight(float h) {
    height_ = h;
    ShapeChanged();
  }
  void SetDirection(int axis) {
    direction_ = axis;
    ShapeChanged();
  }

 protected:
  ShapeKey CurrentShapeKey() const override;
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace hl
