#include "engine/routines/routine.h"

#include <algorithm>
#include <exception>

#include "engine/base/clock.h"
#include "engine/base/log.h"

namespace hl {

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine failed: ") + e.what());
  } catch (...) {
    Log::Error("routine failed");
  }
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  h.promise().wait = {WaitKind::GameTime, Time::timeAsDouble() + seconds, 0, {}};
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  h.promise().wait = {WaitKind::Realtime, Time::realtimeSinceStartup() + static_cast<double>(seconds), 0, {}};
}
void WaitForFrames::await_suspend(Routine::Handle h) const {
  h.promise().wait = {WaitKind::Frames, 0, Time::frameCount() + std::max(1, frames), {}};
}
void WaitUntil::await_suspend(Routine::Handle h) const {
  h.promise().wait = {WaitKind::Until, 0, 0, predicate};
}

RoutineScheduler& RoutineScheduler::Main() {
  // Never destroyed: components may stop their routines during static destruction.
  static auto* scheduler = new RoutineScheduler;
  return *scheduler;
}

RoutineId RoutineScheduler::Start(const void* owner, std::weak_ptr<char> life, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  // Registered first, so that its owner stopping it during its first part is heard; then it
  // runs synchronously up to its first wait, like any call.
  auto entry = std::make_shared<RoutineEntry>(RoutineEntry{++nextId_, owner, std::move(life), h});
  routines_.push_back(entry);
  Resume(entry);
  return entry->handle ? entry->id : 0;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineEntry>& e) {
  e->running = true;
  e->handle.promise().wait = {};
  e->handle.resume();
  e->running = false;
  if (e->stopped || e->handle.done()) std::exchange(e->handle, {}).destroy();
}

void RoutineScheduler::Destroy(RoutineEntry& e) {
  if (!e.handle) return;
  // A frame that is executing (its own or a routine it started called here) is destroyed by
  // its Resume once it has suspended.
  if (e.running) {
    e.stopped = true;
    return;
  }
  // Out of the entry first: the frame's destructors may call back in here.
  std::exchange(e.handle, {}).destroy();
}

void RoutineScheduler::Stop(RoutineId id) {
  // Index loop: destroying a frame may run destructors that start routines.
  for (size_t i = 0; i < routines_.size(); ++i)
    if (routines_[i]->id == id) Destroy(*routines_[i]);
}

void RoutineScheduler::StopAll(const void* owner) {
  for (size_t i = 0; i < routines_.size(); ++i)
    if (routines_[i]->owner == owner) Destroy(*routines_[i]);
}

void RoutineScheduler::Invoke(const void* owner, std::weak_ptr<char> life, std::string name, std::function<void()> fn,
                              float delay, float repeatRate) {
  invokes_.push_back({owner, std::move(life), std::move(name), std::move(fn),
                      Time::timeAsDouble() + std::max(0.0f, delay), repeatRate});
}

void RoutineScheduler::CancelInvoke(const void* owner) {
  for (auto& e : invokes_)
    if (e.owner == owner) e.cancelled = true;
}

void RoutineScheduler::CancelInvoke(const void* owner, const std::string& name) {
  for (auto& e : invokes_)
    if (e.owner == owner && e.name == name) e.cancelled = true;
}

bool RoutineScheduler::IsInvoking(const void* owner, const std::string& name) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
    return !e.cancelled && e.owner == owner && e.name == name && !e.life.expired();
  });
}

bool RoutineScheduler::Ready(const WaitSpec& w) const {
  switch (w.kind) {
    case WaitKind::None: return true;
    case WaitKind::GameTime: return Time::timeAsDouble() >= w.until - 1e-9;
    case WaitKind::Realtime: return Time::realtimeSinceStartup() >= w.until - 1e-9;
    case WaitKind::Frames: return Time::frameCount() >= w.frame;
    case WaitKind::Until: return w.predicate && w.predicate();
  }
  return true;
}

void RoutineScheduler::Tick() {
  ++ticking_;
  // Timed calls first, then routines; each list is walked up to the length it had at the start,
  // so what is started during the tick waits for the next one. A call may add to a list (moving
  // it) or clear it, so every step indexes again and copies what it runs.
  const size_t invokeCount = invokes_.size();
  const double now = Time::timeAsDouble();
  for (size_t i = 0; i < invokeCount && i < invokes_.size(); ++i) {
    InvokeEntry& e = invokes_[i];
    if (e.cancelled || e.life.expired()) {
      e.cancelled = true;
      continue;
    }
    if (now + 1e-9 < e.next) continue;
    auto fn = e.fn;
    if (e.rate > 0)
      e.next += e.rate;
    else
      e.cancelled = true;
    fn();
  }
  const size_t routineCount = routines_.size();
  for (size_t i = 0; i < routineCount && i < routines_.size(); ++i) {
    std::shared_ptr<RoutineEntry> e = routines_[i];
    if (!e->handle || e->running) continue;
    if (e->life.expired()) {
      Destroy(*e);
      continue;
    }
    // A WaitUntil predicate runs code too: it may stop this routine (or clear everything).
    e->running = true;
    const bool ready = Ready(e->handle.promise().wait);
    e->running = false;
    if (e->stopped) {
      std::exchange(e->handle, {}).destroy();
      continue;
    }
    if (ready) Resume(e);
  }
  --ticking_;
  if (ticking_ == 0) {
    std::erase_if(routines_, [](const std::shared_ptr<RoutineEntry>& e) { return !e->handle; });
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
  }
}

void RoutineScheduler::Clear() {
  for (size_t i = 0; i < routines_.size(); ++i) Destroy(*routines_[i]);
  for (auto& e : invokes_) e.cancelled = true;
  // During a tick the lists are still being walked; its end drops the dead entries.
  if (ticking_ > 0) return;
  routines_.clear();
  invokes_.clear();
}

size_t RoutineScheduler::RoutineCount() const {
  return std::count_if(routines_.begin(), routines_.end(),
                       [](const std::shared_ptr<RoutineEntry>& e) { return e->handle && !e->stopped; });
}
size_t RoutineScheduler::InvokeCount() const {
  return std::count_if(invokes_.begin(), invokes_.end(), [](const InvokeEntry& e) { return !e.cancelled; });
}

}  // namespace hl
