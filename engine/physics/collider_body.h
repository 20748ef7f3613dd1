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

  // What a sync reads for every moved collider comes first, in two cache lines; Bullet's object
  // (a few hundred bytes) after it.
  Collider& collider;
  bool queued = false;  // on the world's list to sync
  bool waiting = false;  // moved, but not placed in Bullet yet (on the world's waiting list)
  bool fieldsChanged = true;  // a setter changed what the shape is built from
  bool checkedEverySync = false;
  bool inWorld = false;
  bool hasShapeKey = false;

  // What the Bullet objects were last synced from.
  uint64_t syncedChange = std::numeric_limits<uint64_t>::max();
  uint64_t syncedScaleChange = std::numeric_limits<uint64_t>::max();
  Vector3 syncedCenter{0, 0, 0};
  Vector3 syncedScale{0, 0, 0};
  std::unique_ptr<btCollisionShape> shape;

  // The shape's world bounds (with the touch slop) as of the last sync, and the larger box the
  // broadphase holds it in: a shape that moves or turns within its room costs no broadphase
  // update.
  btVector3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};
  btVector3 roomMin{0, 0, 0}, roomMax{0, 0, 0};
  // The room is `room` either way of `roomCentre` on every axis; the shape, however it turns,
  // stays within `radius` of its origin.
  btVector3 roomCentre{0, 0, 0};
  btScalar room = 0, radius = 0;
  // A room that had to be remade soon after the last one is made larger (a part swinging far).
  btScalar roomShare = 0;
  uint64_t roomMadeAt = 0;  // the world's step

  // Fresh on every enable, so a collider that leaves and comes back starts new contacts.
  uint64_t contactId = 0;
  size_t slot = 0;  // index in the world's list of colliders
  Collider::ShapeKey shapeKey;
  btCollisionObject object;

  bool RoomHolds() const;
  // Whether a move that puts the shape's origin at `origin`, its size grown by at most `growth`
  // times, may wait to be placed in Bullet: the room still holds the shape however it turned,
  // so the broadphase still pairs it right. (A pair then places it before its shapes are
  // tested: PlaceWaitingInPairs.)
  bool CanWait(const Vector3& origin, float growth) const;
  // A fresh room around the shape where it is now.
  void MakeRoom(btCollisionWorld& world);
};

}  // namespace hl
