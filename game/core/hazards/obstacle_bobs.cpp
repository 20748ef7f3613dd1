/*
 * Hangs one pendulum per entry of bobs on Awake and later finds the rhythm of the pendulum a given
 * part belongs to. Awake adds them as children of the row in list order, and RhythmOf counts back
 * from the row's last child to reach the entry again. Children added to the row afterwards would
 * shift that lookup.
 */
#include "game/core/hazards/obstacle_bobs.h"

#include "engine/base/log.h"
#include "engine/path/road_path.h"
#include "engine/resources/resources.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"

namespace hl {

void Obstacle_Bobs::Awake() {
  roadPath = GetComponent<RoadPath>();
  bobTemplate = Resources::LoadTemplate(BobResource);
  RoadPath* path = roadPath.get();
  if (!path || !bobTemplate) {
    Log::Error("Obstacle_Bobs on '" + gameObject().name() + "' needs a RoadPath on its object and the template \"" +
               BobResource + "\"");
    return;
  }
  for (size_t i = 0; i < bobs.size(); ++i) {
    const Obstacle_Bob b = bobs[i];
    // The index serves as normalised time: 0 is the path's start, 1 its end, and Stop holds 2 and
    // above at the end.
    const float at = static_cast<float>(i);
    const Vector3 point = path->GetPointAtTime(at, EndOfPathInstruction::Stop);
    const float yaw = Math::EulerAngles(path->GetRotationAtTime(at, EndOfPathInstruction::Stop)).y;
    GameObject& bob = Instantiate(*bobTemplate, &transform());
    Transform& bt = bob.transform();
    bt.SetPosition(point);
    bt.SetRotation(bt.rotation() * Math::Euler(0, yaw, 0));
    const float angle = startAngle;
    Ref<Transform> swing(bt);
    // The first move covers half a swing, from rest to +angle, so it takes half the duration; the
    // endless full swings start from there.
    Tween::LocalRotate(bt, {0, yaw, angle}, b.duration * 0.5f, RotateMode::Fast)
        .SetDelay(b.delay)
        .OnComplete([swing, yaw, angle, b] {
          Transform* st = swing.get();
          if (!st) return;
          Sequence::Create()
              .Append(Tween::LocalRotate(*st, {0, yaw, -angle}, b.duration, RotateMode::Fast).SetEase(Ease::InOutCubic))
              .SetLoops(-1, LoopType::Yoyo);
        });
  }
}

void Obstacle_Bobs::Rotate(float /*duration*/) {}

MotionRhythm Obstacle_Bobs::RhythmOf(const GameObject& part) const {
  // The pendulums are the row's last children, in the order of `bobs`.
  const GameObject& row = gameObject();
  const GameObject* hung = &part;
  while (hung && hung->parent() != &row) hung = hung->parent();
  if (!hung || bobs.empty()) return {};
  size_t index = 0;
  while (index < row.childCount() && row.child(index) != hung) ++index;
  // With 5 children and 2 bobs, first is 3, so child 4 maps to bobs[1].
  const size_t first = row.childCount() >= bobs.size() ? row.childCount() - bobs.size() : 0;
  if (index < first || index >= row.childCount()) return {};
  const Obstacle_Bob& b = bobs[index - first];
  return {2 * b.duration, b.delay + 0.5f * b.duration};
}

}  // namespace hl
