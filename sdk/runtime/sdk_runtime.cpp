/*
 * Drives the analytics, ad and plug-in clients as one unit. It keeps no state of its own: a tick,
 * a folder change or a reset is handed on to the clients' shared instances and static functions.
 */
#include "sdk/runtime/sdk_runtime.h"

#include "engine/base/clock.h"
#include "engine/platform/plugin_messages.h"
#include "sdk/admob/ad_overlay.h"
#include "sdk/admob/mobile_ads.h"
#include "sdk/admob/network.h"
#include "sdk/log/analytics_log.h"
#include "sdk/facebook/app_events.h"
#include "sdk/mopub/native_splash_plugin.h"
#include "sdk/umeng/umeng_analytics.h"

namespace hl::sdk {

void TickClients() { TickClients(Time::unscaledDeltaTime()); }

void TickClients(double dt) {
  facebook::FB::Tick();
  admob::AdOverlay::Main().Tick(dt);
  admob::internal::Network::Get().Tick(dt);
  // The plug-ins' answers reach their receivers on the frame after they were sent, as on a phone.
  PluginMessages::Deliver();
}

void RegisterPlugins() { mopub::RegisterNativeSplashPlugin(); }

void SetDataFolder(const std::filesystem::path& folder) { AnalyticsLog::SetDataFolder(folder); }

void ResetClients() {
  admob::internal::Network::Get().Reset();
  admob::AdOverlay::Main().Reset();
  admob::MobileAds::Reset();
  facebook::FB::Reset();
  umeng::GA::Reset();
  // Leaving the folder comes before the clear, so the log is back in memory and empty.
  AnalyticsLog::SetDataFolder({});
  AnalyticsLog::ClearMemory();
  PluginMessages::Reset();
  RegisterPlugins();
}

}  // namespace hl::sdk
