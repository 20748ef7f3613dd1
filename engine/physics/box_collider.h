#pragma once
// BoxCollider: an oriented box of size() (in the object's local units) around `center`.
#include "engine/physics/collider.h"

namespace hl {

class BoxCollider : public ColliderOf<BoxCollider> {
 public:
  const Vector3& size() const { return size_; }
  void SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
  }

 protected:
  ShapeKey CurrentShapeKey() const override;
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
  bool ResizeShape(btCollisionShape& shape, const Vector3& scale) const override;

 private:
  Vector3 size_{1, 1, 1};
};

}  // namespace hl
