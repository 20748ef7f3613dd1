#pragma once
// Tweens of a transform's placement. Each is linked to the transform: it dies with its object,
// and Tween::Kill / Pause / Play on the transform (or its GameObject) reach it.
//
// Move and Rotate work in world space, Local* in the parent's space. Punches and shakes work
// on the local values and always come back to where they started.
#include "engine/base/math.h"
#include "engine/tween/tween.h"

namespace hl {

class Transform;

namespace Tween {

Tweener Move(Transform& transform, const Vector3& end, float duration, bool snapping = false);
Tweener LocalMove(Transform& transform, const Vector3& end, float duration, bool snapping = false);

// To Euler angles (degrees), the way `mode` says. With the AxisAdd modes `eulerAngles` is the
// turn to add.
Tweener Rotate(Transform& transform, const Vector3& eulerAngles, float duration, RotateMode mode = RotateMode::Fast);
Tweener LocalRotate(Transform& transform, const Vector3& eulerAngles, float duration,
                    RotateMode mode = RotateMode::Fast);
// To a rotation, the shortest way (slerp).
Tweener RotateQuaternion(Transform& transform, const Quaternion& end, float duration);
Tweener LocalRotateQuaternion(Transform& transform, const Quaternion& end, float duration);

// Local scale.
Tweener Scale(Transform& transform, const Vector3& end, float duration);
Tweener Scale(Transform& transform, float uniformEnd, float duration);

// A punch from the current value along `punch` and back: about `vibrato` swings a second, each
// smaller, overshooting the start by `elasticity` (0..1; larger values count as 1) of a swing.
// Rotation punches are Euler angles about the object's own axes.
Tweener PunchPosition(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                      float elasticity = 1, bool snapping = false);
Tweener PunchRotation(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                      float elasticity = 1);
Tweener PunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                   float elasticity = 1);

// A shake about the current value, up to `strength` on each axis, in new directions about
// `vibrato` times a second; with `fadeOut` it dies down to rest.
Tweener ShakePosition(Transform& transform, float duration, const Vector3& strength, int vibrato = 10,
                      bool fadeOut = true, bool snapping = false);
Tweener ShakeRotation(Transform& transform, float duration, const Vector3& strength, int vibrato = 10,
                      bool fadeOut = true);
Tweener ShakeScale(Transform& transform, float duration, const Vector3& strength, int vibrato = 10,
                   bool fadeOut = true);

// Hops to `end`: the move is linear from the start to `end` while `numJumps` hops of height
// `jumpPower` ride on it. The sequence has the default ease over its whole length.
Sequence Jump(Transform& transform, const Vector3& end, float jumpPower, int numJumps, float duration,
              bool snapping = false);
Sequence LocalJump(Transform& transform, const Vector3& end, float jumpPower, int numJumps, float duration,
                   bool snapping = false);

}  // namespace Tween
}  // namespace hl
