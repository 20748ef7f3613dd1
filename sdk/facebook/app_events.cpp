/*
 * Imitates an asynchronous start with a countdown: Init arms it and collects callbacks, Tick
 * lowers it and runs them at zero. The event calls depend on the flag that Tick sets; calls made
 * too early are counted, not kept for later.
 */
#include "sdk/facebook/app_events.h"

#include <algorithm>
#include <vector>

namespace hl::sdk::facebook {
namespace {
struct State {
  ClientSettings settings;
  bool initialized = false;
  bool pending = false;
  int framesLeft = 0;
  int dropped = 0;
  std::vector<std::function<void()>> callbacks;
};
State& S() {
  static auto* state = new State;
  return *state;
}
constexpr std::string_view kClient = "facebook";
}  // namespace

bool FB::IsInitialized() { return S().initialized; }

void FB::Init(std::function<void()> onInitComplete) {
  State& s = S();
  // Stored before the pending check, so a repeated Init still gets its callback.
  if (onInitComplete) s.callbacks.push_back(std::move(onInitComplete));
  if (s.pending) return;
  s.pending = true;
  if (s.initialized) {
    s.framesLeft = 1;
    return;
  }
  // At least one tick, so a callback never runs inside Init itself. With initFrames 3 the count
  // goes 2, 1, 0 and the third Tick completes.
  s.framesLeft = std::max(1, s.settings.initFrames);
  AnalyticsLog::Write(kClient, "Init", std::nullopt, std::nullopt, {{"appId", s.settings.appId}});
}

void FB::Tick() {
  State& s = S();
  if (!s.pending || --s.framesLeft > 0) return;
  s.pending = false;
  if (!s.initialized) {
    // After a failed start the flag stays false, so another Init goes through the full countdown
    // again.
    s.initialized = !s.settings.initFails;
    AnalyticsLog::Write(kClient, "InitComplete", std::nullopt, std::nullopt, {{"initialized", s.initialized}});
  }
  // A callback may ask again; that starts a fresh round.
  auto callbacks = std::move(s.callbacks);
  s.callbacks.clear();
  for (auto& cb : callbacks) cb();
}

void FB::ActivateApp() {
  if (!S().initialized) {
    ++S().dropped;
    return;
  }
  AnalyticsLog::Write(kClient, "ActivateApp");
}

void FB::LogAppEvent(std::string_view logEvent, std::optional<float> valueToSum, const Parameters& parameters) {
  if (!S().initialized) {
    ++S().dropped;
    return;
  }
  std::optional<double> value;
  if (valueToSum) value = *valueToSum;
  AnalyticsLog::Write(kClient, "LogAppEvent", logEvent, value, parameters.empty() ? nlohmann::json(nullptr) : ToJson(parameters));
}

void FB::SetClientSettings(const ClientSettings& settings) { S().settings = settings; }
const ClientSettings& FB::GetClientSettings() { return S().settings; }
int FB::DroppedCount() { return S().dropped; }
// Also restores the default settings and discards waiting callbacks without running them.
void FB::Reset() { S() = State{}; }

}  // namespace hl::sdk::facebook
