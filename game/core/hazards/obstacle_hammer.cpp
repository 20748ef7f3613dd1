/*
 * Starts a strike on a repeating timer; each strike is its own tween sequence.
 */
#include "game/core/hazards/obstacle_hammer.h"

#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"

namespace hl {

void Obstacle_Hammer::Start() { InvokeRepeating("Hammer", [this] { Hammer(); }, delay, duration); }

void Obstacle_Hammer::Hammer() {
  Transform& t = transform();
  // The rest pose is read anew at each strike, so duration must exceed the strike's 0.5 + 0.3 +
  // 0.5 = 1.3 seconds.
  const Quaternion rest = t.rotation();
  Sequence::Create()
      .Append(Tween::RotateQuaternion(t, rest * Math::AngleAxis(StrikeAngle, Vec3::forward), StrikeTime))
      .AppendInterval(HoldTime)
      .Append(Tween::RotateQuaternion(t, rest, ReturnTime).SetEase(Ease::InCirc));
}

MotionRhythm Obstacle_Hammer::RhythmOf(const GameObject& /*part*/) const { return {duration, delay}; }

}  // namespace hl
