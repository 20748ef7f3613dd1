/*
 * Forwards each reward raised by the chest screen to the player's stored data and then reports it.
 * The subscription lives from OnEnable to OnDisable, so a reward raised outside that span is not
 * paid here.
 */
#include "game/screens/rewards/intergration_open_box_rewards.h"

#include "engine/base/report.h"
#include "game/core/profile/skin_data_manager.h"
#include "game/core/profile/player_data.h"
#include "game/screens/rewards/open_box_rewards.h"

namespace hl {

void IntergrationOpenBoxRewards::OnEnable() {
  if (openBoxRewards)
    rewardGot_ = ScopedSubscription(openBoxRewards->EventOnGetReward, this, &IntergrationOpenBoxRewards::GetReward);
}

void IntergrationOpenBoxRewards::OnDisable() {
  rewardGot_.Reset();
}

void IntergrationOpenBoxRewards::GetReward(Reward reward) {
  switch (reward.type) {
    case RewardType::Skin:
      SkinDataManager::Unlock(reward.num);
      break;
    case RewardType::Coin:
      PlayerData::GetInstance()->SetCoin(PlayerData::GetInstance()->Coin() + reward.num);
      break;
    // An unknown type returns before the report, so nothing is logged that was not paid.
    default:
      return;
  }
  Report::Emit("chest_reward", {{"type", reward.type == RewardType::Skin ? "Skin" : "Coin"}, {"num", reward.num}});
}

}  // namespace hl
