#pragma once
// RewardedAd: one full-screen rewarded ad of a unit, loaded once and shown once.
//
// Show on a loaded ad puts it over the whole screen with a countdown (OnAdOpening). When the
// countdown runs out the player has earned the reward (OnUserEarnedReward) and a close button
// appears; closing raises OnAdClosed. Show on an ad that has not loaded, was already shown, or
// that the network cannot present (fault fail-to-show) raises OnAdFailedToShow instead.
//
// Callbacks arrive on the main thread from TickClients; none after Destroy or destruction.
#include <memory>
#include <string>

#include "engine/events/event.h"
#include "sdk/admob/ad_request.h"
#include "sdk/admob/ad_types.h"

namespace hl::sdk::admob {

class RewardedAd {
 public:
  struct Impl;  // the client's own state, shared with its pending callbacks

 private:
  std::shared_ptr<Impl> impl_;  // first: the events below live in it

 public:
  explicit RewardedAd(std::string adUnitId);
  ~RewardedAd();
  RewardedAd(const RewardedAd&) = delete;
  RewardedAd& operator=(const RewardedAd&) = delete;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const;
  void Show();
  void Destroy();
  const std::string& adUnitId() const;
  // What the test network grants: "Reward", 10.
  Reward GetRewardItem() const;

  Event<RewardedAd*, const EventArgs&>& OnAdLoaded;
  Event<RewardedAd*, const AdErrorEventArgs&>& OnAdFailedToLoad;
  Event<RewardedAd*, const EventArgs&>& OnAdOpening;
  Event<RewardedAd*, const AdErrorEventArgs&>& OnAdFailedToShow;
  Event<RewardedAd*, const Reward&>& OnUserEarnedReward;
  Event<RewardedAd*, const EventArgs&>& OnAdClosed;
};

}  // namespace hl::sdk::admob
