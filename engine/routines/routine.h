#pragma once
// Timed routines on C++20 coroutines, and delayed / repeated calls.
//
//   Routine Blink() { while (true) { co_await WaitForSeconds(0.5f); Toggle(); } }
//   StartCoroutine(Blink());           // on a Component: runs to its first wait at once
//
// Waits are in game time (WaitForSeconds), realtime (WaitForSecondsRealtime) or frames
// (WaitForFrames, NextFrame). Every routine and call has an owner; the scheduler drops them
// when the owner's life token expires or the owner stops them.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hl {

enum class WaitKind { None, GameTime, Realtime, Frames, Until };

struct WaitSpec {
  WaitKind kind = WaitKind::None;
  double until = 0;          // game time or realtime at which to resume
  int64_t frame = 0;         // frame count at which to resume
  std::function<bool()> predicate;
};

class Routine {
 public:
  struct promise_type {
    WaitSpec wait;
    Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// Awaitables. Each records in the promise when the routine may resume.
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
struct WaitForFrames {
  explicit WaitForFrames(int n) : frames(n) {}
  int frames;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
inline WaitForFrames NextFrame() { return WaitForFrames(1); }
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

using RoutineId = uint64_t;

// Runs every routine and timed call of the app. The app loop calls Tick once a frame, after
// the frame updates; routines resume inside it.
//
// Anything may be started, stopped or cleared from inside a routine or a timed call: a routine
// is registered before its first part runs (so stopping its owner there stops it), and a frame
// that is executing (however deeply routines start one another) is destroyed only once it has
// suspended again.
class RoutineScheduler {
 public:
  static RoutineScheduler& Main();

  // `owner` identifies who stops it; `life` expires when the owner is destroyed. Runs the
  // routine to its first wait at once; 0 when it ended or was stopped there.
  RoutineId Start(const void* owner, std::weak_ptr<char> life, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const void* owner);

  void Invoke(const void* owner, std::weak_ptr<char> life, std::string name, std::function<void()> fn,
              float delay, float repeatRate = -1.0f);
  void CancelInvoke(const void* owner);
  void CancelInvoke(const void* owner, const std::string& name);
  bool IsInvoking(const void* owner, const std::string& name) const;

  void Tick();
  // Stops every routine and call (scene reset). Safe during Tick.
  void Clear();
  size_t RoutineCount() const;
  size_t InvokeCount() const;

 private:
  struct RoutineEntry {
    RoutineId id;
    const void* owner;
    std::weak_ptr<char> life;
    Routine::Handle handle;
    bool running = false;  // inside its resume, possibly with other routines nested in it
    bool stopped = false;  // asked to stop while running: destroyed when the resume returns
  };
  struct InvokeEntry {
    const void* owner;
    std::weak_ptr<char> life;
    std::string name;
    std::function<void()> fn;
    double next;
    float rate;
    bool cancelled = false;
  };
  bool Ready(const WaitSpec& w) const;
  void Resume(const std::shared_ptr<RoutineEntry>& e);
  void Destroy(RoutineEntry& e);

  // Shared so an entry outlives its slot while it runs (the list may be cleared meanwhile).
  std::vector<std::shared_ptr<RoutineEntry>> routines_;
  std::vector<InvokeEntry> invokes_;
  RoutineId nextId_ = 0;
  int ticking_ = 0;
};

}  // namespace hl
