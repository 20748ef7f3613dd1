/*
 * Runs a launch with an interstitial: the game scene loads with activation held back until the ad
 * closes, fails or is overtaken by the countdown. Sequence starts the scene load and requests the
 * ad directly or through EventInitDone, and HandleOnAdLoaded shows it unless begun_ is set.
 * BeginGame releases the scene and has GameAd load its units. The interstitial itself is let go
 * after a late load or in OnDestroy.
 */
#include "game/ads/splash/splash_interstitial.h"

#include "engine/scene/game_object.h"
#include "game/ads/mediation/game_ad.h"
#include "game/config/mopub_ad_unit.h"
#include "game/analytics/game_an.h"
#include "sdk/admob/ad_request.h"

namespace hl {

using sdk::admob::AdFailedToLoadEventArgs;
using sdk::admob::EventArgs;
using sdk::admob::InterstitialAd;

const std::string& SplashInterstitial::adUnitId() { return MoPubAdUnit::Config().splashInterstitialAdUnit; }

void SplashInterstitial::Start() { StartCoroutine(Sequence()); }

Routine SplashInterstitial::Sequence() {
  co_await NextFrame();
  if (UITimeout* t = timeout.get()) subscriptions_.emplace_back(t->EventTimeout, this, &SplashInterstitial::Timeout_EventTimeout);
  // Comes before the request, so gameScene is already set if the ad fails at once and BeginGame
  // runs.
  LoadGame();
  if (GameAd::ins && GameAd::ins->isInitSdk)
    RequestInterstitial();
  else
    subscriptions_.emplace_back(GameAd::EventInitDone, this, &SplashInterstitial::GameAd_EventInitDone);  // raised once
}

void SplashInterstitial::LoadGame() {
  gameScene = SceneManager::LoadSceneAsync(kGameSceneBuildIndex);
  if (gameScene) gameScene->allowSceneActivation = false;
}

void SplashInterstitial::GameAd_EventInitDone() { RequestInterstitial(); }

void SplashInterstitial::RequestInterstitial() {
  GameAn::LogEvent("ad_interstitial_splash_req", 1.0f);
  interstitial = std::make_shared<InterstitialAd>(adUnitId());
  // Every handler is attached before LoadAd, so no answer given during that call is lost.
  adAnswers_.emplace_back(interstitial->OnAdLoaded, this, &SplashInterstitial::HandleOnAdLoaded);
  adAnswers_.emplace_back(interstitial->OnAdFailedToLoad, this, &SplashInterstitial::HandleOnAdFailedToLoad);
  adAnswers_.emplace_back(interstitial->OnAdOpening, this, &SplashInterstitial::HandleOnAdOpened);
  adAnswers_.emplace_back(interstitial->OnAdClosed, this, &SplashInterstitial::HandleOnAdClosed);
  adAnswers_.emplace_back(interstitial->OnAdLeavingApplication, this, &SplashInterstitial::HandleOnAdLeavingApplication);
  interstitial->LoadAd(sdk::admob::AdRequest::Builder().Build());
}

void SplashInterstitial::HandleOnAdLoaded(InterstitialAd*, const EventArgs&) {
  if (begun_) {
    ReleaseInterstitial();  // too late: the game has begun without it
    return;
  }
  ShowAd();
}

void SplashInterstitial::ShowAd() {
  if (UITimeout* t = timeout.get()) t->SetEnabled(false);  // a shown ad is never cut off
  if (interstitial) interstitial->Show();
}

// The failed ad stays held until OnDestroy; only the game start happens here.
void SplashInterstitial::HandleOnAdFailedToLoad(InterstitialAd*, const AdFailedToLoadEventArgs&) { BeginGame(); }

void SplashInterstitial::HandleOnAdOpened(InterstitialAd*, const EventArgs&) {
  // Logged on opening, not on loading, so an ad that arrives too late counts as a request but not
  // as an impression.
  GameAn::LogEvent("ad_interstitial_splash_impression", 1.0f);
}

void SplashInterstitial::HandleOnAdClosed(InterstitialAd*, const EventArgs&) { BeginGame(); }

// Only logs: the game still waits for the ad to close.
void SplashInterstitial::HandleOnAdLeavingApplication(InterstitialAd*, const EventArgs&) {
  GameAn::LogEvent("ad_interstitial_splash_leaving_app", 1.0f);
}

void SplashInterstitial::Timeout_EventTimeout() { BeginGame(); }

void SplashInterstitial::BeginGame() {
  // Stays true for good. A second pass, such as a failure after a time-out, repeats the same
  // settings, and LoadAll leaves units already under way alone.
  begun_ = true;
  if (UITimeout* t = timeout.get()) t->SetEnabled(false);
  if (gameScene) gameScene->allowSceneActivation = true;
  if (GameAd::ins) GameAd::ins->LoadAll();
}

void SplashInterstitial::ReleaseInterstitial() {
  // Lets OnDestroy call this again after a late load has already released the ad.
  if (!interstitial) return;
  // Cleared before Destroy, so a close event raised by the teardown cannot reach HandleOnAdClosed
  // and begin the game.
  adAnswers_.clear();
  interstitial->Destroy();
  retired_ = std::move(interstitial);  // the callback that got here may still be running
  interstitial = nullptr;
}

void SplashInterstitial::OnDestroy() {
  // Dropped first, so neither the countdown nor EventInitDone can call into a component that is
  // going away.
  subscriptions_.clear();
  ReleaseInterstitial();
}

}  // namespace hl
