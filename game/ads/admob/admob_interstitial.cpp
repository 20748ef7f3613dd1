/*
 * Runs an interstitial unit as a chain of single-use ad objects. A request discards the old
 * object, then builds, wires and loads a new one; its reports become hooks for the ad core, which
 * calls OnShow to present it and requests again some time after the close. The two reported flags
 * belong to the current object and are cleared with each request.
 */
#include "game/ads/admob/admob_interstitial.h"

#include "game/ads/admob/admob_factory.h"

namespace hl {

using namespace sdk::admob;

void AdMobInterstitial::OnReq() {
  if (interstitial) {
    interstitial->Destroy();
    interstitial.reset();
  }
  RequestInterstitial(id);
}

void AdMobInterstitial::RequestInterstitial(const std::string& adUnitId) {
  interstitial = std::make_unique<InterstitialAd>(adUnitId);
  // Wiring and flag reset come before LoadAd, so a report made during the load call finds its
  // handler and is not forgotten by a later reset.
  interstitial->OnAdLoaded.Add(this, &AdMobInterstitial::HandleOnAdLoaded);
  interstitial->OnAdFailedToLoad.Add(this, &AdMobInterstitial::HandleOnAdFailedToLoad);
  interstitial->OnAdOpening.Add(this, &AdMobInterstitial::HandleOnAdOpened);
  interstitial->OnAdClosed.Add(this, &AdMobInterstitial::HandleOnAdClosed);
  interstitial->OnAdLeavingApplication.Add(this, &AdMobInterstitial::HandleOnAdLeavingApplication);
  loadedReported_ = impressionReported_ = false;
  interstitial->LoadAd(AdMobFactory::GetAdRequest());
}

void AdMobInterstitial::OnShow() {
  // A false isVisible does nothing here: unlike the banner, this unit has no hide step.
  if (isVisible && interstitial) interstitial->Show();
}

// Reports from a replaced ad object are ignored: they must not move this unit's state.
void AdMobInterstitial::HandleOnAdLoaded(InterstitialAd* sender, const EventArgs&) {
  if (sender != interstitial.get() || loadedReported_) return;
  loadedReported_ = true;
  OnLoaded();
}

void AdMobInterstitial::HandleOnAdFailedToLoad(InterstitialAd*, const AdFailedToLoadEventArgs&) {}

void AdMobInterstitial::HandleOnAdOpened(InterstitialAd* sender, const EventArgs&) {
  // The flag holds until the next request, so opening, closing and opening again on one object
  // logs a single impression.
  if (sender != interstitial.get() || impressionReported_) return;
  impressionReported_ = true;
  OnEventImpression();
}

void AdMobInterstitial::HandleOnAdClosed(InterstitialAd* sender, const EventArgs&) {
  if (sender != interstitial.get()) return;
  OnClose();
}

void AdMobInterstitial::HandleOnAdLeavingApplication(InterstitialAd*, const EventArgs&) {}

}  // namespace hl
