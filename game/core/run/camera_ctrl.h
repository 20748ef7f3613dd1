#pragma once
// CameraCtrl: after all updates, pulls the camera towards a point at a fixed direction and
// distance from the car and turns it to the car. Three framings: soft (level begin), rigid
// (driving) and finish (after the finish line).
#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace hl {

class CameraCtrl : public Behaviour<CameraCtrl> {
 public:
  static constexpr float InGameFollowDis = 12.0f;
  static constexpr float ReachFinalFollowDis = 6.0f;

  Ref<Transform> target;
  Vector3 followDir{0, 1, 0};
  float followDis = InGameFollowDis;
  Vector3 LookOffset{0, 2, 0};
  float followInterpolation = 0.1f;
  float lookAtInterpolation = 0.2f;

  void ResetDir();
  void SetTarget(Transform* newTarget);
  void OnGameStart();
  void OnReachFinal();

 protected:
  void LateUpdate() override;
};

}  // namespace hl
