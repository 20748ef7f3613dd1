#pragma once
// ZozoVurazoMopub: the receiver of the MoPub native-splash plug-in. The plug-in answers by
// message to the scene object of this name; each message raises one of the five static events
// with the message string (the unit id). It listens while enabled.
#include <string>

#include "engine/events/event.h"
#include "engine/platform/plugin_messages.h"
#include "engine/scene/component.h"

namespace hl {

class ZozoVurazoMopub : public Behaviour<ZozoVurazoMopub> {
 public:
  static inline Event<const std::string&> OnNativeSplashLoadedEvent;
  static inline Event<const std::string&> OnNativeSplashFailedEvent;
  static inline Event<const std::string&> OnNativeSplashImpressionEvent;
  static inline Event<const std::string&> OnNativeSplashClickedEvent;
  static inline Event<const std::string&> OnNativeSplashClosedEvent;

  // One receiver per plug-in message.
  void OnNativeSplashLoaded(const std::string& message) { OnNativeSplashLoadedEvent.Invoke(message); }
  void OnNativeSplashFailed(const std::string& message) { OnNativeSplashFailedEvent.Invoke(message); }
  void OnNativeSplashImpression(const std::string& message) { OnNativeSplashImpressionEvent.Invoke(message); }
  void OnNativeSplashClicked(const std::string& message) { OnNativeSplashClickedEvent.Invoke(message); }
  void OnNativeSplashClosed(const std::string& message) { OnNativeSplashClosedEvent.Invoke(message); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Receive(std::string_view method, const std::string& message);
  PluginMessages::Listener listener_;
};

}  // namespace hl
