#include "sdk/admob/network.h"

#include <algorithm>

namespace hl::sdk::admob::internal {

Network& Network::Get() {
  static auto* network = new Network;  // outlives every client object, even static ones
  return *network;
}

void Network::SetSettings(const TestNetworkSettings& settings) {
  settings_ = settings;
  rng_.seed(settings.seed);
}

double Network::Uniform(double lo, double hi) {
  if (hi < lo) std::swap(lo, hi);
  // 53 random bits: the same draws on every standard library.
  double unit = static_cast<double>(rng_() >> 11) * (1.0 / 9007199254740992.0);
  return lo + (hi - lo) * unit;
}

Network::LoadDraw Network::DrawLoad() {
  LoadDraw draw;
  draw.latency = Uniform(settings_.latencyMin, settings_.latencyMax);
  // fill 1 always fills and fill 0 never does, whatever the draw.
  double roll = Uniform(0.0, 1.0);
  draw.filled = settings_.fill >= 1.0 || roll < settings_.fill;
  draw.answers = settings_.fault != NetworkFault::NeverAnswer;
  return draw;
}

void Network::Push(const std::shared_ptr<CallbackTarget>& target, double due, std::function<void()> fn) {
  queue_.emplace(std::make_pair(due, ++seq_), Entry{target, std::move(fn)});
}

void Network::PostCallback(const std::shared_ptr<CallbackTarget>& target, double delay, std::function<void()> fn) {
  double due = now_ + std::max(0.0, delay);
  if (settings_.fault == NetworkFault::LateCallbacks) due += Uniform(settings_.lateDelayMin, settings_.lateDelayMax);
  due = std::max(due, target->lastCallbackDue);
  target->lastCallbackDue = due;
  if (settings_.fault == NetworkFault::DuplicateCallbacks) Push(target, due, fn);
  Push(target, due, std::move(fn));
}

void Network::PostTimer(const std::shared_ptr<CallbackTarget>& target, double delay, std::function<void()> fn) {
  Push(target, now_ + std::max(0.0, delay), std::move(fn));
}

void Network::Tick(double dt) {
  now_ += std::max(0.0, dt);
  const uint64_t lastSeq = seq_;
  for (;;) {
    // Entries posted during this tick wait; everything older that is due runs.
    auto next = queue_.end();
    for (auto it = queue_.begin(); it != queue_.end() && it->first.first <= now_ + 1e-9; ++it)
      if (it->first.second <= lastSeq) {
        next = it;
        break;
      }
    if (next == queue_.end()) break;
    Entry entry = std::move(next->second);
    queue_.erase(next);
    // Holding the target keeps its events alive while the callback raises them, even when a
    // handler destroys the object that owns it.
    if (auto alive = entry.target.lock()) entry.fn();
  }
}

void Network::Reset() {
  queue_.clear();
  now_ = 0;
  seq_ = 0;
  settings_ = TestNetworkSettings{};
  rng_.seed(settings_.seed);
}

}  // namespace hl::sdk::admob::internal
