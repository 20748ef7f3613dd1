#include "engine/physics/physics_world.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "engine/base/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_state.h"
#include "engine/physics/shape_limits.h"
#include "engine/scene/game_object.h"

namespace hl {

PhysicsState& PhysicsWorldState() {
  // Never destroyed: colliders of scenes that are never torn down may still leave it at exit.
  static auto* state = new PhysicsState;
  return *state;
}

bool LayerPairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
    return false;
  const Collider* ca = PhysicsWorldAccess::Of(static_cast<const btCollisionObject*>(a->m_clientObject));
  const Collider* cb = PhysicsWorldAccess::Of(static_cast<const btCollisionObject*>(b->m_clientObject));
  return !ca || !cb || &ca->gameObject() != &cb->gameObject();
}

ColliderBody::~ColliderBody() {
  auto drop = [this](std::vector<Collider*>& list) { list.erase(std::find(list.begin(), list.end(), &collider)); };
  if (queued) drop(PhysicsWorldState().toSync);
  if (waiting) drop(PhysicsWorldState().waiting);
  collider.transform().RemoveWatcher(*this);
}

void ColliderBody::TransformChanged() {
  if (queued) return;
  queued = true;
  PhysicsWorldState().toSync.push_back(&collider);
}

bool PhysicsWorldAccess::Doomed(const GameObject& o) {
  for (const GameObject* g = &o; g; g = g->parent())
    if (g->IsDestroyQueued()) return true;
  return false;
}

bool PhysicsWorldAccess::Usable(const Collider* c, uint64_t contactId) {
  return c && c->body_ && c->body_->contactId == contactId && c->isActiveAndEnabled() && !Doomed(c->gameObject());
}

void PhysicsWorldAccess::Place(Collider& c, ColliderBody& body, btCollisionWorld& world) {
  Transform& t = c.transform();
  const uint64_t change = t.changeCount();
  body.queued = false;
  body.waiting = false;
  // The fields are looked at only when a setter said they changed (or they can change unseen).
  const bool lookAtFields = body.fieldsChanged || body.checkedEverySync || !body.hasShapeKey;
  body.fieldsChanged = false;
  Collider::ShapeKey key;
  if (lookAtFields) key = c.CurrentShapeKey();
  const bool keyChanged = lookAtFields && (!body.hasShapeKey || !(key == body.shapeKey));
  if (!keyChanged && change == body.syncedChange && c.center() == body.syncedCenter) return;

  // Most moves only place or turn: the scale is looked up (a walk up the tree) only when it may
  // have changed.
  const uint64_t scaleChange = t.scaleChangeCount();
  const Vector3 scale =
      keyChanged || scaleChange != body.syncedScaleChange ? ShapeScale(t.lossyScale()) : body.syncedScale;
  body.syncedScaleChange = scaleChange;
  // The old shape stays alive until Bullet has let go of it. A new scale alone resizes the
  // shape where the collider can.
  std::unique_ptr<btCollisionShape> old;
  const bool rescaled = !keyChanged && scale != body.syncedScale;
  const bool rebuild = keyChanged || (rescaled && !(body.shape && c.ResizeShape(*body.shape, scale)));
  if (rebuild) {
    old = std::move(body.shape);
    body.shape = c.BuildShape(scale);
  }
  body.hasShapeKey = true;
  if (lookAtFields) body.shapeKey = std::move(key);
  body.syncedScale = scale;
  body.syncedChange = change;
  body.syncedCenter = c.center();

  if (!body.shape) {
    if (body.inWorld) world.removeCollisionObject(&body.object);
    body.inWorld = false;
    body.object.setCollisionShape(nullptr);
    return;
  }
  body.object.setWorldTransform(btTransform(ToBt(t.rotation()), ToBt(t.TransformPoint(c.center()))));
  if (rebuild) {
    body.object.setCollisionShape(body.shape.get());
    // Pairs keep collision algorithms made for the old shape.
    if (body.inWorld) world.getPairCache()->cleanProxyFromPairs(body.object.getBroadphaseHandle(), world.getDispatcher());
  }
  body.shape->getAabb(body.object.getWorldTransform(), body.boundsMin, body.boundsMax);
  body.boundsMin -= btVector3(kTouchSlop, kTouchSlop, kTouchSlop);
  body.boundsMax += btVector3(kTouchSlop, kTouchSlop, kTouchSlop);
  if (!body.inWorld) {
    Add(c, body, world);
  } else if (rebuild || !body.RoomHolds()) {
    body.MakeRoom(world);
  }
}

