/*
 * Hands out tween records from recycled or newly allocated slots, steps the running ones and takes
 * back the dead. A new tween waits in pending_, joins running_ at the next update and, once
 * killed, stays there until a sweep at the end of an update puts its slot on free_. A tween placed
 * in a sequence is dropped from these lists and recycled with that sequence.
 */
#include <algorithm>

#include "engine/tween/tween_core.h"

namespace hl::tween_detail {

Pool& Pool::Get() {
  static Pool pool;
  return pool;
}

Core& Pool::Create(Kind kind) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    // With one chunk, used_ at 256 adds a second, and index 256 becomes its slot 0.
    if (used_ == chunks_.size() * kChunkSize) chunks_.push_back(std::make_unique<Core[]>(kChunkSize));
    index = used_++;
  }
  Core& t = Slot(index);
  t.self = index;
  t.inUse = true;
  t.kind = kind;
  t.ease = kind == Kind::Sequence ? Eases::Linear : EaseFunctionOf(defaultEase);
  pending_.push_back(index);
  return t;
}

Core* Pool::Resolve(uint32_t index, uint32_t generation) {
  if (index >= used_) return nullptr;
  Core& t = Slot(index);
  return t.inUse && t.generation == generation ? &t : nullptr;
}

// Raises the generation so old handles stop resolving, skipping 0, which marks the null handle.
// The inUse test keeps a slot reached twice, by its sequence and by a list, from entering free_
// twice.
void Pool::Recycle(Core& t) {
  if (!t.inUse) return;
  for (SequenceItem& item : t.items)
    if (item.child != kNone) Recycle(Slot(item.child));
  // Reset field by field, keeping the vectors' capacity for the next tween in this slot.
  const uint32_t next = t.generation + 1 == 0 ? 1 : t.generation + 1;
  const uint32_t self = t.self;
  std::vector<Link> childLinks = std::move(t.childLinks);
  std::vector<SequenceItem> items = std::move(t.items);
  childLinks.clear();
  items.clear();
  t = Core{};
  t.generation = next;
  t.self = self;
  t.childLinks = std::move(childLinks);
  t.items = std::move(items);
  free_.push_back(self);
}

void Pool::Update(float dt, float unscaledDt) {
  if (updating_) return;
  updating_ = true;
  dt = std::max(dt, 0.0f);
  unscaledDt = std::max(unscaledDt, 0.0f);
  // Tweens built since the last update join now; those built during this one wait for the next.
  for (uint32_t i : pending_)
    if (!Slot(i).Nested()) running_.push_back(i);
  pending_.clear();
  // Create adds to pending_, so running_ does not grow while callbacks build tweens.
  const size_t count = running_.size();
  for (size_t k = 0; k < count; ++k) {
    Core& t = Slot(running_[k]);
    if (t.killed || t.Nested()) continue;
    // Tested before the playing flag, so a paused tween also dies with its target.
    if (t.linked && !LinksAlive(t)) {
      Kill(t);
      continue;
    }
    if (!t.playing || t.complete) continue;
    Advance(t, t.ignoreTimeScale ? unscaledDt : dt);
  }
  Sweep();
  updating_ = false;
}

void Pool::Sweep() {
  if (!sweepNeeded) return;
  sweepNeeded = false;
  auto gone = [this](uint32_t i) {
    Core& t = Slot(i);
    if (t.Nested()) return true;  // owned (and recycled) by its sequence from now on
    if (!t.killed) return false;
    Recycle(t);
    return true;
  };
  running_.erase(std::remove_if(running_.begin(), running_.end(), gone), running_.end());
}

void Pool::Reset() {
  if (Busy()) {
    ForEachTopLevel([](Core& t) {
      if (!t.Nested()) Kill(t);
    });
    return;
  }
  for (uint32_t i : running_) Recycle(Slot(i));
  for (uint32_t i : pending_) Recycle(Slot(i));
  running_.clear();
  pending_.clear();
  shakeCounter = 0;
  sweepNeeded = false;
}

// A sequence of three tweens counts as one.
size_t Pool::ActiveCount() {
  size_t n = 0;
  ForEachTopLevel([&n](Core& t) {
    if (!t.killed && !t.Nested()) ++n;
  });
  return n;
}

}  // namespace hl::tween_detail
