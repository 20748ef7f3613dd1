#pragma once
// AdMobBanner: a banner unit over the AdMob client's banner view (standard size, bottom of the
// screen). Every request replaces the view; every load report of the view raises OnLoaded, so
// the core shows or hides the banner according to its wish.
//
// Client callback      -> hook
//   ad loaded          -> OnLoaded
//   failed to load     -> nothing (the core's time-out recovers)
//   ad opening         -> OnEventImpression (once per loaded creative)
//   ad closed          -> nothing
//   leaving the app    -> nothing
#include <memory>
#include <string>

#include "game/ads/units/ad_element.h"
#include "sdk/admob/banner_view.h"

namespace hl {

class AdMobBanner : public AdElement {
 public:
  std::unique_ptr<sdk::admob::BannerView> bannerView;

  void RequestBanner(const std::string& adUnitId);

 protected:
  void OnReq() override;
  void OnShow() override;

 private:
  using BannerView = sdk::admob::BannerView;
  void HandleOnAdLoaded(BannerView* sender, const sdk::admob::EventArgs& args);
  void HandleOnAdFailedToLoad(BannerView* sender, const sdk::admob::AdFailedToLoadEventArgs& args);
  void HandleOnAdOpened(BannerView* sender, const sdk::admob::EventArgs& args);
  void HandleOnAdClosed(BannerView* sender, const sdk::admob::EventArgs& args);
  void HandleOnAdLeavingApplication(BannerView* sender, const sdk::admob::EventArgs& args);

  bool impressionSinceLoad_ = false;  // a repeated opening report is not a second impression
};

}  // namespace hl
