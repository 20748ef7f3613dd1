#pragma once
// The desktop stand-in of the MoPub native-splash Android plug-in, reached through the Java bridge
// as the class kNativeSplashPluginClass:
//   new ZozoVurazoMoPubNativeSplash(String adUnitId)
//   void request(String keywords, String userDataKeywords)   loads one splash
//   void show()                                              puts a loaded splash on screen
//   boolean isReady()                                        a loaded splash waits to be shown
//   void destroy()                                           drops the splash and its pending answers
// It answers the way the plug-in does, with messages to the scene object "ZozoVurazoMopub"
// (PluginMessages): OnNativeSplashLoaded / Failed / Impression / Clicked / Closed, each carrying
// the unit id. Loads go through the simulated ad network, so its fill, latency and faults apply;
// a shown splash is a full-screen creative of the ad overlay (its close button or, headless, its
// auto-close ends it).
#include <string_view>

namespace hl::sdk::mopub {

inline constexpr std::string_view kNativeSplashPluginClass = "dod.izodozorov.adudadorirodozu.ZozoVurazoMoPubNativeSplash";
inline constexpr std::string_view kNativeSplashReceiver = "ZozoVurazoMopub";

// Registers the stand-in with the Java bridge (again after JavaBridge::Reset).
void RegisterNativeSplashPlugin();

}  // namespace hl::sdk::mopub
