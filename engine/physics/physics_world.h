#pragma once
// PhysicsWorld: every enabled collider of an active object, in one Bullet collision world.
// The app loop calls Step once a frame in the contacts phase, after the frame updates.
//
// Step: brings every collider in line with its transform (unmoved ones are skipped), finds the
// pairs that touch now and did not touch at the last step, then tells both sides of each new
// pair. Hooks run only after every new pair is known, in the order the colliders were enabled,
// and may deactivate, destroy or add colliders: a contact is delivered only while both of its
// colliders are still enabled, active and not about to be destroyed. A collider that is
// disabled and enabled again starts its contacts afresh. Colliders of an object already queued
// for destruction (Destroy) touch nothing.
//
// Every component of a collider's object hears its contacts, also a disabled one (so that a
// contact can enable it). Colliders of one object never touch each other; colliders of one
// object tree do, like any others, unless their layers keep them apart (Collider::SetLayer).
// Only pairs that may touch reach the exact shape test.
// Shapes within a millimetre of each other count as touching.
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/base/math.h"

namespace hl {

class Collider;

// What a query looks at.
struct QueryFilter {
  bool includeTriggers = true;
  // Further test; empty accepts every collider.
  std::function<bool(const Collider&)> accept;
};

// What the last Step did.
struct PhysicsStepReport {
  double seconds = 0;      // its wall time, when steps are timed (TimeSteps)
  size_t synced = 0;       // colliders brought in line with a changed transform or field
  size_t pairsTested = 0;  // pairs whose shapes were tested exactly (after the broadphase)
  size_t touching = 0;
};

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};
  float distance = 0;
};

class PhysicsWorld {
 public:
  static void Step();
  // Forgets every contact and rebuilds the Bullet world (tests). Colliders still enabled are
  // kept and start their contacts afresh.
  static void Reset();

  // Queries see every collider where its transform is now. Touching counts as overlapping.
  static bool CheckSphere(const Vector3& center, float radius, const QueryFilter& filter = {});
  // In the order the colliders were enabled.
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, const QueryFilter& filter = {});
  // The nearest collider along the ray within maxDistance. A ray that starts inside a shape
  // does not hit that shape.
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, RaycastHit& hit,
                      const QueryFilter& filter = {});

  // Enabled colliders, and pairs touching at the last step.
  static size_t ColliderCount();
  static size_t TouchingPairCount();
  static const PhysicsStepReport& LastStep();
  // Whether steps read the clock for LastStep().seconds (off: the game never asks).
  static void TimeSteps(bool on);

 private:
  friend class Collider;
  static void Register(Collider& c);
  static void Unregister(Collider& c);
  static void Refilter(Collider& c);
};

}  // namespace hl
