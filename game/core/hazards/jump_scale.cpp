/*
 * Builds one endless tween sequence from a punch and a jump, and reports its period and first
 * wait.
 */
#include "game/core/hazards/jump_scale.h"

#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"

namespace hl {

void JumpScale::Start() { Tween(); }

void JumpScale::Tween() {
  Transform& t = transform();
  const float lead = InvokeTime - tweenTime;
  Sequence seq = Sequence::Create();
  seq.SetDelay(lead);
  seq.Insert(0, hl::Tween::PunchScale(t, {0.1f, -0.1f, 0}, tweenTime, PunchVibrato, PunchElasticity));
  // The jump ends exactly at InvokeTime: with the defaults it starts at 0.1 + 1.6 = 1.7 and lasts
  // 0.3, giving 2 seconds.
  seq.Insert(jumpDelay + lead, hl::Tween::Jump(t, t.position(), jumpForce, 1, tweenTime - jumpDelay, false));
  seq.SetLoops(-1, LoopType::Restart);
}

MotionRhythm JumpScale::RhythmOf(const GameObject& /*part*/) const { return {InvokeTime, InvokeTime - tweenTime}; }

}  // namespace hl
