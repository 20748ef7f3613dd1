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
  if (UITimeout* t = timeout.get()) t->EventTimeout.Add(this, &SplashInterstitial::Timeout_EventTimeout);
  LoadGame();
  if (GameAd::ins && GameAd::ins->isInitSdk)
    RequestInterstitial();
  else
    GameAd::EventInitDone.Add(this, &SplashInterstitial::GameAd_EventInitDone);  // raised once
}

void SplashInterstitial::LoadGame() {
  gameScene = SceneManager::LoadSceneAsync(kGameSceneBuildIndex);
  if (gameScene) gameScene->allowSceneActivation = false;
}

void SplashInterstitial::GameAd_EventInitDone() { RequestInterstitial(); }

void SplashInterstitial::RequestInterstitial() {
  GameAn::LogEvent("ad_interstitial_splash_req", 1.0f);
  interstitial = std::make_shared<InterstitialAd>(adUnitId());
  interstitial->OnAdLoaded.Add(this, &SplashInterstitial::HandleOnAdLoaded);
  interstitial->OnAdFailedToLoad.Add(this, &SplashInterstitial::HandleOnAdFailedToLoad);
  interstitial->OnAdOpening.Add(this, &SplashInterstitial::HandleOnAdOpened);
  interstitial->OnAdClosed.Add(this, &SplashInterstitial::HandleOnAdClosed);
  interstitial->OnAdLeavingApplication.Add(this, &SplashInterstitial::HandleOnAdLeavingApplication);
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

void SplashInterstitial::HandleOnAdFailedToLoad(InterstitialAd*, const AdFailedToLoadEventArgs&) { BeginGame(); }

void SplashInterstitial::HandleOnAdOpened(InterstitialAd*, const EventArgs&) {
  GameAn::LogEvent("ad_interstitial_splash_impression", 1.0f);
}

void SplashInterstitial::HandleOnAdClosed(InterstitialAd*, const EventArgs&) { BeginGame(); }

void SplashInterstitial::HandleOnAdLeavingApplication(InterstitialAd*, const EventArgs&) {
  GameAn::LogEvent("ad_interstitial_splash_leaving_app", 1.0f);
}

void SplashInterstitial::Timeout_EventTimeout() { BeginGame(); }

void SplashInterstitial::BeginGame() {
  begun_ = true;
  if (UITimeout* t = timeout.get()) t->SetEnabled(false);
  if (gameScene) gameScene->allowSceneActivation = true;
  if (GameAd::ins) GameAd::ins->LoadAll();
}

void SplashInterstitial::ReleaseInterstitial() {
  if (!interstitial) return;
  interstitial->OnAdLoaded.Remove(this, &SplashInterstitial::HandleOnAdLoaded);
  interstitial->OnAdFailedToLoad.Remove(this, &SplashInterstitial::HandleOnAdFailedToLoad);
  interstitial->OnAdOpening.Remove(this, &SplashInterstitial::HandleOnAdOpened);
  interstitial->OnAdClosed.Remove(this, &SplashInterstitial::HandleOnAdClosed);
  interstitial->OnAdLeavingApplication.Remove(this, &SplashInterstitial::HandleOnAdLeavingApplication);
  interstitial->Destroy();
  retired_ = std::move(interstitial);  // the callback that got here may still be running
  interstitial = nullptr;
}

void SplashInterstitial::OnDestroy() {
  GameAd::EventInitDone.Remove(this, &SplashInterstitial::GameAd_EventInitDone);
  if (UITimeout* t = timeout.get()) t->EventTimeout.Remove(this, &SplashInterstitial::Timeout_EventTimeout);
  ReleaseInterstitial();
}

}  // namespace hl
