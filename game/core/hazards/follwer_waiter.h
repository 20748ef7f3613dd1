#pragma once
// FollwerWaiter: a hazard that shuttles along its own short path: it waits at the start, travels
// to the end, waits there and travels back, over and over. Its PathFollower is placed by
// normalised time only (the template keeps the follower's own per-frame placement off).
#include "engine/scene/component.h"
#include "game/core/hazards/hazard_motion.h"

namespace hl {

class PathFollower;

class FollwerWaiter : public Behaviour<FollwerWaiter>, public HazardMotion {
 public:
  MotionRhythm RhythmOf(const GameObject& /*part*/) const override { return {CycleTime(), 0}; }
  Ref<PathFollower> pathFollower;  // on its own object, taken on the first frame
  float waitTimeAt0Pos = 1;
  float waitTimeAt1Pos = 0.5f;
  float t = 0;  // where it is along its path, 0..1
  float moveTime = 0.5f;

  // One full cycle: wait, out, wait, back.
  void Move();
  // The length of one cycle; Move repeats at this rate.
  float CycleTime() const { return waitTimeAt0Pos + waitTimeAt1Pos + 2 * moveTime; }

 protected:
  void Start() override;
};

}  // namespace hl
