/*
 * Creates tweens that read and write a value through callbacks, and controls running tweens by
 * target or all together. The MakeTo overloads share one template that checks the setter and
 * stores the callbacks, then each writes its end value into the core; Float, Int and Fade build on
 * them. The control functions gather handles to the matching top-level tweens in the pool first
 * and act on them afterwards.
 */
#include "engine/tween/tween.h"

#include <vector>

#include "engine/base/log.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_core.h"

namespace hl {
using tween_detail::Core;
using tween_detail::HandleAccess;
using tween_detail::Kind;
using tween_detail::Pool;

namespace tween_detail {
namespace {
// Without a setter no core is created and the handle comes back empty, which is why callers test
// Resolve before writing to the core.
template <class T>
Tweener Make(Kind kind, std::function<T()> get, std::function<void(T)> set, float duration) {
  if (!set) {
    Log::Warning("tween: a tween needs a setter; none was given");
    return {};
  }
  Core& t = Pool::Get().Create(kind);
  t.duration = std::max(0.0f, duration);
  t.access = Access<T>{std::move(get), std::move(set)};
  // The check reads the stored getter because the parameter has been moved from. With no getter,
  // the start is whatever the caller puts in the core, as Float and Int do.
  if (!std::get_if<Access<T>>(&t.access)->get) t.startFixed = true;
  return HandleAccess::Make<Tweener>(t);
}
}  // namespace

Tweener MakeTo(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  Tweener h = Make(Kind::Float, std::move(get), std::move(set), duration);
  if (Core* t = HandleAccess::Resolve(h)) t->b.x = end;
  return h;
}
Tweener MakeTo(std::function<int()> get, std::function<void(int)> set, int end, float duration) {
  Tweener h = Make(Kind::Int, std::move(get), std::move(set), duration);
  // Integer ends have their own field, ib, apart from the b used by the other kinds.
  if (Core* t = HandleAccess::Resolve(h)) t->ib = end;
  return h;
}
Tweener MakeTo(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration) {
  Tweener h = Make(Kind::Vector2, std::move(get), std::move(set), duration);
  if (Core* t = HandleAccess::Resolve(h)) t->b = {end.x, end.y, 0, 0};
  return h;
}
Tweener MakeTo(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration) {
  Tweener h = Make(Kind::Vector3, std::move(get), std::move(set), duration);
  if (Core* t = HandleAccess::Resolve(h)) t->b = {end.x, end.y, end.z, 0};
  return h;
}
Tweener MakeTo(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Quaternion end, float duration) {
  Tweener h = Make(Kind::Quaternion, std::move(get), std::move(set), duration);
  if (Core* t = HandleAccess::Resolve(h)) t->b = {end.x, end.y, end.z, end.w};
  return h;
}
Tweener MakeTo(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
  Tweener h = Make(Kind::Color, std::move(get), std::move(set), duration);
  // Alpha lands in w, which Fade relies on when it replaces only that component.
  if (Core* t = HandleAccess::Resolve(h)) t->b = {end.r, end.g, end.b, end.a};
  return h;
}
}  // namespace tween_detail

namespace Tween {
namespace {
// Applies `fn` to every live top-level tween of `target`; returns how many.
template <class Fn>
int ForTarget(const Object& target, Fn&& fn) {
  const auto* go = dynamic_cast<const GameObject*>(&target);
  // For a GameObject, tweens linked to its transform count as its own; for other objects there is
  // no second target.
  const Object* also = go ? &go->transform() : nullptr;
  // Collect first: what `fn` runs may build or kill other tweens.
  std::vector<TweenHandle> found;
  Pool::Get().ForEachTopLevel([&](Core& t) {
    // Nested tweens are left out because their sequence controls them.
    if (!t.killed && !t.Nested() && tween_detail::Targets(t, &target, also)) found.push_back(HandleAccess::Make<TweenHandle>(t));
  });
  for (TweenHandle& h : found) fn(h);
  // Counts the tweens found, even if an earlier call to fn has ended a later one.
  return static_cast<int>(found.size());
}
}  // namespace

Tweener Float(float from, float to, float duration, std::function<void(float)> onValue) {
  // nullptr would fit every overload's getter; the types of onValue and to select the float one.
  Tweener h = tween_detail::MakeTo(nullptr, std::move(onValue), to, duration);
  if (Core* t = HandleAccess::Resolve(h)) t->a.x = from;
  return h;
}

Tweener Int(int from, int to, float duration, std::function<void(int)> onValue) {
  Tweener h = tween_detail::MakeTo(nullptr, std::move(onValue), to, duration);
  if (Core* t = HandleAccess::Resolve(h)) t->ia = from;
  return h;
}

Tweener Fade(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha, float duration) {
  // Only alpha is tweened, so the rest of the colour has to come from the getter.
  if (!getter) {
    Log::Warning("tween: Fade needs a getter for the colour; none was given");
    return {};
  }
  // Color{} picks the colour overload; its alpha is overwritten below with endAlpha.
  Tweener h = tween_detail::MakeTo(std::move(getter), std::move(setter), Color{}, duration);
  if (Core* t = HandleAccess::Resolve(h)) {
    t->kind = Kind::ColorAlpha;
    t->b.w = endAlpha;
  }
  return h;
}

int Kill(const Object& target, bool complete) {
  return ForTarget(target, [complete](TweenHandle& h) { h.Kill(complete); });
}
int Pause(const Object& target) {
  return ForTarget(target, [](TweenHandle& h) { h.Pause(); });
}
int Play(const Object& target) {
  return ForTarget(target, [](TweenHandle& h) { h.Play(); });
}
int Complete(const Object& target) {
  return ForTarget(target, [](TweenHandle& h) { h.Complete(); });
}
bool IsTweening(const Object& target) {
  // Uses the count alone, so a paused tween that has not been killed still counts as tweening.
  return ForTarget(target, [](TweenHandle&) {}) > 0;
}

int KillAll(bool complete) {
  // Handles are collected before any kill, so the pool is not being walked while Kill runs.
  std::vector<TweenHandle> all;
  Pool::Get().ForEachTopLevel([&](Core& t) {
    if (!t.killed && !t.Nested()) all.push_back(HandleAccess::Make<TweenHandle>(t));
  });
  for (TweenHandle& h : all) h.Kill(complete);
  return static_cast<int>(all.size());
}

// The default is shared by the whole pool; MakeJump reads it when a jump is created.
void SetDefaultEase(Ease ease) { Pool::Get().defaultEase = ease; }
Ease DefaultEase() { return Pool::Get().defaultEase; }

}  // namespace Tween
}  // namespace hl
