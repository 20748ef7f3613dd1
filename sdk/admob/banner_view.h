#pragma once
// BannerView: a banner strip of one ad unit, placed at a fixed position on the screen.
//
// A loaded banner appears on its own unless Hide was called; Show and Hide switch it on and
// off the screen. While on screen it loads a new creative every bannerRefreshSeconds, and each
// filled load raises OnAdLoaded again. A creative that reaches the screen raises OnAdOpening
// once (the impression). A tap on it is a click-through: OnAdLeavingApplication.
//
// Callbacks arrive on the main thread from TickClients. Once the view is destroyed (Destroy or
// its destructor) nothing more is delivered; a handler may destroy the view it is called for.
#include <memory>
#include <string>

#include "engine/events/event.h"
#include "sdk/admob/ad_request.h"
#include "sdk/admob/ad_types.h"

namespace hl::sdk::admob {

class BannerView {
 public:
  struct Impl;  // the client's own state, shared with its pending callbacks

 private:
  std::shared_ptr<Impl> impl_;  // first: the events below live in it

 public:
  BannerView(std::string adUnitId, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  // Takes the banner off the screen and drops every pending callback. Further calls do nothing.
  void Destroy();

  const std::string& adUnitId() const;
  AdSize size() const;
  AdPosition position() const;
  bool IsLoaded() const;
  bool IsOnScreen() const;

  Event<BannerView*, const EventArgs&>& OnAdLoaded;
  Event<BannerView*, const AdFailedToLoadEventArgs&>& OnAdFailedToLoad;
  Event<BannerView*, const EventArgs&>& OnAdOpening;
  Event<BannerView*, const EventArgs&>& OnAdClosed;  // a click-through overlay closed (none on the test network)
  Event<BannerView*, const EventArgs&>& OnAdLeavingApplication;
};

}  // namespace hl::sdk::admob
