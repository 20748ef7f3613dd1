/*
 * Eases the camera each frame towards a point followDis along followDir from the target, then
 * turns it to the target. The other methods only set the framing that LateUpdate reads; without a
 * target the camera stays put.
 */
#include "game/core/run/camera_ctrl.h"

#include "engine/base/random.h"

namespace hl {

void CameraCtrl::ResetDir() {
  float r = Random::Range(0.0f, 0.5f);
  // The sideways parts add up to 0.5 against a height of 1, so the view is steep from a varying
  // side.
  followDir = Math::Normalize(Vector3{r, 1, 0.5f - r});
}

void CameraCtrl::SetTarget(Transform* newTarget) {
  LookOffset = {0, 0, 0};
  followInterpolation = 0.1f;
  lookAtInterpolation = 0.2f;
  followDis = InGameFollowDis;
  target = newTarget;
}

void CameraCtrl::OnGameStart() {
  followInterpolation = 1;
  lookAtInterpolation = 1;
}

void CameraCtrl::OnReachFinal() {
  followInterpolation = 0.03f;
  lookAtInterpolation = 0.2f;
  LookOffset = {0, 2, 0};
  followDis = ReachFinalFollowDis;
  // Behind and above the car, fixed at this moment: later turns of the car do not swing the
  // camera.
  if (Transform* t = target.get()) followDir = Math::Normalize(Vec3::up - 0.5f * t->forward());
}

void CameraCtrl::LateUpdate() {
  Transform* t = target.get();
  if (!t) return;
  Transform& cam = transform();
  Vector3 targetPos = t->position();
  Vector3 goal = targetPos + followDir * followDis;
  Vector3 forwardBefore = cam.forward();
  Vector3 camPos = Math::Lerp(cam.position(), goal, followInterpolation);
  cam.SetPosition(camPos);
  // Blends the old line of sight with the target; at a factor of 1 the camera looks straight at
  // it.
  Vector3 look = Math::Lerp(camPos + forwardBefore * followDis, targetPos + LookOffset, lookAtInterpolation);
  cam.LookAt(look, Vec3::up);
}

}  // namespace hl
