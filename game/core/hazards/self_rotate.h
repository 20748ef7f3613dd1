#pragma once
// SelfRotate: a continuous spin about one of the object's own axes (spinning hazards, props).
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "game/core/hazards/hazard_motion.h"

namespace hl {

enum class RotateAxis { forward = 0, up = 1, right = 2 };

class SelfRotate : public Behaviour<SelfRotate>, public HazardMotion {
 public:
  // One full turn.
  MotionRhythm RhythmOf(const GameObject& part) const override;
  Ref<Transform> m_Transform;  // its own transform, taken on the first frame
  float anglePerSec = 90;
  RotateAxis rotateAxis = RotateAxis::up;
  Vector3 axis{0, 1, 0};  // the unit axis of rotateAxis, set on the first frame

  static Vector3 AxisOf(RotateAxis a);

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace hl
