/*
 * Creates tweens that drive a transform's position, rotation or scale. Each public function picks
 * a Kind and passes its arguments to one of four builders, for plain, punch, shake and jump
 * tweens, which take a core from the shared pool, link it to the transform and fill in the fields
 * for that kind. Nothing is animated here: the functions only describe the motion and return a
 * handle. Jumps differ in returning a sequence that wraps the hopping tween.
 */
#include "engine/tween/transform_tweens.h"

#include <algorithm>

#include "engine/scene/transform.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_curves.h"

namespace hl::Tween {
using tween_detail::Core;
using tween_detail::HandleAccess;
using tween_detail::Kind;
using tween_detail::Pool;

namespace {
Vector4 V4(const Vector3& v) { return {v.x, v.y, v.z, 0}; }

// The core belongs to the pool and keeps a plain pointer to the transform, so the link set here is
// what ties the tween's life to the object. A negative duration becomes 0.
Core& MakeCore(Transform& transform, Kind kind, float duration) {
  Core& t = Pool::Get().Create(kind);
  t.duration = std::max(0.0f, duration);
  t.transform = &transform;
  tween_detail::SetLink(t, transform);
  return t;
}

// Only the end value is stored; the transform's current value is not read at this point.
Tweener Make(Transform& transform, Kind kind, const Vector4& end, float duration, bool snapping = false) {
  Core& t = MakeCore(transform, kind, duration);
  t.b = end;
  t.snapping = snapping;
  return HandleAccess::Make<Tweener>(t);
}

// The punch vector takes the place of an end value in b, and SwingCount turns the
// swings-per-second figure into a count for this duration. Elasticity is clamped, so 3 acts as 1
// and -0.5 as 0.
Tweener MakePunch(Transform& transform, Kind kind, const Vector3& punch, float duration, int vibrato,
                  float elasticity, bool snapping) {
  Core& t = MakeCore(transform, kind, duration);
  t.b = V4(punch);
  t.vibrato = TweenCurves::SwingCount(duration, vibrato);
  t.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  t.snapping = snapping;
  return HandleAccess::Make<Tweener>(t);
}

Tweener MakeShake(Transform& transform, Kind kind, float duration, const Vector3& strength, int vibrato, bool fadeOut,
                  bool snapping) {
  Core& t = MakeCore(transform, kind, duration);
  t.b = V4(strength);
  t.vibrato = TweenCurves::SwingCount(duration, vibrato);
  t.fadeOut = fadeOut;
  t.snapping = snapping;
  // Deterministic without drawing from the game's random stream.
  t.seed = ++Pool::Get().shakeCounter;
  return HandleAccess::Make<Tweener>(t);
}

// The travel and the hops live in one tween, and the sequence around it supplies the easing. A
// numJumps of 0 or less still gives one hop.
Sequence MakeJump(Transform& transform, Kind kind, const Vector3& end, float jumpPower, int numJumps, float duration,
                  bool snapping) {
  Core& hop = MakeCore(transform, kind, duration);
  hop.b = V4(end);
  hop.power = jumpPower;
  hop.vibrato = std::max(numJumps, 1);
  hop.snapping = snapping;
  // Were the hop eased as well, the curve would be applied twice, once by the sequence and once
  // here.
  hop.ease = Eases::Linear;
  Tweener hops = HandleAccess::Make<Tweener>(hop);
  // The sequence carries its own link because ForTarget in tween.cpp skips nested tweens: a Kill
  // or Pause on the transform acts on the sequence, not on the hop. From here on the hop is
  // reached only through its handle.
  Sequence s = Sequence::Create().SetEase(Pool::Get().defaultEase).SetLink(transform);
  s.Append(hops);
  return s;
}
}  // namespace

Tweener Move(Transform& transform, const Vector3& end, float duration, bool snapping) {
  return Make(transform, Kind::Move, V4(end), duration, snapping);
}
Tweener LocalMove(Transform& transform, const Vector3& end, float duration, bool snapping) {
  return Make(transform, Kind::LocalMove, V4(end), duration, snapping);
}

Tweener Rotate(Transform& transform, const Vector3& eulerAngles, float duration, RotateMode mode) {
  Tweener h = Make(transform, Kind::RotateEuler, V4(eulerAngles), duration);
  // Make has just created the core behind this handle, so Resolve is used without a null check.
  // The mode has to be set afterwards because Make does not take one.
  HandleAccess::Resolve(h)->rotateMode = mode;
  return h;
}
Tweener LocalRotate(Transform& transform, const Vector3& eulerAngles, float duration, RotateMode mode) {
  Tweener h = Make(transform, Kind::LocalRotateEuler, V4(eulerAngles), duration);
  HandleAccess::Resolve(h)->rotateMode = mode;
  return h;
}
Tweener RotateQuaternion(Transform& transform, const Quaternion& end, float duration) {
  // All four quaternion components go into b, w included, and a separate Kind keeps them from
  // being read as Euler angles.
  return Make(transform, Kind::Rotate, {end.x, end.y, end.z, end.w}, duration);
}
Tweener LocalRotateQuaternion(Transform& transform, const Quaternion& end, float duration) {
  return Make(transform, Kind::LocalRotate, {end.x, end.y, end.z, end.w}, duration);
}

Tweener Scale(Transform& transform, const Vector3& end, float duration) {
  return Make(transform, Kind::Scale, V4(end), duration);
}
Tweener Scale(Transform& transform, float uniformEnd, float duration) {
  // A uniformEnd of 2 becomes the end {2, 2, 2}.
  return Scale(transform, Vector3{uniformEnd, uniformEnd, uniformEnd}, duration);
}

Tweener PunchPosition(Transform& transform, const Vector3& punch, float duration, int vibrato, float elasticity,
                      bool snapping) {
  return MakePunch(transform, Kind::PunchPosition, punch, duration, vibrato, elasticity, snapping);
}
Tweener PunchRotation(Transform& transform, const Vector3& punch, float duration, int vibrato, float elasticity) {
  // Snapping is offered for positions only, so rotation and scale punches pass false.
  return MakePunch(transform, Kind::PunchRotation, punch, duration, vibrato, elasticity, false);
}
Tweener PunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato, float elasticity) {
  return MakePunch(transform, Kind::PunchScale, punch, duration, vibrato, elasticity, false);
}

Tweener ShakePosition(Transform& transform, float duration, const Vector3& strength, int vibrato, bool fadeOut,
                      bool snapping) {
  return MakeShake(transform, Kind::ShakePosition, duration, strength, vibrato, fadeOut, snapping);
}
Tweener ShakeRotation(Transform& transform, float duration, const Vector3& strength, int vibrato, bool fadeOut) {
  return MakeShake(transform, Kind::ShakeRotation, duration, strength, vibrato, fadeOut, false);
}
Tweener ShakeScale(Transform& transform, float duration, const Vector3& strength, int vibrato, bool fadeOut) {
  return MakeShake(transform, Kind::ShakeScale, duration, strength, vibrato, fadeOut, false);
}

Sequence Jump(Transform& transform, const Vector3& end, float jumpPower, int numJumps, float duration, bool snapping) {
  // Jump and LocalJump differ only in the Kind, which selects the space the end point is given in.
  return MakeJump(transform, Kind::Jump, end, jumpPower, numJumps, duration, snapping);
}
Sequence LocalJump(Transform& transform, const Vector3& end, float jumpPower, int numJumps, float duration,
                   bool snapping) {
  return MakeJump(transform, Kind::LocalJump, end, jumpPower, numJumps, duration, snapping);
}

}  // namespace hl::Tween
