/*
 * Keeps one banner view per unit and turns its client reports into the hooks of the ad core. A
 * request replaces the view, wires the handlers and starts the load; the load report then raises
 * OnLoaded, through which the core decides whether OnShow shows or hides the banner. Handlers that
 * act compare the sender with the current view.
 */
#include "game/ads/admob/admob_banner.h"

#include "game/ads/admob/admob_factory.h"

namespace hl {

using namespace sdk::admob;

void AdMobBanner::OnReq() {
  if (bannerView) {
    bannerView->Destroy();
    bannerView.reset();
  }
  RequestBanner(id);
}

void AdMobBanner::RequestBanner(const std::string& adUnitId) {
  bannerView = std::make_unique<BannerView>(adUnitId, AdSize::Banner, AdPosition::Bottom);
  // Handlers are attached and the impression flag cleared before LoadAd, so a report raised during
  // that call is neither missed nor wiped afterwards.
  bannerView->OnAdLoaded.Add(this, &AdMobBanner::HandleOnAdLoaded);
  bannerView->OnAdFailedToLoad.Add(this, &AdMobBanner::HandleOnAdFailedToLoad);
  bannerView->OnAdOpening.Add(this, &AdMobBanner::HandleOnAdOpened);
  bannerView->OnAdClosed.Add(this, &AdMobBanner::HandleOnAdClosed);
  bannerView->OnAdLeavingApplication.Add(this, &AdMobBanner::HandleOnAdLeavingApplication);
  impressionSinceLoad_ = false;
  bannerView->LoadAd(AdMobFactory::GetAdRequest());
}

void AdMobBanner::OnShow() {
  // There is no view before the first request.
  if (!bannerView) return;
  if (isVisible)
    bannerView->Show();
  else
    bannerView->Hide();
}

// Each handler first checks that the report comes from the current view: a replaced view's
// report must not move this unit's state.
void AdMobBanner::HandleOnAdLoaded(BannerView* sender, const EventArgs&) {
  if (sender != bannerView.get()) return;
  // A further load in the same view brings a new creative, so its opening may count as an
  // impression again.
  impressionSinceLoad_ = false;
  OnLoaded();
}

void AdMobBanner::HandleOnAdFailedToLoad(BannerView*, const AdFailedToLoadEventArgs&) {}

void AdMobBanner::HandleOnAdOpened(BannerView* sender, const EventArgs&) {
  if (sender != bannerView.get() || impressionSinceLoad_) return;
  impressionSinceLoad_ = true;
  OnEventImpression();
}

void AdMobBanner::HandleOnAdClosed(BannerView*, const EventArgs&) {}

void AdMobBanner::HandleOnAdLeavingApplication(BannerView*, const EventArgs&) {}

}  // namespace hl
