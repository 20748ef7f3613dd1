#pragma once
// BoxCollider: an oriented box of `size` (in the object's local units) around `center`.
#include "engine/physics/collider.h"

namespace hl {

class BoxCollider : public ColliderOf<BoxCollider> {
 public:
  Vector3 size{1, 1, 1};

 protected:
  ShapeKey CurrentShapeKey() const override;
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
};

}  // namespace hl
