#pragma once
// ParticleTimeLimit: stops a particle system's emission `playTime` seconds after StartLimit;
// particles already out live their lifetime.
#include "engine/scene/component.h"

namespace hl {

class ParticleSystem;

class ParticleTimeLimit : public Behaviour<ParticleTimeLimit> {
 public:
  Ref<ParticleSystem> ps;  // on its own object, taken on creation
  float playTime = 1;

  void StartLimit();
  Routine SelfLimit();

 protected:
  void Awake() override;
};

}  // namespace hl
