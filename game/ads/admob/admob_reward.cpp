/*
 * Runs a rewarded unit, one ad object per request, and keeps earning the reward separate from
 * ending the ad. The load report lets the core present the ad through OnShow; the reward report
 * raises OnRewardSucess, while a close or a failed presentation raises OnClose. The reported flags
 * describe the current object and start afresh with each request.
 */
#include "game/ads/admob/admob_reward.h"

#include "game/ads/admob/admob_factory.h"

namespace hl {

using namespace sdk::admob;

void AdMobReward::OnReq() { ReqestReward(id); }

void AdMobReward::ReqestReward(const std::string& adUnitId) {
  // The new object is built before the assignment destroys the old one, so the two exist together
  // for a moment.
  rewardedAd = std::make_unique<RewardedAd>(adUnitId);
  rewardedAd->OnAdLoaded.Add(this, &AdMobReward::HandleRewardedAdLoaded);
  rewardedAd->OnAdFailedToLoad.Add(this, &AdMobReward::HandleRewardedAdFailedToLoad);
  rewardedAd->OnAdOpening.Add(this, &AdMobReward::HandleRewardedAdOpening);
  rewardedAd->OnAdFailedToShow.Add(this, &AdMobReward::HandleRewardedAdFailedToShow);
  rewardedAd->OnUserEarnedReward.Add(this, &AdMobReward::HandleUserEarnedReward);
  rewardedAd->OnAdClosed.Add(this, &AdMobReward::HandleRewardedAdClosed);
  // Cleared before LoadAd, since a report arriving inside that call would otherwise have its flag
  // erased and could be counted twice.
  loadedReported_ = impressionReported_ = rewardReported_ = false;
  rewardedAd->LoadAd(AdMobFactory::GetAdRequest());
}

void AdMobReward::OnShow() {
  if (isVisible && rewardedAd) rewardedAd->Show();
}

// Reports from a replaced ad object are ignored: they must not move this unit's state.
void AdMobReward::HandleRewardedAdLoaded(RewardedAd* sender, const EventArgs&) {
  if (sender != rewardedAd.get() || loadedReported_) return;
  loadedReported_ = true;
  OnLoaded();
}

void AdMobReward::HandleRewardedAdFailedToLoad(RewardedAd*, const AdErrorEventArgs&) {}

void AdMobReward::HandleRewardedAdOpening(RewardedAd* sender, const EventArgs&) {
  if (sender != rewardedAd.get() || impressionReported_) return;
  impressionReported_ = true;
  OnEventImpression();
}

void AdMobReward::HandleRewardedAdFailedToShow(RewardedAd* sender, const AdErrorEventArgs&) {
  // Without this hook the unit would stay in its shown state, because the core's time-out covers
  // loading only.
  if (sender != rewardedAd.get()) return;
  OnClose();
}

void AdMobReward::HandleUserEarnedReward(RewardedAd* sender, const Reward&) {
  // The check does not depend on the close: a reward reported after it still counts while this
  // object is the current one, that is, until the next request replaces it.
  if (sender != rewardedAd.get() || rewardReported_) return;
  rewardReported_ = true;
  OnRewardSucess();
}

void AdMobReward::HandleRewardedAdClosed(RewardedAd* sender, const EventArgs&) {
  if (sender != rewardedAd.get()) return;
  OnClose();
}

}  // namespace hl
