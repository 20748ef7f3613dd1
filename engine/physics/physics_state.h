#pragma once
// The world's state shared by stepping and queries (engine/physics internal).
#include <compare>
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/collider.h"
#include "engine/physics/collider_body.h"
#include "engine/physics/physics_world.h"

namespace hl {

// Shapes closer than this count as touching: Bullet's answer for faces that meet exactly
// wobbles around zero.
inline constexpr float kTouchSlop = 1e-3f;
// A shape's room in the broadphase reaches this share of its size beyond the sphere it turns in;
// a room remade within kQuickRemakeSteps of the last reaches twice as far, up to kMostRoomShare.
inline constexpr float kRoomShare = 2.0f;
inline constexpr float kMostRoomShare = 16.0f;
inline constexpr uint64_t kQuickRemakeSteps = 60;

// Lets a pair into the broadphase's list only when the colliders' layers meet and they belong
// to different objects; no other pair is ever tested.
struct LayerPairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// Bullet's default pools hold thousands of contacts (megabytes); a level has a few dozen
// colliders. A full pool falls back to the heap, so small ones only bound the memory kept.
inline btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 128;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 128;
  return info;
}

struct BulletWorld {
  BulletWorld() { broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter); }
  LayerPairFilter filter;
  btDefaultCollisionConfiguration configuration{SmallPools()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
  bool roomsChanged = true;  // a shape got a new room in the broadphase since the last step
  int stepsSinceTidy = 0;    // steps since the broadphase's own pass last ran
};

struct ContactPair {
  uint64_t first, second;  // contact ids, first < second
  auto operator<=>(const ContactPair&) const = default;
};

struct PhysicsState {
  bool timeSteps = false;
  std::unique_ptr<BulletWorld> bullet = std::make_unique<BulletWorld>();
  std::vector<Collider*> colliders;  // the enabled ones
  std::vector<Collider*> toSync;     // moved or changed since they were last synced
  // Moved within their rooms while no other room met theirs: placed once one does, or when a
  // query looks.
  std::vector<Collider*> waiting;
  std::vector<Collider*> checkedEverySync;
  std::vector<ContactPair> touching;  // sorted; as of the last step
  uint64_t nextContactId = 1;
  PhysicsStepReport last;
  bool stepping = false;
  uint64_t steps = 0;
};

PhysicsState& PhysicsWorldState();

// Everything that reaches into a collider's Bullet side.
struct PhysicsWorldAccess {
  static ColliderBody* Body(const Collider& c) { return c.body_.get(); }
  static void SetBody(Collider& c, std::unique_ptr<ColliderBody> body) { c.body_ = std::move(body); }
  // Brings one collider's Bullet objects in line with its fields and transform.
  static void Place(Collider& c, ColliderBody& body, btCollisionWorld& world);
  // Syncs the colliders that moved or changed since the last sync (queries: every one, also
  // those waiting).
  static void SyncAll();
  // A step's sync: a collider that only moved within its room waits (ColliderBody::CanWait),
  // then PlaceWaitingInPairs places those whose room another one's meets: one far from
  // everything it could touch costs no Bullet work while it moves.
  static void SyncMoved();
  static void PlaceWaitingInPairs(btCollisionWorld& world);
  // Places one collider that waits.
  static void PlaceNow(Collider& c);
  // Into the Bullet world with the collider's layer and mask.
  static void Add(Collider& c, ColliderBody& body, btCollisionWorld& world);
  // Destroy() marks only the root of the doomed tree.
  static bool Doomed(const GameObject& o);
  // Enabled, active, not doomed, and still the same enabling as when the contact was found.
  static bool Usable(const Collider* c, uint64_t contactId);
  static Collider* Of(const btCollisionObject* o) { return static_cast<Collider*>(o->getUserPointer()); }
};

}  // namespace hl
