/*
 * Keeps the analytics session's key, channel, user and console flag in one process-wide state, and
 * turns the client's calls into analytics log lines. Setters change that state first and then log
 * it, while pause, resume and end only log. None of them checks that the client was started.
 */
#include "sdk/umeng/umeng_analytics.h"

#include "engine/base/log.h"
#include "sdk/log/analytics_log.h"

namespace hl::sdk::umeng {
namespace {
struct State {
  bool started = false;
  std::string appKey, channel, user;
  bool logEnabled = true;  // the client logs to the console until told otherwise
};
// Built on first use and never deleted, so it can still be used while other static objects are
// being destroyed.
State& S() {
  static auto* state = new State;
  return *state;
}
constexpr std::string_view kClient = "umeng";
}  // namespace

bool GA::IsAppKeyShaped(std::string_view key) {
  // Length is tested first, so an empty key fails here; 24 characters with one "A" among them fail
  // in the loop.
  if (key.size() != 24) return false;
  for (char c : key)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

void GA::StartWithAppKeyAndChannelId(std::string_view appKey, std::string_view channelId) {
  if (!IsAppKeyShaped(appKey))
    Log::Warning("Umeng: app key: expected 24 lower-case hexadecimal characters, got \"" + std::string(appKey) + "\"");
  State& s = S();
  // Reached for a malformed key too; a second start replaces the key and channel.
  s.started = true;
  s.appKey = std::string(appKey);
  s.channel = std::string(channelId);
  AnalyticsLog::Write(kClient, "StartWithAppKeyAndChannelId", std::nullopt, std::nullopt,
                      {{"appKey", s.appKey}, {"channel", s.channel}});
}

void GA::SetLogEnabled(bool enabled) {
  S().logEnabled = enabled;
  AnalyticsLog::Write(kClient, "SetLogEnabled", std::nullopt, std::nullopt, {{"enabled", enabled}});
}

void GA::ProfileSignIn(std::string_view userId) {
  S().user = std::string(userId);
  AnalyticsLog::Write(kClient, "ProfileSignIn", std::nullopt, std::nullopt, {{"userId", S().user}});
}

void GA::OnPause() { AnalyticsLog::Write(kClient, "OnPause"); }
void GA::OnResume() { AnalyticsLog::Write(kClient, "OnResume"); }
void GA::OnKillProcess() { AnalyticsLog::Write(kClient, "OnKillProcess"); }

bool GA::IsStarted() { return S().started; }
const std::string& GA::AppKey() { return S().appKey; }
const std::string& GA::Channel() { return S().channel; }
bool GA::IsLogEnabled() { return S().logEnabled; }
const std::string& GA::SignedInUser() { return S().user; }
// Assigns in place, so references handed out by the getters stay valid but now read empty strings;
// console logging is on again.
void GA::Reset() { S() = State{}; }

}  // namespace hl::sdk::umeng
