#pragma once
// Obstacle_RightAngle: a quarter turn about the vertical every `duration` seconds (turning bars).
#include "engine/scene/component.h"
#include "game/core/hazards/hazard_motion.h"

namespace hl {

class Obstacle_RightAngle : public Behaviour<Obstacle_RightAngle>, public HazardMotion {
 public:
  // Four quarter turns bring it back to where it started.
  MotionRhythm RhythmOf(const GameObject& part) const override;
  static constexpr float TurnTime = 0.3f;
  float duration = 1;

  // One quarter turn: to heading + 90, level (no pitch or roll).
  void DoRotate();

 protected:
  void Start() override;
};

}  // namespace hl
