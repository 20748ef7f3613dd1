#pragma once
// ReachFinalEffect: a finish-zone burst. When the car passes it after the finish line it plays
// its particles, removes itself 10 seconds later and gives a short vibration; before the
// finish line it stays as it is.
#include "engine/scene/component.h"

namespace hl {

class ReachFinalEffect : public Behaviour<ReachFinalEffect> {
 public:
  static constexpr float LifeAfterBurst = 10;

 protected:
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace hl
