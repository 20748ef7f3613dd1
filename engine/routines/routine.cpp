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
  // Runs synchronously up to its first wait, like any call.
  h.promise().wait = {};
  Routine::Handle outer = running_;
  running_ = h;
  h.resume();
  running_ = outer;
  if (h.done()) {
    h.destroy();
    return 0;
  }
  RoutineId id = ++nextId_;
  routines_.push_back({id, owner, std::move(life), h});
  return id;
}

void RoutineScheduler::Destroy(RoutineEntry& e) {
  // A routine that stops itself is destroyed once its resume has returned.
  if (e.handle && e.handle == running_)
    stopRunning_ = true;
  else if (e.handle)
    e.handle.destroy();
  e.handle = {};
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& e : routines_)
    if (e.id == id && e.handle) Destroy(e);
}

void RoutineScheduler::StopAll(const void* owner) {
  for (auto& e : routines_)
    if (e.owner == owner && e.handle) Destroy(e);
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
  // so what is started during the tick waits for the next one.
  const size_t invokeCount = invokes_.size();
  const double now = Time::timeAsDouble();
  for (size_t i = 0; i < invokeCount; ++i) {
    if (invokes_[i].cancelled || invokes_[i].life.expired()) {
      invokes_[i].cancelled = true;
      continue;
    }
    if (now + 1e-9 < invokes_[i].next) continue;
    auto fn = invokes_[i].fn;  // the call may add invokes and move the vector
    if (invokes_[i].rate > 0)
      invokes_[i].next += invokes_[i].rate;
    else
      invokes_[i].cancelled = true;
    fn();
  }
  const size_t routineCount = routines_.size();
  for (size_t i = 0; i < routineCount; ++i) {
    if (!routines_[i].handle) continue;
    if (routines_[i].life.expired()) {
      Destroy(routines_[i]);
      continue;
    }
    if (!Ready(routines_[i].handle.promise().wait)) continue;
    Routine::Handle h = routines_[i].handle;
    h.promise().wait = {};
    running_ = h;
    h.resume();
    running_ = {};
    if (stopRunning_) {
      stopRunning_ = false;
      h.destroy();
      continue;
    }
    // The resume may have grown the vector; index again.
    if (routines_[i].handle && routines_[i].handle.done()) Destroy(routines_[i]);
  }
  --ticking_;
  if (ticking_ == 0) {
    std::erase_if(routines_, [](const RoutineEntry& e) { return !e.handle; });
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
  }
}

void RoutineScheduler::Clear() {
  for (auto& e : routines_) Destroy(e);
  routines_.clear();
  invokes_.clear();
}

size_t RoutineScheduler::RoutineCount() const {
  return std::count_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return bool(e.handle); });
}
size_t RoutineScheduler::InvokeCount() const {
  return std::count_if(invokes_.begin(), invokes_.end(), [](const InvokeEntry& e) { return !e.cancelled; });
}

}  // namespace hl
