#pragma once
// Inside of the AdMob client (not for the game): the simulated network's clock, its own
// random generator and the queue of timed callbacks that TickClients delivers.
//
// Every pending callback holds a weak handle on the client object it belongs to; when that
// object is destroyed first, the callback is dropped instead of reaching a dead object.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <utility>

#include "sdk/admob/ad_types.h"
#include "sdk/admob/test_network.h"

namespace hl::sdk::admob::internal {

// Base of every client object's shared state; the handle the queue watches.
struct CallbackTarget {
  virtual ~CallbackTarget() = default;
  double lastCallbackDue = 0;  // callbacks of one object arrive in the order they were made
};

class Network {
 public:
  static Network& Get();

  const TestNetworkSettings& settings() const { return settings_; }
  void SetSettings(const TestNetworkSettings& settings);

  // Seconds on the client's clock (unscaled frame time, summed by Tick).
  double Now() const { return now_; }

  // What the network will answer to one load.
  struct LoadDraw {
    bool answers = true;  // false under NeverAnswer
    bool filled = true;
    double latency = 0;
  };
  LoadDraw DrawLoad();

  // A callback to the app after `delay`; the configured faults apply to it.
  void PostCallback(const std::shared_ptr<CallbackTarget>& target, double delay, std::function<void()> fn);
  // A timer of the client itself (refresh, countdown); no faults apply.
  void PostTimer(const std::shared_ptr<CallbackTarget>& target, double delay, std::function<void()> fn);

  // Advances the clock and runs everything due, in due order. Callbacks posted while running
  // wait for the next tick.
  void Tick(double dt);
  void Reset();
  size_t PendingCount() const { return queue_.size(); }

 private:
  struct Entry {
    std::weak_ptr<CallbackTarget> target;
    std::function<void()> fn;
  };
  double Uniform(double lo, double hi);
  void Push(const std::shared_ptr<CallbackTarget>& target, double due, std::function<void()> fn);

  TestNetworkSettings settings_;
  std::mt19937_64 rng_;
  double now_ = 0;
  uint64_t seq_ = 0;
  std::map<std::pair<double, uint64_t>, Entry> queue_;
};

// Posts one callback of a client object `impl` (which has a `destroyed` flag). `apply` is the
// client's own bookkeeping and runs on the first delivery only; it returns whether the app
// should hear of it. `raise` calls the app's handlers and runs on every delivery, so a
// duplicated callback repeats what the app sees without repeating the client's state change.
template <class T, class Apply, class Raise>
void PostClientCallback(const std::shared_ptr<T>& impl, double delay, Apply apply, Raise raise) {
  std::weak_ptr<T> weak = impl;
  auto verdict = std::make_shared<int>(0);  // 0 not yet applied, 1 raise, 2 drop
  Network::Get().PostCallback(impl, delay, [weak, verdict, apply, raise] {
    auto self = weak.lock();
    if (!self || self->destroyed) return;
    if (*verdict == 0) *verdict = apply(*self) ? 1 : 2;
    if (*verdict == 1) raise(*self);
  });
}

// The same for a callback with no bookkeeping of its own.
template <class T, class Raise>
void PostClientCallback(const std::shared_ptr<T>& impl, double delay, Raise raise) {
  PostClientCallback(impl, delay, [](T&) { return true; }, raise);
}

// Where a full-screen ad (interstitial or rewarded) is in its one-shot life.
enum class FullScreenState { Empty, Loading, Loaded, Showing, Used };

// Starts a full-screen ad's load: the network draws its answer, and the loaded or failed-to-load
// callback arrives after the drawn latency, unless a newer load or a show came first.
// `FailArgs` is the client's failed-to-load argument type.
template <class FailArgs, class Impl>
void StartFullScreenLoad(const std::shared_ptr<Impl>& impl) {
  Impl& i = *impl;
  if (i.destroyed || i.state == FullScreenState::Showing || i.state == FullScreenState::Used) return;
  i.state = FullScreenState::Loading;
  const uint64_t generation = ++i.generation;
  auto draw = Network::Get().DrawLoad();
  if (!draw.answers) return;
  const bool filled = draw.filled;
  PostClientCallback(
      impl, draw.latency,
      [generation, filled](Impl& ad) {
        if (ad.generation != generation || ad.state != FullScreenState::Loading) return false;
        ad.state = filled ? FullScreenState::Loaded : FullScreenState::Empty;
        return true;
      },
      [filled](Impl& ad) {
        if (filled)
          ad.onAdLoaded.Invoke(ad.owner, EventArgs{});
        else
          ad.onAdFailedToLoad.Invoke(ad.owner, FailArgs{{kErrorNoFill, "No fill."}});
      });
}

}  // namespace hl::sdk::admob::internal