bool ColliderBody::RoomHolds() const {
  return roomMin.x() <= boundsMin.x() && roomMin.y() <= boundsMin.y() && roomMin.z() <= boundsMin.z() &&
         roomMax.x() >= boundsMax.x() && roomMax.y() >= boundsMax.y() && roomMax.z() >= boundsMax.z();
}

bool ColliderBody::CanWait(const Vector3& origin, float growth) const {
  if (!inWorld || !shape) return false;
  const btScalar slack = room - radius * std::max(growth, 1.0f);
  return std::abs(origin.x - roomCentre.x()) <= slack && std::abs(origin.y - roomCentre.y()) <= slack &&
         std::abs(origin.z - roomCentre.z()) <= slack;
}

void ColliderBody::MakeRoom(btCollisionWorld& world) {
  // Room to turn every way about the shape's origin, and to move a share of its size.
  const btVector3 origin = object.getWorldTransform().getOrigin();
  const btVector3 reach = (boundsMin - origin).absolute();
  const btVector3 far = (boundsMax - origin).absolute();
  const btScalar radius =
      btVector3(std::max(reach.x(), far.x()), std::max(reach.y(), far.y()), std::max(reach.z(), far.z())).length();
  const uint64_t step = PhysicsWorldState().steps;
  const bool soon = roomShare > 0 && step - roomMadeAt < kQuickRemakeSteps;
  roomShare = soon ? std::min(roomShare * 2, kMostRoomShare) : kRoomShare;
  roomMadeAt = step;
  room = radius * (1 + roomShare);
  this->radius = radius;
  roomMin = origin - btVector3(room, room, room);
  roomMax = origin + btVector3(room, room, room);
  roomCentre = origin;
  world.getBroadphase()->setAabb(object.getBroadphaseHandle(), roomMin, roomMax, world.getDispatcher());
  PhysicsWorldState().bullet->roomsChanged = true;
}

void PhysicsWorldAccess::Add(Collider& c, ColliderBody& body, btCollisionWorld& world) {
  // Bullet keeps layers in ints; the bits are the same.
  world.addCollisionObject(&body.object, static_cast<int>(c.layer()), static_cast<int>(c.touchMask()));
  body.inWorld = true;
  body.MakeRoom(world);
}

void PhysicsWorldAccess::SyncAll() {
  PhysicsState& s = PhysicsWorldState();
  for (Collider* c : s.checkedEverySync) c->body_->TransformChanged();
  btCollisionWorld& world = s.bullet->world;
  // Placing reads transforms and never moves one, so the list only shrinks here.
  for (Collider* c : s.toSync) Place(*c, *c->body_, world);
  for (Collider* c : s.waiting) Place(*c, *c->body_, world);
  s.last.synced += s.toSync.size() + s.waiting.size();
  s.toSync.clear();
  s.waiting.clear();
}

void PhysicsWorldAccess::SyncMoved() {
  PhysicsState& s = PhysicsWorldState();
  for (Collider* c : s.checkedEverySync) c->body_->TransformChanged();
  btCollisionWorld& world = s.bullet->world;
  for (Collider* c : s.toSync) {
    ColliderBody& body = *c->body_;
    // Only a move or a new scale can wait: what else the shape is built from is looked at now.
    const Transform& t = c->transform();
    const bool mayWait = !body.fieldsChanged && !body.checkedEverySync && body.hasShapeKey && c->center() == body.syncedCenter;
    float growth = 1;
    if (mayWait && t.scaleChangeCount() != body.syncedScaleChange) {
      const Vector3 ratio = ShapeScale(t.lossyScale()) / body.syncedScale;
      growth = std::max({ratio.x, ratio.y, ratio.z});
    }
    if (mayWait && body.CanWait(t.PointInWorld(c->center()), growth)) {
      body.queued = false;
      if (!body.waiting) s.waiting.push_back(c);
      body.waiting = true;
      continue;
    }
    if (body.waiting) s.waiting.erase(std::find(s.waiting.begin(), s.waiting.end(), c));
    Place(*c, body, world);
    ++s.last.synced;
  }
  s.toSync.clear();
  PlaceWaitingInPairs(world);
}

void PhysicsWorldAccess::PlaceWaitingInPairs(btCollisionWorld& world) {
  PhysicsState& s = PhysicsWorldState();
  // A placed one may get a new room and with it new pairs: again until no pair holds one that
  // waits.
  std::vector<Collider*> reached;
  while (!s.waiting.empty()) {
    reached.clear();
    btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i)
      for (btBroadphaseProxy* proxy : {pairs[i].m_pProxy0, pairs[i].m_pProxy1}) {
        Collider* c = Of(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (c && c->body_ && c->body_->waiting && std::find(reached.begin(), reached.end(), c) == reached.end())
          reached.push_back(c);
      }
    if (reached.empty()) return;
    for (Collider* c : reached) {
      s.waiting.erase(std::find(s.waiting.begin(), s.waiting.end(), c));
      Place(*c, *c->body_, world);
      ++s.last.synced;
    }
  }
}

