/*
 * Spins the object a little each frame by the time elapsed, so the speed does not depend on the
 * frame rate.
 */
#include "game/core/hazards/self_rotate.h"

#include <cmath>

#include "engine/base/clock.h"

namespace hl {

Vector3 SelfRotate::AxisOf(RotateAxis a) {
  switch (a) {
    case RotateAxis::forward: return Vec3::forward;
    case RotateAxis::right: return Vec3::right;
    case RotateAxis::up: break;
  }
  return Vec3::up;
}

void SelfRotate::Start() {
  m_Transform = &transform();
  axis = AxisOf(rotateAxis);
}

void SelfRotate::Update() {
  if (Transform* t = m_Transform.get()) t->Rotate(axis, anglePerSec * Time::deltaTime(), Space::Self);
}

MotionRhythm SelfRotate::RhythmOf(const GameObject& /*part*/) const {
  // 90 degrees per second gives 4 seconds; a negative speed only reverses the spin, and zero
  // reports no motion.
  return {anglePerSec != 0 ? 360.0f / std::abs(anglePerSec) : 0.0f, 0};
}

}  // namespace hl
