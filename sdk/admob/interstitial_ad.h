#pragma once
// InterstitialAd: one full-screen ad of a unit, loaded once and shown once.
//
// Show on a loaded ad puts it over the whole screen with a close button and raises
// OnAdOpening; closing it raises OnAdClosed. A tap on the ad itself is a click-through:
// OnAdLeavingApplication (once per ad). Show before the ad has loaded, or a second time,
// does nothing. This client has no failed-to-show callback for interstitials: when the
// network cannot present one (fault fail-to-show) it reports OnAdClosed without opening, so a
// caller waiting for the close is never left hanging.
//
// Callbacks arrive on the main thread from TickClients; none after Destroy or destruction.
#include <memory>
#include <string>

#include "engine/events/event.h"
#include "sdk/admob/ad_request.h"
#include "sdk/admob/ad_types.h"

namespace hl::sdk::admob {

class InterstitialAd {
 public:
  struct Impl;  // the client's own state, shared with its pending callbacks

 private:
  std::shared_ptr<Impl> impl_;  // first: the events below live in it

 public:
  explicit InterstitialAd(std::string adUnitId);
  ~InterstitialAd();
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  void Show();
  // Takes the ad off the screen (without a close callback) and drops pending callbacks.
  void Destroy();
  const std::string& adUnitId() const;

  Event<InterstitialAd*, const EventArgs&>& OnAdLoaded;
  Event<InterstitialAd*, const AdFailedToLoadEventArgs&>& OnAdFailedToLoad;
  Event<InterstitialAd*, const EventArgs&>& OnAdOpening;
  Event<InterstitialAd*, const EventArgs&>& OnAdClosed;
  Event<InterstitialAd*, const EventArgs&>& OnAdLeavingApplication;
};

}  // namespace hl::sdk::admob
