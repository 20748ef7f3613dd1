/*
 * Builds a sequence's timeline: a list of items sorted by start time, a total duration and the
 * start of the tween added last. The tween methods go through Add, which checks both sides, works
 * out the start time and hands the child over to the sequence; intervals and callbacks edit the
 * timeline directly. Every building method returns the sequence itself, so a refused step leaves
 * the chain usable.
 */
#include "engine/tween/sequence.h"

#include <algorithm>
#include <string>

#include "engine/base/log.h"
#include "engine/tween/tween_core.h"

namespace hl {
using tween_detail::Core;
using tween_detail::HandleAccess;
using tween_detail::kNone;
using tween_detail::Pool;
using tween_detail::SequenceItem;

namespace {
// Cannot clash with a real time, since Insert clamps its time to zero or more.
constexpr double kAtEnd = -1;

// A dead handle is refused silently; a sequence that has started or is nested gets a warning.
Core* Buildable(const Sequence& s, const char* what) {
  Core* t = HandleAccess::Resolve(s);
  if (!t || t->killed) return nullptr;
  if (t->started || t->parent != kNone) {
    Log::Warning(std::string("sequence: ") + what + " ignored: the sequence has started or sits in another sequence");
    return nullptr;
  }
  return t;
}

// upper_bound puts a new item after those with an equal start, so items at the same time stay in
// the order they were placed.
void Place(Core& seq, SequenceItem item) {
  auto at = std::upper_bound(seq.items.begin(), seq.items.end(), item.start,
                             [](double time, const SequenceItem& i) { return time < i.start; });
  seq.items.insert(at, std::move(item));
}

// lastStart moves too, so a Join after PrependInterval still lines up with the same tween.
void Shift(Core& seq, double by) {
  for (SequenceItem& item : seq.items) item.start += by, item.end += by;
  seq.duration += by;
  seq.lastStart += by;
}

// Takes `tween` into the sequence at `at` (kAtEnd: the current end). Prepending shifts the rest.
void Add(const Sequence& s, const TweenHandle& tween, double at, bool prepend, const char* what) {
  Core* seq = Buildable(s, what);
  if (!seq) return;
  Core* child = HandleAccess::Resolve(tween);
  if (!child || child->killed) return;
  // A loop of sequences cannot form either: one that already sits inside another is refused by
  // Buildable above.
  if (child == seq || child->started || child->parent != kNone) {
    Log::Warning(std::string("sequence: ") + what +
                 " ignored: only a tween that has not started and sits in no sequence can be added");
    return;
  }
  // An endless child would have no end from which to compute the sequence's length.
  if (child->loops < 0) {
    Log::Warning("sequence: a tween with endless loops plays once inside a sequence");
    child->loops = 1;
  }
  const double length = tween_detail::FullDuration(*child);
  if (prepend) {
    Shift(*seq, length);
    at = 0;
  } else if (at == kAtEnd) {
    at = seq->duration;
  }
  // From now on the pool leaves it to the sequence (it drops it from its lists at the next update).
  child->parent = seq->self;
  // Clears a pause set on the child before it was added.
  child->playing = true;
  // With duration 2, appending a 0.5 s tween gives duration 2.5 and lastStart 2; joining a 1 s
  // tween then starts at 2 and stretches the duration to 3.
  seq->duration = std::max(seq->duration, at + length);
  seq->lastStart = at;
  tween_detail::AddChildLink(*seq, child->link);
  // Links gathered by a nested sequence are passed up, so the outer one knows the targets at every
  // depth.
  for (const tween_detail::Link& l : child->childLinks) tween_detail::AddChildLink(*seq, l);
  Pool::Get().sweepNeeded = true;
  Place(*seq, SequenceItem{at, child->self, false, {}, at + length});
}
}  // namespace

Sequence Sequence::Create() { return HandleAccess::Make<Sequence>(Pool::Get().Create(tween_detail::Kind::Sequence)); }

Sequence& Sequence::Append(const TweenHandle& tween) {
  Add(*this, tween, kAtEnd, false, "Append");
  return *this;
}

Sequence& Sequence::Prepend(const TweenHandle& tween) {
  Add(*this, tween, 0, true, "Prepend");
  return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
  if (Core* seq = Buildable(*this, "Join")) Add(*this, tween, seq->lastStart, false, "Join");
  return *this;
}

Sequence& Sequence::Insert(float atTime, const TweenHandle& tween) {
  Add(*this, tween, std::max(0.0f, atTime), false, "Insert");
  return *this;
}

// Adds no item and leaves lastStart alone: a later Append starts after the gap, while a Join still
// goes to the last tween's start.
Sequence& Sequence::AppendInterval(float seconds) {
  if (Core* seq = Buildable(*this, "AppendInterval")) seq->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (Core* seq = Buildable(*this, "PrependInterval")) Shift(*seq, std::max(0.0f, seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (Core* seq = Buildable(*this, "AppendCallback")) Place(*seq, SequenceItem{seq->duration, kNone, false, std::move(fn)});
  return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
  if (Core* seq = Buildable(*this, "InsertCallback")) {
    const double at = std::max(0.0f, atTime);
    // The timeline grows to reach a callback placed beyond its current end.
    seq->duration = std::max(seq->duration, at);
    Place(*seq, SequenceItem{at, kNone, false, std::move(fn)});
  }
  return *this;
}

}  // namespace hl
