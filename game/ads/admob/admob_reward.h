#pragma once
// AdMobReward: a rewarded unit over the AdMob client's rewarded ad. Every request makes a new
// ad object in place of the previous one (which goes with all its pending reports).
//
// Client callback      -> hook
//   ad loaded          -> OnLoaded (once per ad object)
//   failed to load     -> nothing (the core's time-out recovers)
//   ad opening         -> OnEventImpression (once per ad object)
//   failed to show     -> OnClose (ends like a close, without a reward)
//   user earned reward -> OnRewardSucess (once per ad object)
//   ad closed          -> OnClose
#include <memory>
#include <string>

#include "game/ads/units/ad_element.h"
#include "sdk/admob/rewarded_ad.h"

namespace hl {

class AdMobReward : public AdElement {
 public:
  std::unique_ptr<sdk::admob::RewardedAd> rewardedAd;

  void ReqestReward(const std::string& adUnitId);

 protected:
  void OnReq() override;
  void OnShow() override;

 private:
  using RewardedAd = sdk::admob::RewardedAd;
  void HandleRewardedAdLoaded(RewardedAd* sender, const sdk::admob::EventArgs& args);
  void HandleRewardedAdFailedToLoad(RewardedAd* sender, const sdk::admob::AdErrorEventArgs& args);
  void HandleRewardedAdOpening(RewardedAd* sender, const sdk::admob::EventArgs& args);
  void HandleRewardedAdFailedToShow(RewardedAd* sender, const sdk::admob::AdErrorEventArgs& args);
  void HandleUserEarnedReward(RewardedAd* sender, const sdk::admob::Reward& reward);
  void HandleRewardedAdClosed(RewardedAd* sender, const sdk::admob::EventArgs& args);

  // One ad object loads once, is presented once and pays once; repeats are ignored, so a
  // doubled client report never pays the player twice.
  bool loadedReported_ = false;
  bool impressionReported_ = false;
  bool rewardReported_ = false;
};

}  // namespace hl
