/*
 * Starts the two analytics clients on waking and sends the game's events. Umeng is set up from
 * Awake alone, while the Facebook start runs again on each return to the app. LogEvent goes to
 * Facebook, not to Umeng, and mirrors each event it sends to the report stream.
 */
#include "game/analytics/game_an.h"

#include "engine/base/report.h"
#include "game/config/mopub_ad_unit.h"
#include "sdk/facebook/app_events.h"
#include "sdk/umeng/umeng_analytics.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace hl {

using sdk::facebook::FB;
using sdk::umeng::GA;

std::string_view GameAn::UmengChannel() {
#if defined(__ANDROID__)
  return "Android";
#elif defined(__APPLE__) && TARGET_OS_IPHONE
  return "IOS";
#else
  return "Unknown";
#endif
}

void GameAn::LogEvent(std::string_view eventID) { LogEvent(eventID, 1.0f, {}); }

void GameAn::LogEvent(std::string_view logEvent, std::optional<float> valueToSum, const sdk::Parameters& parameters) {
  // The early return also skips the report, so an "analytics" entry means the event was handed to
  // Facebook.
  if (!FB::IsInitialized()) return;
  FB::LogAppEvent(logEvent, valueToSum, parameters);
  // A missing value is reported as JSON null, which keeps it apart from a real 0.
  Report::Emit("analytics", {{"name", logEvent},
                             {"value", valueToSum ? nlohmann::json(*valueToSum) : nlohmann::json(nullptr)},
                             {"params", sdk::ToJson(parameters)}});
}

void GameAn::Awake() {
  InitUmeng();
  InitFaceBook();
}

void GameAn::InitUmeng() {
  GA::StartWithAppKeyAndChannelId(MoPubAdUnit::UmengAppKey(), UmengChannel());
  GA::SetLogEnabled(false);
  GA::ProfileSignIn(kUmengUserId);
}

void GameAn::InitFaceBook() {
  if (FB::IsInitialized()) {
    FB::ActivateApp();
  } else {
    // The callback may run after this component is gone; it needs nothing from it.
    FB::Init([] { FB::ActivateApp(); });
  }
}

void GameAn::OnApplicationPause(bool paused) {
  if (!paused) InitFaceBook();
}

}  // namespace hl
