#pragma once
// The Bullet side of an enabled collider (engine/physics internal): its collision object, its
// shape and what they were last synced from.
#include <cstdint>
#include <limits>
#include <memory>

#include <btBulletCollisionCommon.h>

#include "engine/physics/collider.h"
#include "engine/scene/transform.h"

namespace hl {

struct ColliderBody final : TransformWatcher {
  explicit ColliderBody(Collider& c) : collider(c) {}
  ~ColliderBody();
  // Puts the collider on the world's list to sync (once until it is synced).
  void TransformChanged() override;

  Collider& collider;
  bool queued = false;  // on the world's list to sync
  bool checkedEverySync = false;
  btCollisionObject object;
  std::unique_ptr<btCollisionShape> shape;
  bool inWorld = false;
  // Fresh on every enable, so a collider that leaves and comes back starts new contacts.
  uint64_t contactId = 0;
  size_t slot = 0;  // index in the world's list of colliders

  // What the Bullet objects were last synced from.
  uint64_t syncedChange = std::numeric_limits<uint64_t>::max();
  bool hasShapeKey = false;
  Collider::ShapeKey shapeKey;
  Vector3 syncedCenter{0, 0, 0};
  Vector3 syncedScale{0, 0, 0};
};

}  // namespace hl
