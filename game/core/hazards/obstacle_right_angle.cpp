/*
 * Turns the object by a quarter on a repeating timer.
 */
#include "game/core/hazards/obstacle_right_angle.h"

#include "engine/tween/transform_tweens.h"

namespace hl {

void Obstacle_RightAngle::Start() { InvokeRepeating("DoRotate", [this] { DoRotate(); }, 0, duration); }

void Obstacle_RightAngle::DoRotate() {
  // The target builds on the current heading, so duration must exceed TurnTime or turns would fall
  // short.
  const float y = transform().eulerAngles().y;
  Tween::Rotate(transform(), {0, y + 90, 0}, TurnTime, RotateMode::FastBeyond360);
}

MotionRhythm Obstacle_RightAngle::RhythmOf(const GameObject& /*part*/) const { return {4 * duration, 0}; }

}  // namespace hl
