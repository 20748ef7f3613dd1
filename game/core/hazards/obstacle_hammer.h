#pragma once
// Obstacle_Hammer: strikes (60 degrees about its own forward axis), holds, and swings back;
// first after `delay`, then every `duration` seconds.
#include "engine/scene/component.h"
#include "game/core/hazards/hazard_motion.h"

namespace hl {

class Obstacle_Hammer : public Behaviour<Obstacle_Hammer>, public HazardMotion {
 public:
  // One strike per duration, from the first strike on.
  MotionRhythm RhythmOf(const GameObject& part) const override;
  static constexpr float StrikeAngle = 60;
  static constexpr float StrikeTime = 0.5f;
  static constexpr float HoldTime = 0.3f;
  static constexpr float ReturnTime = 0.5f;

  float delay = 0;
  float duration = 3;

  // One strike from the current rotation and back to it.
  void Hammer();

 protected:
  void Start() override;
};

}  // namespace hl
