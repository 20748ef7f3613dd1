#pragma once
// SplashInterstitial: the launch sequence with a full-screen interstitial of its own unit. One
// frame after the launch scene starts it loads the game scene in the background with activation
// held back and requests the interstitial. A loaded interstitial stops the countdown and is
// shown; the game begins when the load fails, the countdown runs out first, or the shown ad is
// closed. An interstitial that loads once the game has begun is destroyed unseen: it would
// otherwise cover the game and die with the launch scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/events/event.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "game/ads/splash/ui_timeout.h"
#include "sdk/admob/interstitial_ad.h"

namespace hl {

class SplashInterstitial : public Behaviour<SplashInterstitial> {
 public:
  static constexpr int kGameSceneBuildIndex = 1;
  // The splash's own unit (a build setting in the ad settings file).
  static const std::string& adUnitId();

  std::shared_ptr<sdk::admob::InterstitialAd> interstitial;
  Ref<UITimeout> timeout;
  std::shared_ptr<SceneManager::AsyncLoad> gameScene;

  SplashInterstitial() = default;

  bool begun() const { return begun_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine Sequence();
  void LoadGame();
  void RequestInterstitial();
  void ShowAd();
  void BeginGame();
  void ReleaseInterstitial();
  void Timeout_EventTimeout();
  void GameAd_EventInitDone();
  void HandleOnAdLoaded(sdk::admob::InterstitialAd*, const sdk::admob::EventArgs&);
  void HandleOnAdFailedToLoad(sdk::admob::InterstitialAd*, const sdk::admob::AdFailedToLoadEventArgs&);
  void HandleOnAdOpened(sdk::admob::InterstitialAd*, const sdk::admob::EventArgs&);
  void HandleOnAdClosed(sdk::admob::InterstitialAd*, const sdk::admob::EventArgs&);
  void HandleOnAdLeavingApplication(sdk::admob::InterstitialAd*, const sdk::admob::EventArgs&);

  bool begun_ = false;
  std::shared_ptr<sdk::admob::InterstitialAd> retired_;  // let go inside its own callback
  std::vector<ScopedSubscription> subscriptions_;  // the countdown's and the core's, from the sequence on
  std::vector<ScopedSubscription> adAnswers_;      // the interstitial's, until it is let go
};

}  // namespace hl
