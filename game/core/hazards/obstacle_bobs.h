#pragma once
// Obstacle_Bobs: a row of pendulums hung along the bob path (the RoadPath on its own object):
// the first at the path's start, every further one at its end. Each swings between
// +startAngle and -startAngle, one swing per its own duration, after its own delay.
// The row's object is expected to stand unrotated; the path's heading turns the pendulums.
#include <vector>

#include "engine/resources/component_registry.h"
#include "engine/scene/component.h"
#include "game/core/hazards/hazard_motion.h"

namespace hl {

class RoadPath;

struct Obstacle_Bob {
  float delay = 0;
  float duration = 1;
};

class Obstacle_Bobs : public Behaviour<Obstacle_Bobs>, public HazardMotion {
 public:
  // The rhythm of the pendulum `part` hangs from (out and back); none for a part of no pendulum.
  MotionRhythm RhythmOf(const GameObject& part) const override;
  static constexpr const char* BobResource = "Bob";

  std::vector<Obstacle_Bob> bobs;
  float startAngle = 45;
  TemplateRef bobTemplate = nullptr;
  Ref<RoadPath> roadPath;

  // Kept for templates that call it; it does nothing.
  void Rotate(float duration);

 protected:
  void Awake() override;
};

}  // namespace hl
