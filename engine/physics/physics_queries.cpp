// Sphere overlap and ray queries of PhysicsWorld.
#include <algorithm>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_state.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_limits.h"

namespace hl {
namespace {

bool Accepts(const QueryFilter& filter, const btCollisionObject* o) {
  const Collider* c = PhysicsWorldAccess::Of(o);
  if (!c || PhysicsWorldAccess::Doomed(c->gameObject())) return false;
  if (!filter.includeTriggers && c->isTrigger) return false;
  return !filter.accept || filter.accept(*c);
}

// Collects the colliders touching the probe. Bullet calls needsCollision for each candidate, then
// addSingleResult for each contact point of those let through.
struct SphereContacts : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe;
  const QueryFilter& filter;
  std::vector<Collider*> found;
  bool stopAtFirst;

  SphereContacts(const btCollisionObject* p, const QueryFilter& f, bool first) : probe(p), filter(f), stopAtFirst(first) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // Once one is found, refusing the remaining candidates spares their exact tests.
    if (stopAtFirst && !found.empty()) return false;
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != probe && Accepts(filter, o);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // A positive distance is a gap; one up to kTouchSlop still counts as touching.
    if (cp.getDistance() > kTouchSlop) return 0;
    // The probe may be on either side of the pair, so the other side is picked.
    const btCollisionObject* o = w0->getCollisionObject() == probe ? w1->getCollisionObject() : w0->getCollisionObject();
    Collider* c = PhysicsWorldAccess::Of(o);
    // One collider can give several contact points but is listed once.
    if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
};

std::vector<Collider*> SphereQuery(const Vector3& center, float radius, const QueryFilter& filter, bool stopAtFirst) {
  // Brings moved or changed colliders up to date first, so the query does not see old positions.
  PhysicsWorldAccess::SyncAll();
  btSphereShape shape(std::max(radius, kMinExtent));
  // The probe is never added to the world, so it and its shape can live on the stack for this one
  // call.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  SphereContacts contacts(&probe, filter, stopAtFirst);
  PhysicsWorldState().bullet->world.contactTest(&probe, contacts);
  // Ordered by contactId, so the result does not depend on the order in which Bullet visits the
  // pairs.
  std::sort(contacts.found.begin(), contacts.found.end(), [](Collider* a, Collider* b) {
    return PhysicsWorldAccess::Body(*a)->contactId < PhysicsWorldAccess::Body(*b)->contactId;
  });
  return std::move(contacts.found);
}

struct NearestHit : btCollisionWorld::RayResultCallback {
  const QueryFilter& filter;
  btVector3 normal{0, 0, 0};
  explicit NearestHit(const QueryFilter& f) : filter(f) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return Accepts(filter, static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Bullet only offers hits nearer than the nearest so far.
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    // A normal given in the object's space is turned by its basis alone, since a direction takes
    // no translation.
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // The returned fraction shortens the ray for the tests that follow.
    return r.m_hitFraction;
  }
};

}  // namespace

bool PhysicsWorld::CheckSphere(const Vector3& center, float radius, const QueryFilter& filter) {
  return !SphereQuery(center, radius, filter, true).empty();
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, const QueryFilter& filter) {
  return SphereQuery(center, radius, filter, false);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                           const QueryFilter& filter) {
  const Vector3 dir = Math::Normalize(direction);
  // The negated test also turns down a NaN distance. On each false return `hit` is left as it was.
  if (dir == Vec3::zero || !(maxDistance > 0)) return false;
  // The cap keeps the ray's end finite when maxDistance is infinite.
  const float reach = std::min(maxDistance, 1e6f);
  PhysicsWorldAccess::SyncAll();
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
  NearestHit nearest(filter);
  PhysicsWorldState().bullet->world.rayTest(from, to, nearest);
  if (!nearest.hasHit()) return false;
  hit.collider = PhysicsWorldAccess::Of(nearest.m_collisionObject);
  // The fraction is of the capped length: a reach of 50 and a fraction of 0.25 give 12.5.
  hit.distance = nearest.m_closestHitFraction * reach;
  hit.point = origin + dir * hit.distance;
  hit.normal = Math::Normalize(FromBt(nearest.normal));
  return true;
}

}  // namespace hl