void PhysicsWorldAccess::PlaceNow(Collider& c) {
  PhysicsState& s = PhysicsWorldState();
  if (!c.body_ || !c.body_->waiting) return;
  s.waiting.erase(std::find(s.waiting.begin(), s.waiting.end(), &c));
  Place(c, *c.body_, s.bullet->world);
}

void PhysicsWorld::Register(Collider& c) {
  PhysicsState& s = PhysicsWorldState();
  if (c.body_) return;
  c.body_ = std::make_unique<ColliderBody>(c);
  ColliderBody& body = *c.body_;
  body.object.setUserPointer(&c);
  body.object.setActivationState(DISABLE_DEACTIVATION);
  body.contactId = s.nextContactId++;
  body.slot = s.colliders.size();
  s.colliders.push_back(&c);
  body.checkedEverySync = c.ChecksEverySync();
  if (body.checkedEverySync) s.checkedEverySync.push_back(&c);
  c.transform().AddWatcher(body);
  body.TransformChanged();
}

void PhysicsWorld::Unregister(Collider& c) {
  PhysicsState& s = PhysicsWorldState();
  if (!c.body_) return;
  ColliderBody& body = *c.body_;
  if (body.inWorld) s.bullet->world.removeCollisionObject(&body.object);
  Collider* last = s.colliders.back();
  s.colliders[body.slot] = last;
  last->body_->slot = body.slot;
  s.colliders.pop_back();
  // (No virtual call: this may run from the collider's destructor.)
  if (body.checkedEverySync) s.checkedEverySync.erase(std::find(s.checkedEverySync.begin(), s.checkedEverySync.end(), &c));
  c.body_.reset();
}

void PhysicsWorld::Refilter(Collider& c) {
  ColliderBody& body = *c.body_;
  if (!body.inWorld) return;
  PhysicsWorldAccess::PlaceNow(c);  // its new room goes where it is
  // Out and back in: the broadphase forgets the pairs it had and finds the ones allowed now.
  btCollisionWorld& world = PhysicsWorldState().bullet->world;
  world.removeCollisionObject(&body.object);
  PhysicsWorldAccess::Add(c, body, world);
}

namespace {

// How often the broadphase tidies its pairs and trees, at most (half a second at 60 steps).
constexpr int kStepsBetweenTidies = 30;

struct Begin {
  ContactPair ids;
  Ref<Collider> a, b;  // a has the lower contact id
  bool trigger;
};

// The broadphase pairs colliders by the room they were given; only those whose shapes' own
// bounds meet go on to the exact test.
void TestIfBoundsMeet(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const ColliderBody* a = PhysicsWorldAccess::Body(*PhysicsWorldAccess::Of(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject)));
  const ColliderBody* b = PhysicsWorldAccess::Body(*PhysicsWorldAccess::Of(static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject)));
  if (!TestAabbAgainstAabb2(a->boundsMin, a->boundsMax, b->boundsMin, b->boundsMax)) return;
  ++PhysicsWorldState().last.pairsTested;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// The pairs touching now, sorted by their ids.
std::vector<Begin> FindTouching(BulletWorld& bullet) {
  btCollisionWorld& world = bullet.world;
  btCollisionDispatcher& dispatcher = bullet.dispatcher;
  // Moved colliders had their bounds refreshed while syncing, so the world's own pass over
  // every object's bounds is skipped. The broadphase finds new pairs the moment a room changes
  // (it tests the moved room against its trees there and then); its own pass only drops pairs
  // whose rooms parted and rebalances its trees. A parted pair left in meanwhile costs one
  // bounds test below, so that pass runs only now and then after changes, not after each one
  // (the car gets a new room every few steps).
  ++bullet.stepsSinceTidy;
  if (bullet.roomsChanged && bullet.stepsSinceTidy >= kStepsBetweenTidies) {
    world.computeOverlappingPairs();
    bullet.roomsChanged = false;
    bullet.stepsSinceTidy = 0;
  }
  dispatcher.setNearCallback(TestIfBoundsMeet);
  dispatcher.dispatchAllCollisionPairs(world.getPairCache(), world.getDispatchInfo(), &dispatcher);

  std::vector<Begin> found;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    bool touch = false;
    for (int j = 0; j < m->getNumContacts() && !touch; ++j) touch = m->getContactPoint(j).getDistance() <= kTouchSlop;
    // Each step judges the shapes as they are now; no points are carried over.
    m->clearManifold();
    if (!touch) continue;
    Collider* a = PhysicsWorldAccess::Of(m->getBody0());
    Collider* b = PhysicsWorldAccess::Of(m->getBody1());
    if (PhysicsWorldAccess::Doomed(a->gameObject()) || PhysicsWorldAccess::Doomed(b->gameObject())) continue;
    uint64_t ia = PhysicsWorldAccess::Body(*a)->contactId, ib = PhysicsWorldAccess::Body(*b)->contactId;
    if (ia > ib) {
      std::swap(a, b);
      std::swap(ia, ib);
    }
    found.push_back({{ia, ib}, a, b, a->isTrigger || b->isTrigger});
  }
  std::sort(found.begin(), found.end(), [](const Begin& x, const Begin& y) { return x.ids < y.ids; });
  auto same = [](const Begin& x, const Begin& y) { return x.ids == y.ids; };
  found.erase(std::unique(found.begin(), found.end(), same), found.end());
  return found;
}

