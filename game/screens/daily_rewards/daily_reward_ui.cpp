/*
 * Writes one card from the values its owner sets beforehand: Initialize for the day and prize,
 * Refresh after a change of state.
 */
#include "game/screens/daily_rewards/daily_reward_ui.h"

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace GameModule::Retention {

void DailyRewardUI::Awake() {
  sprite_Claim = ClaimSprite;
  sprite_Unclaim = UnclaimSprite;
}

void DailyRewardUI::Initialize() {
  if (textDay) textDay->SetText("Day " + std::to_string(day));
  if (textReward) {
    const std::string name(RewardTypeName(reward.unit));
    // Without a positive amount the type name stands alone, so a skin reads "CarSkin", not "0".
    if (reward.rewardNum <= 0)
      textReward->SetText(name);
    else if (showRewardName)
      textReward->SetText(std::to_string(reward.rewardNum) + " " + name);
    else
      textReward->SetText(std::to_string(reward.rewardNum));
  }
  if (imageReward) imageReward->SetSprite(reward.sprite);
}

void DailyRewardUI::Refresh() {
  if (claimedMark) claimedMark->SetActive(state == DailyRewardState::CLAIMED);
  if (!imageRewardBackground) return;
  // Claimed and claimable days share a background; only claimedMark tells them apart.
  imageRewardBackground->SetSprite(state == DailyRewardState::UNCLAIMED_UNAVAILABLE ? sprite_Unclaim : sprite_Claim);
}

}  // namespace GameModule::Retention
