/*
 * Turns each call on a handle into a look-up of the tween's record in the pool, then reads or
 * changes that record; the handle itself holds just a slot index and a generation. Three helpers
 * decide what a call may touch: Live for queries and settings, Controllable for playback controls,
 * Unstarted for settings that must be made before the tween runs. When the helper answers null the
 * record is left alone, and a setting still returns the handle so the chain goes on.
 */
#include "engine/tween/tween_handle.h"

#include <algorithm>
#include <limits>

#include "engine/base/log.h"
#include "engine/scene/object.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_core.h"

namespace hl {
using tween_detail::Core;
using tween_detail::HandleAccess;
using tween_detail::kNone;

namespace {
// A killed tween keeps its slot and generation until it is recycled, so resolving the handle is
// not enough and the killed flag is tested too.
Core* Live(const TweenHandle& h) {
  Core* t = HandleAccess::Resolve(h);
  return t && !t->killed ? t : nullptr;
}
// Top-level and still alive: the tweens that answer to the playback controls.
Core* Controllable(const TweenHandle& h) {
  Core* t = Live(h);
  return t && t->parent == kNone ? t : nullptr;
}
// Timing may change until the tween has started or been placed in a sequence.
Core* Unstarted(const TweenHandle& h, const char* what) {
  Core* t = Live(h);
  // A dead handle gives null without a warning; only a live tween that is past changing is
  // reported.
  if (t && (t->started || t->parent != kNone)) {
    Log::Warning(std::string("tween: ") + what + " ignored: the tween has already started or sits in a sequence");
    return nullptr;
  }
  return t;
}
}  // namespace

bool TweenHandle::IsActive() const { return Live(*this) != nullptr; }

bool TweenHandle::IsPlaying() const {
  const Core* t = Live(*this);
  return t && t->playing && !t->complete;
}

float TweenHandle::Elapsed(bool includeLoops) const {
  const Core* t = Live(*this);
  if (!t) return 0;
  // The delay is part of elapsed, so it comes off first. With delay 1, duration 2 and elapsed 5.5,
  // 4.5 s were played; in loop 2 that is 0.5 s into the loop.
  const double played = std::max(0.0, t->elapsed - t->delay);
  if (includeLoops || t->duration <= 0) return static_cast<float>(played);
  return static_cast<float>(std::min(played - t->duration * t->loop, t->duration));
}

float TweenHandle::Duration(bool includeLoops) const {
  const Core* t = Live(*this);
  if (!t) return 0;
  if (!includeLoops) return static_cast<float>(t->duration);
  // Tested before the product, which would be negative for endless tweens.
  if (t->loops < 0) return std::numeric_limits<float>::infinity();
  return static_cast<float>(t->duration * t->loops);
}

int TweenHandle::CompletedLoops() const {
  const Core* t = Live(*this);
  if (!t) return 0;
  // Endless tweens store loops as -1, so a completed one counts as 1.
  return t->complete ? std::max(t->loops, 1) : t->loop;
}

void TweenHandle::Pause() {
  if (Core* t = Controllable(*this)) t->playing = false;
}

void TweenHandle::Play() {
  if (Core* t = Controllable(*this)) t->playing = true;
}

void TweenHandle::Kill(bool complete) {
  Core* t = Controllable(*this);
  if (!t) return;
  if (complete) tween_detail::Complete(*t);
  tween_detail::Kill(*t);
}

void TweenHandle::Complete() {
  if (Core* t = Controllable(*this)) tween_detail::Complete(*t);
}

// --- shared settings ---

template <class Self>
Self& TweenSettings<Self>::SetEase(Ease ease) {
  if (Core* t = Live(*this)) t->ease = EaseFunctionOf(ease);
  return self();
}

template <class Self>
Self& TweenSettings<Self>::SetEase(EaseFunction ease) {
  // A null function becomes Linear, so the stored ease stays callable.
  if (Core* t = Live(*this)) t->ease = ease ? ease : Eases::Linear;
  return self();
}

template <class Self>
Self& TweenSettings<Self>::SetDelay(float seconds) {
  if (Core* t = Unstarted(*this, "SetDelay")) t->delay = std::max(0.0f, seconds);
  return self();
}

template <class Self>
Self& TweenSettings<Self>::SetLoops(int count, LoopType type) {
  if (Core* t = Unstarted(*this, "SetLoops")) {
    // Any negative count is stored as -1 and 0 becomes 1, so loops is never 0.
    t->loops = count < 0 ? -1 : std::max(count, 1);
    t->loopType = type;
  }
  return self();
}

template <class Self>
Self& TweenSettings<Self>::SetUpdate(bool ignoreTimeScale) {
  if (Core* t = Live(*this)) t->ignoreTimeScale = ignoreTimeScale;
  return self();
}

template <class Self>
Self& TweenSettings<Self>::SetLink(const Object& target) {
  if (Core* t = Live(*this)) tween_detail::SetLink(*t, target);
  return self();
}

template <class Self>
Self& TweenSettings<Self>::OnUpdate(std::function<void()> fn) {
  // The bit goes with the function: updates test Core::callbacks instead of the function itself.
  if (Core* t = Live(*this)) tween_detail::SetCallback(*t, &Core::onUpdate, tween_detail::kOnUpdate, std::move(fn));
  return self();
}

template <class Self>
Self& TweenSettings<Self>::OnStepComplete(std::function<void()> fn) {
  if (Core* t = Live(*this))
    tween_detail::SetCallback(*t, &Core::onStepComplete, tween_detail::kOnStepComplete, std::move(fn));
  return self();
}

template <class Self>
Self& TweenSettings<Self>::OnComplete(std::function<void()> fn) {
  if (Core* t = Live(*this)) tween_detail::SetCallback(*t, &Core::onComplete, tween_detail::kOnComplete, std::move(fn));
  return self();
}

template <class Self>
Self& TweenSettings<Self>::OnKill(std::function<void()> fn) {
  if (Core* t = Live(*this)) tween_detail::SetCallback(*t, &Core::onKill, tween_detail::kOnKill, std::move(fn));
  return self();
}

// The member templates are defined in this source file, so both handle types are instantiated
// here; another type derived from TweenSettings needs its own line or its calls fail to link.
template class TweenSettings<Tweener>;
template class TweenSettings<Sequence>;

// --- value tweens ---

Tweener& Tweener::SetRelative(bool relative) {
  if (Core* t = Unstarted(*this, "SetRelative")) {
    if (t->startFixed) Log::Warning("tween: SetRelative ignored: the start value is already fixed");
    else t->relative = relative;
  }
  return *this;
}

Tweener& Tweener::From(bool relative) {
  if (Core* t = Unstarted(*this, "From")) {
    if (!tween_detail::MakeFrom(*t, relative)) Log::Warning("tween: From is not available for this kind of tween");
  }
  return *this;
}

}  // namespace hl
