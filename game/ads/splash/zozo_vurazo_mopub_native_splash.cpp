/*
 * Forwards each call by method name to the plug-in object made in the constructor for one ad unit.
 * Names and argument order must match the Java class, since the compiler cannot check these
 * strings.
 */
#include "game/ads/splash/zozo_vurazo_mopub_native_splash.h"

namespace hl {

ZozoVurazoMoPubNativeSplash::ZozoVurazoMoPubNativeSplash(const std::string& adUnitId)
    : _nativeStaticPlugin(kZozoVurazoNativeSplashClass, adUnitId) {}

void ZozoVurazoMoPubNativeSplash::Request(const std::string& keywords, const std::string& userDataKeywords) {
  _nativeStaticPlugin.Call("request", keywords, userDataKeywords);
}

void ZozoVurazoMoPubNativeSplash::Show() { _nativeStaticPlugin.Call("show"); }

bool ZozoVurazoMoPubNativeSplash::IsReady() const { return _nativeStaticPlugin.Call<bool>("isReady"); }

void ZozoVurazoMoPubNativeSplash::Destroy() { _nativeStaticPlugin.Call("destroy"); }

}  // namespace hl
