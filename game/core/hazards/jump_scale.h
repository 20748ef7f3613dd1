#pragma once
// JumpScale: a repeating squash and hop in place. After a first wait the object squashes, and
// a moment later hops up and lands where it stood; the whole loop lasts InvokeTime seconds.
#include "engine/scene/component.h"
#include "game/core/hazards/hazard_motion.h"

namespace hl {

class JumpScale : public Behaviour<JumpScale>, public HazardMotion {
 public:
  // One loop; the first squash comes after a wait.
  MotionRhythm RhythmOf(const GameObject& part) const override;
  static constexpr int PunchVibrato = 10;
  static constexpr float PunchElasticity = 5;

  float InvokeTime = 2;
  float tweenTime = 0.4f;
  float jumpDelay = 0.1f;
  float jumpForce = 40;

  // Builds the endless loop (on the first frame).
  void Tween();

 protected:
  void Start() override;
};

}  // namespace hl
