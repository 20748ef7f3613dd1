#include "engine/physics/collider.h"

#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider_body.h"
#include "engine/physics/physics_world.h"

namespace hl {

Collider::Collider() = default;

Collider::Collider(const Collider& o) : Component(o), isTrigger(o.isTrigger), center(o.center) {}

Collider::~Collider() {
  // Destroyed without being disabled first (a torn-down tree): leave the world all the same.
  if (body_) PhysicsWorld::Unregister(*this);
}

void Collider::OnEnable() { PhysicsWorld::Register(*this); }

void Collider::OnDisable() { PhysicsWorld::Unregister(*this); }

bool Collider::GetWorldBounds(Vector3& min, Vector3& max) const {
  if (!body_ || !body_->shape) return false;
  btVector3 lo, hi;
  body_->shape->getAabb(body_->object.getWorldTransform(), lo, hi);
  min = FromBt(lo);
  max = FromBt(hi);
  return true;
}

}  // namespace hl