// Tells both sides of a new contact, while both colliders are still there to touch.
void Deliver(const Begin& e, std::vector<Ref<Component>>& listeners) {
  auto live = [&] {
    return PhysicsWorldAccess::Usable(e.a.get(), e.ids.first) && PhysicsWorldAccess::Usable(e.b.get(), e.ids.second);
  };
  for (int side = 0; side < 2; ++side) {
    if (!live()) return;
    Collider& self = side == 0 ? *e.a : *e.b;
    Collider& other = side == 0 ? *e.b : *e.a;
    // Hooks may add components; the ones there now are the ones told.
    listeners.clear();
    for (auto& comp : self.gameObject().components()) listeners.emplace_back(comp.get());
    for (auto& ref : listeners) {
      if (!live()) return;
      Component* comp = ref.get();
      if (!comp) continue;
      if (e.trigger)
        ComponentDispatch::TriggerEnter(*comp, other);
      else
        ComponentDispatch::CollisionEnter(*comp, other);
    }
  }
}

}  // namespace

void PhysicsWorld::Step() {
  PhysicsState& s = PhysicsWorldState();
  if (s.stepping) {
    Log::Error("PhysicsWorld::Step called from a contact hook; ignored");
    return;
  }
  s.stepping = true;
  ++s.steps;
  std::chrono::steady_clock::time_point start;
  if (s.timeSteps) start = std::chrono::steady_clock::now();
  s.last = {};
  PhysicsWorldAccess::SyncMoved();
  std::vector<Begin> found = FindTouching(*s.bullet);

  std::vector<ContactPair> now;
  now.reserve(found.size());
  std::vector<Begin> begins;
  for (Begin& f : found) {
    now.push_back(f.ids);
    if (!std::binary_search(s.touching.begin(), s.touching.end(), f.ids)) begins.push_back(std::move(f));
  }
  s.touching = std::move(now);

  // Hooks run from here on; every delivery checks its colliders again.
  std::vector<Ref<Component>> listeners;
  for (const Begin& e : begins) Deliver(e, listeners);
  s.last.touching = s.touching.size();
  if (s.timeSteps) s.last.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  s.stepping = false;
}

void PhysicsWorld::Reset() {
  PhysicsState& s = PhysicsWorldState();
  if (s.stepping) {
    Log::Error("PhysicsWorld::Reset called from a contact hook; ignored");
    return;
  }
  for (Collider* c : s.colliders) {
    ColliderBody& body = *PhysicsWorldAccess::Body(*c);
    if (body.inWorld) s.bullet->world.removeCollisionObject(&body.object);
    body.inWorld = false;
    body.hasShapeKey = false;  // rebuilt and put back at the next sync
    body.syncedChange = std::numeric_limits<uint64_t>::max();
    body.syncedScaleChange = std::numeric_limits<uint64_t>::max();
    body.contactId = s.nextContactId++;
    body.waiting = false;
    body.TransformChanged();
  }
  s.waiting.clear();
  s.bullet = std::make_unique<BulletWorld>();
  s.touching.clear();
}

size_t PhysicsWorld::ColliderCount() { return PhysicsWorldState().colliders.size(); }
size_t PhysicsWorld::TouchingPairCount() { return PhysicsWorldState().touching.size(); }
const PhysicsStepReport& PhysicsWorld::LastStep() { return PhysicsWorldState().last; }
void PhysicsWorld::TimeSteps(bool on) { PhysicsWorldState().timeSteps = on; }

}  // namespace hl
