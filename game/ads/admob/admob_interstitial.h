#pragma once
// AdMobInterstitial: an interstitial unit over the AdMob client's interstitial ad. Every
// request destroys the previous ad and makes a new one.
//
// Client callback      -> hook
//   ad loaded          -> OnLoaded (once per ad object)
//   failed to load     -> nothing (the core's time-out recovers)
//   ad opening         -> OnEventImpression (once per ad object)
//   ad closed          -> OnClose
//   leaving the app    -> nothing
#include <memory>
#include <string>

#include "game/ads/units/ad_element.h"
#include "sdk/admob/interstitial_ad.h"

namespace hl {

class AdMobInterstitial : public AdElement {
 public:
  std::unique_ptr<sdk::admob::InterstitialAd> interstitial;

  void RequestInterstitial(const std::string& adUnitId);

 protected:
  void OnReq() override;
  void OnShow() override;

 private:
  using InterstitialAd = sdk::admob::InterstitialAd;
  void HandleOnAdLoaded(InterstitialAd* sender, const sdk::admob::EventArgs& args);
  void HandleOnAdFailedToLoad(InterstitialAd* sender, const sdk::admob::AdFailedToLoadEventArgs& args);
  void HandleOnAdOpened(InterstitialAd* sender, const sdk::admob::EventArgs& args);
  void HandleOnAdClosed(InterstitialAd* sender, const sdk::admob::EventArgs& args);
  void HandleOnAdLeavingApplication(InterstitialAd* sender, const sdk::admob::EventArgs& args);

  // One ad object loads once and is presented once; repeated reports are ignored.
  bool loadedReported_ = false;
  bool impressionReported_ = false;
};

}  // namespace hl
