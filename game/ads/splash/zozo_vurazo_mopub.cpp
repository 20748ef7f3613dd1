/*
 * Turns the plug-in's text messages, addressed to the scene object's name, into C++ events:
 * enabling starts the listener, each message goes through one dispatch by method name, and
 * disabling stops it.
 */
#include "game/ads/splash/zozo_vurazo_mopub.h"

#include "engine/base/log.h"
#include "engine/scene/game_object.h"

namespace hl {

void ZozoVurazoMopub::OnEnable() {
  listener_ = PluginMessages::Listen(gameObject().name(), [this](std::string_view method, const std::string& message) {
    Receive(method, message);
  });
}

void ZozoVurazoMopub::OnDisable() { listener_.Stop(); }

// Names are matched exactly, case included; one that fits none of the five is logged and otherwise
// dropped.
void ZozoVurazoMopub::Receive(std::string_view method, const std::string& message) {
  if (method == "OnNativeSplashLoaded") return OnNativeSplashLoaded(message);
  if (method == "OnNativeSplashFailed") return OnNativeSplashFailed(message);
  if (method == "OnNativeSplashImpression") return OnNativeSplashImpression(message);
  if (method == "OnNativeSplashClicked") return OnNativeSplashClicked(message);
  if (method == "OnNativeSplashClosed") return OnNativeSplashClosed(message);
  Log::Info("ZozoVurazoMopub: no receiver for plug-in message " + std::string(method));
}

}  // namespace hl
