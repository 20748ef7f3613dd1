#pragma once
// Handles to tweens, and the fluent settings every tween shares.
//
// A handle is a generational id, never a pointer: once its tween has been killed (or has
// completed, which kills it) every operation on the handle does nothing and the queries answer
// "not active". Settings return the handle, so a tween reads as one expression:
//
//   Tween::Move(car, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(done);
//
// A tween starts on the first TweenManager update after it is built (after its delay, if any);
// that is when it reads its start value. Tweens inside a sequence are driven by the sequence:
// Pause, Play, Kill and Complete on them do nothing, and their timing settings are frozen once
// they are added.
#include <cstdint>
#include <functional>

#include "engine/tween/ease.h"

namespace hl {

class Object;

enum class LoopType : uint8_t {
  Restart,      // every loop starts again from the start value
  Yoyo,         // every other loop plays backwards (ping-pong)
  Incremental,  // every loop continues from where the previous one ended
};

namespace tween_detail {
struct HandleAccess;
}

class TweenHandle {
 public:
  TweenHandle() = default;

  // Alive: built and not yet killed or completed.
  bool IsActive() const;
  // Active, not paused and not yet at its end.
  bool IsPlaying() const;
  // Time played after the start delay: all loops so far, or within the current loop.
  float Elapsed(bool includeLoops = true) const;
  // One loop, or all loops (infinity for endless loops). 0 for a dead handle.
  float Duration(bool includeLoops = true) const;
  int CompletedLoops() const;

  void Pause();
  void Play();
  // Ends the tween where it stands (OnKill runs); with `complete`, first jumps to its end
  // (OnComplete runs). Safe from inside any of its own callbacks.
  void Kill(bool complete = false);
  // Jumps to the end (the end of the current loop for endless loops), runs OnComplete, kills.
  void Complete();

  explicit operator bool() const { return IsActive(); }
  bool operator==(const TweenHandle&) const = default;

 protected:
  friend struct tween_detail::HandleAccess;
  TweenHandle(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
  uint32_t index_ = 0;
  uint32_t generation_ = 0;  // 0: the null handle
};

// The settings shared by value tweens and sequences; each returns the handle for chaining.
template <class Self>
class TweenSettings : public TweenHandle {
 public:
  Self& SetEase(Ease ease);
  Self& SetEase(EaseFunction ease);
  // Waits this long before starting (once, not per loop).
  Self& SetDelay(float seconds);
  // `count` plays in all; -1 loops for ever. Inside a sequence endless loops play once.
  Self& SetLoops(int count, LoopType type = LoopType::Restart);
  // Runs on unscaled time (keeps moving while the game's time scale is 0).
  Self& SetUpdate(bool ignoreTimeScale);
  // Binds the tween to an object: it dies, without completing, once the object is destroyed,
  // and Tween::Kill / Pause / Play on that object reach it. A tween whose setter touches a
  // scene object must be linked to it. SetTarget is the same binding.
  Self& SetLink(const Object& target);
  Self& SetTarget(const Object& target) { return SetLink(target); }

  // Every update while running (after the new value is applied).
  Self& OnUpdate(std::function<void()> fn);
  // At the end of every loop.
  Self& OnStepComplete(std::function<void()> fn);
  // Once, when the tween reaches its end.
  Self& OnComplete(std::function<void()> fn);
  // Once, when the tween ends for any reason (completed, killed, target destroyed).
  Self& OnKill(std::function<void()> fn);

 protected:
  using TweenHandle::TweenHandle;
  Self& self() { return static_cast<Self&>(*this); }
};

// A tween of one value (through a getter and a setter, or a transform property).
class Tweener : public TweenSettings<Tweener> {
 public:
  Tweener() = default;
  // The end value is an offset from the start value (read when the tween starts).
  Tweener& SetRelative(bool relative = true);
  // Plays from the given value to the current one instead: reads the current value now and
  // jumps to the given one at once. With `relative`, the given value is an offset.
  Tweener& From(bool relative = false);

 private:
  friend struct tween_detail::HandleAccess;
  using TweenSettings<Tweener>::TweenSettings;
};

}  // namespace hl
