// Moving tweens along their timelines. A tween's timeline is its delay followed by its loops;
// a sequence's loop is a timeline of its own on which nested tweens and callbacks sit. Every
// callback may kill or jump any tween, so after each one the tween being moved checks whether
// it was disturbed and, if so, stops at once and leaves the new state alone.
#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/scene/object.h"
#include "engine/tween/tween_core.h"

namespace hl::tween_detail {
namespace {
// Frame times summed in floating point land a hair before an exact end; this much is "there".
constexpr double kEndTolerance = 1e-6;

bool Disturbed(const Core& t, uint32_t epoch) { return t.killed || t.epoch != epoch; }

// Runs one of the tween's callbacks held out of its slot, so that the callback may replace it
// (or re-enter the tween, which then finds no callback to run again) without destroying the
// running closure. A replacement made meanwhile stays; otherwise the callback goes back.
void CallHeld(Core& t, std::function<void()> Core::*slot, CallbackBit bit) {
  if (!(t.callbacks & bit) || !(t.*slot)) return;  // empty while held by an outer call
  std::function<void()> fn;
  fn.swap(t.*slot);
  const uint32_t edits = t.callbackEdits;
  Pool& pool = Pool::Get();
  ++pool.callbackDepth;
  fn();
  --pool.callbackDepth;
  if (t.callbackEdits == edits) (t.*slot).swap(fn);
}

bool Call(Core& t, std::function<void()> Core::*slot, CallbackBit bit, uint32_t epoch) {
  CallHeld(t, slot, bit);
  return !Disturbed(t, epoch);
}

bool Run(Core& seq, double from, double to, bool fire, bool loopForward);

// The steady state of a started tween: time `e` on its timeline stays inside the loop it is in,
// short of its end. Gives the raw progress within that loop, or -1 when Goto must take the move
// (starting, a loop's end, the end, a tween of no length).
inline double InLoop(const Core& t, double e) {
  if (!t.started || t.perSecond <= 0) return -1;
  const double raw = (e - t.delay) * t.perSecond - t.loop;  // as Goto works it out
  if (raw >= 0 && raw < 1 && (t.loops < 0 || e < FullDuration(t) - kEndTolerance)) return raw;
  return -1;
}

// What Goto does for a move InLoop allowed, without the rest of its cases: a tween or sequence
// moved along by every update pays only for its values (and a sequence for its children).
inline bool StepInLoop(Core& t, double e, double raw, bool fire) {
  const uint32_t epoch = t.epoch;
  if (e < t.elapsed) t.complete = false;
  t.elapsed = e;
  const bool backward = IsBackward(t, t.loop);
  const double time = backward ? 1 - raw : raw;
  if (t.kind == Kind::Sequence) {
    double p = time;
    if (t.ease != Eases::Linear && time > 0 && time < 1) p = t.ease(static_cast<float>(time));
    if (!Run(t, t.seqTime, std::clamp(p, 0.0, 1.0) * t.duration, fire, !backward) || Disturbed(t, epoch)) return false;
  } else {
    const float v = time <= 0 ? 0.0f : time >= 1 ? 1.0f : t.ease(static_cast<float>(time));
    Write(t, v, t.loopType == LoopType::Incremental ? t.loop : 0);
    if (Disturbed(t, epoch)) return false;
  }
  return !fire || Call(t, &Core::onUpdate, kOnUpdate, epoch);
}

// Moves a sequence's children from `from` to `to` within one loop. Callbacks fire when passed in
// the direction the loop plays; tweens are moved in time order (reverse order going back, so
// that the earliest tween's start value is the one left showing).
bool Run(Core& seq, double from, double to, bool fire, bool loopForward) {
  const uint32_t epoch = seq.epoch;
  const bool moveForward = to >= from;
  const size_t n = seq.items.size();
  Pool& pool = Pool::Get();
  // A child whose whole timeline lies beyond both ends of the move stays where the last full
  // move left it: it is passed without being looked at (most of a long sequence, most steps).
  const bool settled = seq.seqSettled && seq.seqTime == from;
  const double lo = std::min(from, to), hi = std::max(from, to);
  seq.seqSettled = false;
  for (size_t k = 0; k < n; ++k) {
    SequenceItem& item = seq.items[moveForward ? k : n - 1 - k];
    if (item.child == kNone) {
      if (moveForward == loopForward) {
        const bool passed = loopForward ? item.start <= to : item.start >= to;
        if (passed && !item.fired) {
          item.fired = true;
          if (fire && item.callback) {
            Pool& p = Pool::Get();
            ++p.callbackDepth;
            item.callback();
            --p.callbackDepth;
            if (Disturbed(seq, epoch)) return false;
          }
        }
      } else if (item.fired) {
        const bool behind = loopForward ? (item.start > to || to <= 0) : (item.start < to || to >= seq.duration);
        if (behind) item.fired = false;
      }
      continue;
    }
    if (settled && (item.end < lo || item.start > hi)) continue;
    Core& child = pool.Slot(item.child);
    const double childTime = std::clamp(to - item.start, 0.0, FullDuration(child));
    if (!child.started ? to < item.start : childTime == child.elapsed) continue;
    if (const double raw = InLoop(child, childTime); raw >= 0)
      StepInLoop(child, childTime, raw, fire);
    else
      Goto(child, childTime, fire);
    if (Disturbed(seq, epoch)) return false;
  }
  seq.seqTime = to;
  seq.seqSettled = true;
  return true;
}

bool SequenceApply(Core& seq, double to, int loop, int prevLoop, bool fire) {
  const double d = seq.duration;
  auto startOf = [&](int l) { return IsBackward(seq, l) ? d : 0.0; };
  auto endOf = [&](int l) { return IsBackward(seq, l) ? 0.0 : d; };
  auto forward = [&](int l) { return !IsBackward(seq, l); };
  if (loop == prevLoop) return Run(seq, seq.seqTime, to, fire, forward(loop));
  if (loop > prevLoop) {
    // Finish the loop we were in, then put the children where the new loop begins (a restart
    // rewinds them; a yoyo turn leaves them at the end).
    if (!Run(seq, seq.seqTime, endOf(prevLoop), fire, forward(prevLoop))) return false;
    if (!Run(seq, endOf(prevLoop), startOf(loop), false, forward(loop))) return false;
  } else {
    if (!Run(seq, seq.seqTime, 0, false, forward(prevLoop))) return false;
    if (!Run(seq, 0, startOf(loop), false, true)) return false;
  }
  for (SequenceItem& item : seq.items) item.fired = false;
  return Run(seq, startOf(loop), to, fire, forward(loop));
}

// Applies loop `loop` at raw progress `raw` (0..1 of the loop, before easing).
inline bool ApplyAt(Core& t, int loop, double raw, int prevLoop, bool fire) {
  // Backward loops mirror the time (not the value), so a yoyo eases the same way both ways.
  const bool backward = t.loopType == LoopType::Yoyo && (loop & 1) != 0;
  const double time = backward ? 1 - raw : raw;
  if (t.kind == Kind::Sequence) {
    // A linear sequence keeps the double precision of its clock, so items land exactly.
    double p = time;
    if (t.ease != Eases::Linear && time > 0 && time < 1) p = t.ease(static_cast<float>(time));
    return SequenceApply(t, std::clamp(p, 0.0, 1.0) * t.duration, loop, prevLoop, fire);
  }
  const float v = time <= 0 ? 0.0f : time >= 1 ? 1.0f : t.ease(static_cast<float>(time));
  Write(t, v, t.loopType == LoopType::Incremental ? loop : 0);
  return true;
}
}  // namespace

double FullDuration(const Core& t) {
  if (t.loops < 0) return std::numeric_limits<double>::infinity();
  return t.delay + t.duration * t.loops;
}

bool Goto(Core& t, double e, bool fire, bool toEnd) {
  const uint32_t epoch = t.epoch;
  const bool endless = t.loops < 0;
  const double full = FullDuration(t);
  const double prevE = t.elapsed;
  if (!toEnd) {
    e = std::max(e, 0.0);
    if (!endless && e >= full - kEndTolerance) e = full;
    if (e < t.delay) {
      t.elapsed = e;
      if (!t.started || e >= prevE) return true;
      // Moved back into the delay (a sequence rewinding): show the start again.
      const int prevLoop = t.loop;
      t.complete = false;
      t.loop = 0;
      return ApplyAt(t, 0, 0.0, prevLoop, false);
    }
  }
  if (!t.started) {
    t.started = true;
    t.perSecond = t.duration > 0 ? 1 / t.duration : 0;
    Startup(t);
  }

  int loop;
  double raw = 1;
  bool atEnd = false;
  if (toEnd) {
    loop = endless ? t.loop : t.loops - 1;
    atEnd = true;
    e = endless ? t.delay + t.duration * (loop + 1) : full;
  } else if (t.duration <= 0) {
    // No length: every update is a whole loop.
    loop = endless ? (t.loop < INT_MAX ? t.loop + 1 : t.loop) : t.loops - 1;
    atEnd = !endless;
  } else if (!endless && e >= full) {
    loop = t.loops - 1;
    atEnd = true;
  } else {
    const double progress = (e - t.delay) * t.perSecond;  // in loops
    if (progress < 1) {
      loop = 0;  // the first (most often the only) loop
      raw = progress;
    } else {
      const double whole = std::floor(progress);
      loop = whole >= INT_MAX ? INT_MAX : static_cast<int>(whole);
      if (!endless) loop = std::min(loop, t.loops - 1);
      raw = std::min(progress - loop, 1.0);
    }
  }
  t.elapsed = e;

  const int prevLoop = t.loop;
  const bool wasComplete = t.complete;
  if (atEnd) t.complete = true;
  else if (e < prevE) t.complete = false;
  t.loop = loop;
  if (!ApplyAt(t, loop, raw, prevLoop, fire) || Disturbed(t, epoch)) return false;
  if (!fire) return true;
  if (!Call(t, &Core::onUpdate, kOnUpdate, epoch)) return false;
  const bool justEnded = atEnd && !wasComplete;
  if ((loop > prevLoop || justEnded) && !Call(t, &Core::onStepComplete, kOnStepComplete, epoch)) return false;
  if (justEnded) {
    if (!Call(t, &Core::onComplete, kOnComplete, epoch)) return false;
    if (t.parent == kNone) Kill(t);
  }
  return true;
}

void Advance(Core& t, double dt) {
  const double e = t.elapsed + dt;
  const double raw = InLoop(t, e);
  if (raw >= 0 && t.kind != Kind::Sequence) {
    // The steady state of most tweens, kept as lean as it can be: nothing here can disturb the
    // tween but its own update callback, after which nothing more is done.
    t.elapsed = e;
    const double time = IsBackward(t, t.loop) ? 1 - raw : raw;
    const float v = time <= 0 ? 0.0f : t.ease(static_cast<float>(time));
    Write(t, v, t.loopType == LoopType::Incremental ? t.loop : 0);
    if (t.callbacks & kOnUpdate) CallHeld(t, &Core::onUpdate, kOnUpdate);
  } else if (raw >= 0) {
    StepInLoop(t, e, raw, true);
  } else {
    Goto(t, e, true);
  }
}

void Kill(Core& t) {
  if (t.killed) return;
  t.killed = true;
  t.playing = false;
  ++t.epoch;
  Pool& pool = Pool::Get();
  pool.sweepNeeded = true;
  for (SequenceItem& item : t.items)
    if (item.child != kNone) Kill(pool.Slot(item.child));
  CallHeld(t, &Core::onKill, kOnKill);
}

void Complete(Core& t) {
  if (t.killed || t.complete) return;
  ++t.epoch;
  if (!LinksAlive(t)) {
    Kill(t);
    return;
  }
  Goto(t, FullDuration(t), true, true);
}

bool LinksAlive(const Core& t) {
  if (!t.linked) return true;
  if (t.link.object && t.link.life.expired()) return false;
  for (const Link& l : t.childLinks)
    if (l.life.expired()) return false;
  return true;
}

void SetCallback(Core& t, std::function<void()> Core::*slot, CallbackBit bit, std::function<void()> fn) {
  t.*slot = std::move(fn);
  ++t.callbackEdits;
  if (t.*slot) t.callbacks |= bit;
  else t.callbacks &= static_cast<uint8_t>(~bit);
}

void AddChildLink(Core& seq, const Link& link) {
  if (!link.object) return;
  seq.linked = true;
  // Not skipped when it is the sequence's own target: that one may be replaced later.
  for (const Link& l : seq.childLinks)
    if (l.object == link.object && l.id == link.id) return;
  seq.childLinks.push_back(link);
}

void SetLink(Core& t, const Object& target) {
  t.link = {&target, target.GetInstanceID(), target.LifeToken()};
  t.linked = true;
  // Every sequence holding this tween dies with the target as well.
  Pool& pool = Pool::Get();
  for (uint32_t p = t.parent; p != kNone;) {
    Core& parent = pool.Slot(p);
    AddChildLink(parent, t.link);
    p = parent.parent;
  }
}

bool Targets(const Core& t, const Object* object, const Object* alsoObject) {
  if (!t.linked) return false;
  auto is = [&](const Link& l) {
    if (!l.Alive()) return false;
    return (l.object == object && l.id == object->GetInstanceID()) ||
           (alsoObject && l.object == alsoObject && l.id == alsoObject->GetInstanceID());
  };
  if (is(t.link)) return true;
  return std::any_of(t.childLinks.begin(), t.childLinks.end(), is);
}

}  // namespace hl::tween_detail
