#pragma once
// ZozoVurazoMoPubNativeSplash: owns one object of the MoPub native-splash Android plug-in and
// forwards four calls to it through the Java bridge. Its answers come back as plug-in messages to
// the ZozoVurazoMopub component.
#include <string>

#include "engine/platform/java_object.h"

namespace hl {

inline constexpr const char* kZozoVurazoNativeSplashClass = "dod.izodozorov.adudadorirodozu.ZozoVurazoMoPubNativeSplash";

class ZozoVurazoMoPubNativeSplash {
 public:
  explicit ZozoVurazoMoPubNativeSplash(const std::string& adUnitId);

  void Request(const std::string& keywords = "", const std::string& userDataKeywords = "");
  void Show();
  bool IsReady() const;
  void Destroy();

 private:
  const JavaObject _nativeStaticPlugin;
};

}  // namespace hl
