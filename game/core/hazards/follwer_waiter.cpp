/*
 * Takes its PathFollower on the first frame and starts a new tween sequence at each cycle, which
 * writes t and places the follower by it.
 */
#include "game/core/hazards/follwer_waiter.h"

#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "game/core/hazards/path_follower.h"

namespace hl {

void FollwerWaiter::Start() {
  pathFollower = GetComponent<PathFollower>();
  if (PathFollower* f = pathFollower.get()) f->speed = 0;
  t = 0;
  // The repeat rate equals the sequence's length, 1 + 0.5 + 0.5 + 0.5 = 2.5 seconds by default, so
  // cycles follow without overlap.
  InvokeRepeating("Move", [this] { Move(); }, 0, CycleTime());
}

void FollwerWaiter::Move() {
  auto travel = [this](float end) {
    return Tween::To([this] { return t; },
                     [this](float v) {
                       t = v;
                       if (PathFollower* f = pathFollower.get()) f->SetPointAtTime(v);
                     },
                     end, moveTime)
        .SetLink(*this);
  };
  Sequence::Create().AppendInterval(waitTimeAt0Pos).Append(travel(1)).AppendInterval(waitTimeAt1Pos).Append(travel(0));
}

}  // namespace hl
