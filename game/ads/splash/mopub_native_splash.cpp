/*
 * Holds the loaded game scene back while a MoPub splash is requested and shown, and supplies the
 * test scene with its configured unit ids. Sequence subscribes, starts the scene load and sends
 * the request; OnLoaded then shows the splash, unless begun_ says the game has already started.
 * Failure, close and time-out share BeginGame.
 */
#include "game/ads/splash/mopub_native_splash.h"

#include "game/ads/mediation/game_ad.h"
#include "game/config/mopub_ad_unit.h"
#include "game/ads/splash/zozo_vurazo_mopub.h"

namespace hl {

void MopubNativeSplash::Start() { StartCoroutine(Sequence()); }

Routine MopubNativeSplash::Sequence() {
  co_await NextFrame();
  if (UITimeout* t = timeout.get()) subscriptions_.emplace_back(t->EventTimeout, this, &MopubNativeSplash::Timeout_EventTimeout);
  // The plug-in's events are subscribed and gameScene is set before Request, so an answer during
  // that call is handled in full.
  subscriptions_.emplace_back(ZozoVurazoMopub::OnNativeSplashLoadedEvent, this, &MopubNativeSplash::OnLoaded);
  subscriptions_.emplace_back(ZozoVurazoMopub::OnNativeSplashFailedEvent, this, &MopubNativeSplash::OnFailed);
  subscriptions_.emplace_back(ZozoVurazoMopub::OnNativeSplashClosedEvent, this, &MopubNativeSplash::OnClosed);
  gameScene = SceneManager::LoadSceneAsync(kGameSceneBuildIndex);
  if (gameScene) gameScene->allowSceneActivation = false;
  nativeAd = std::make_shared<ZozoVurazoMoPubNativeSplash>(MoPubAdUnit::Config().mopubNativeSplashUnit);
  nativeAd->Request();
}

void MopubNativeSplash::OnLoaded(const std::string&) {
  if (!nativeAd || isDestory) return;
  if (begun_) {
    DestroySplash();  // too late: the game has begun without it
    return;
  }
  if (!nativeAd->IsReady()) return;  // a repeated answer for a splash already shown
  // Stopped before Show, so the countdown cannot begin the game behind a splash the player is
  // looking at.
  if (UITimeout* t = timeout.get()) t->SetEnabled(false);
  nativeAd->Show();
}

void MopubNativeSplash::OnFailed(const std::string&) { BeginGame(); }
void MopubNativeSplash::OnClosed(const std::string&) { BeginGame(); }
void MopubNativeSplash::Timeout_EventTimeout() { BeginGame(); }

void MopubNativeSplash::BeginGame() {
  // Never cleared again: when the countdown runs out first, a splash that loads later finds this
  // true and is destroyed.
  begun_ = true;
  if (UITimeout* t = timeout.get()) t->SetEnabled(false);
  if (gameScene) gameScene->allowSceneActivation = true;
  // LoadAll requests the units now or, before initialisation, as soon as it completes. Units
  // already under way are left alone, so a second BeginGame does not restart them.
  if (GameAd::ins) GameAd::ins->LoadAll();
}

void MopubNativeSplash::DestroySplash() {
  if (!nativeAd || isDestory) return;
  nativeAd->Destroy();
  // The pointer stays set after Destroy, so this flag is what makes later calls to OnLoaded and
  // DestroySplash return early.
  isDestory = true;
}

void MopubNativeSplash::OnDestroy() {
  subscriptions_.clear();  // before the splash goes, so that its teardown begins nothing
  DestroySplash();
}

// These accessors read the config on each call and keep no ids of their own.
const std::vector<std::string>& MopubNativeSplashTest::_bannerAdUnits() const { return MoPubAdUnit::Config().mopubBannerAdUnits; }
const std::vector<std::string>& MopubNativeSplashTest::_interstitialAdUnits() const {
  return MoPubAdUnit::Config().mopubInterstitialAdUnits;
}
const std::vector<std::string>& MopubNativeSplashTest::_rewardedVideoAdUnits() const {
  return MoPubAdUnit::Config().mopubRewardedVideoAdUnits;
}
const std::vector<std::string>& MopubNativeSplashTest::_rewardedRichMediaAdUnits() const {
  return MoPubAdUnit::Config().mopubRewardedRichMediaAdUnits;
}
const std::string& MopubNativeSplashTest::nativeSplashUnit() const { return MoPubAdUnit::Config().mopubNativeSplashUnit; }

}  // namespace hl
