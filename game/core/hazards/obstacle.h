#pragma once
// Obstacle: makes a hazard part deadly. On a common level the car's first contact fails the run
// and the car remembers the hazard group that killed it; on a bonus level the part bursts and
// the run goes on. After the finish line nothing happens. Added by the level builder to every
// object tagged "Obstacle".
#include "engine/scene/component.h"

namespace hl {

class Obstacle : public Behaviour<Obstacle> {
 public:
  // Set by the first contact that counted; an obstacle reacts once in its life.
  bool hasCollide = false;

 protected:
  void OnCollisionEnter(Collider& other) override;
};

}  // namespace hl
