/*
 * Links a collider's fields to its physics body: enabling and disabling go through PhysicsWorld,
 * while setters store new values at any time but notify the world only when body_ is set.
 */
#include "engine/physics/collider.h"

#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider_body.h"
#include "engine/physics/physics_state.h"
#include "engine/physics/physics_world.h"

namespace hl {

Collider::Collider() = default;

// body_ is left null, so a copy joins the world only through its own OnEnable.
Collider::Collider(const Collider& o)
    : Component(o), isTrigger(o.isTrigger), center_(o.center_), layer_(o.layer_), touchMask_(o.touchMask_) {}

Collider::~Collider() {
  // Destroyed without being disabled first (a torn-down tree): leave the world all the same.
  if (body_) PhysicsWorld::Unregister(*this);
}

void Collider::OnEnable() { PhysicsWorld::Register(*this); }

void Collider::OnDisable() { PhysicsWorld::Unregister(*this); }

void Collider::SetCenter(const Vector3& c) {
  center_ = c;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  // Without a body nothing is queued; one made later starts with fieldsChanged true, so the edit
  // still counts.
  if (!body_) return;
  body_->fieldsChanged = true;
  body_->TransformChanged();
}

void Collider::SetLayer(uint32_t layer, uint32_t touchMask) {
  if (layer == layer_ && touchMask == touchMask_) return;
  layer_ = layer;
  touchMask_ = touchMask;
  if (body_) PhysicsWorld::Refilter(*this);
}

bool Collider::GetWorldBounds(Vector3& min, Vector3& max) const {
  // On false, min and max keep the caller's values.
  if (!body_ || !body_->shape) return false;
  PhysicsWorldAccess::PlaceNow(const_cast<Collider&>(*this));  // one that waited, where it is now
  btVector3 lo, hi;
  body_->shape->getAabb(body_->object.getWorldTransform(), lo, hi);
  min = FromBt(lo);
  max = FromBt(hi);
  return true;
}

}  // namespace hl
