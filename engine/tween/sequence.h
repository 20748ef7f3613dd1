#pragma once
// Sequence: a timeline of tweens and callbacks that plays as one tween.
//
//   Sequence::Create()
//       .Append(Tween::Move(coin, out, 0.1f))
//       .AppendInterval(0.3f)
//       .Append(Tween::Move(coin, counter, 0.4f).SetEase(Ease::Linear))
//       .OnComplete([coin] { Destroy(coin); });
//
// A tween added to a sequence belongs to it: it no longer runs by itself, it starts when the
// sequence's clock reaches it and dies with the sequence. Only a tween that is alive, not yet
// started and in no other sequence can be added, and only to a sequence that has not started
// (building happens before the next tween update). The sequence's length is where its last
// item ends. It plays linearly unless given an ease; its delay comes once, before the first loop.
// A restart loop rewinds every nested tween to its start; a yoyo loop plays them backwards.
// The sequence dies when any nested tween's target is destroyed.
#include <functional>

#include "engine/tween/tween_handle.h"

namespace hl {

class Sequence : public TweenSettings<Sequence> {
 public:
  Sequence() = default;
  static Sequence Create();

  // At the current end.
  Sequence& Append(const TweenHandle& tween);
  // At the start, moving everything else later by its length.
  Sequence& Prepend(const TweenHandle& tween);
  // At the start time of the tween added last (0 when none).
  Sequence& Join(const TweenHandle& tween);
  // At `atTime` seconds; the length grows if it ends later.
  Sequence& Insert(float atTime, const TweenHandle& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atTime, std::function<void()> fn);

 private:
  friend struct tween_detail::HandleAccess;
  using TweenSettings<Sequence>::TweenSettings;
};

}  // namespace hl
