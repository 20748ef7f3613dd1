/*
 * Pays out a calendar day when DailyRewards raises onClaimPrize, for as long as this component is
 * enabled. The handler looks the reward up by day and either adds coins or unlocks an item. The
 * event comes inside ClaimPrize's store transaction, before the claim itself is written.
 */
#include "game/screens/daily_rewards/integration_daily_rewards.h"

#include "game/core/profile/decoration_data_manager.h"
#include "game/core/profile/skin_data_manager.h"
#include "game/core/profile/player_data.h"
#include "game/screens/daily_rewards/daily_rewards.h"

namespace GameModule::Retention {
namespace {
using hl::SkinDataManager;

// An id without a record counts as not owned, so the skin callers still try to unlock that id.
bool Owned(int skinId) {
  const hl::SkinData* skin = SkinDataManager::Getdata(skinId);
  return skin && skin->hasUnlocked;
}

void UnlockHumanSkinOrRandom(int skinId) {
  if (!Owned(skinId))
    SkinDataManager::Unlock(skinId);
  else
    SkinDataManager::UnlockRandomHumanSkin();
}
}  // namespace

void IntegrationDailyRewards::Awake() { dailyRewards = GetComponent<DailyRewards>(); }

void IntegrationDailyRewards::OnEnable() {
  if (dailyRewards)
    prizeClaimed_ = hl::ScopedSubscription(dailyRewards->onClaimPrize, this, &IntegrationDailyRewards::OnClaimPrizeDailyRewards);
}

void IntegrationDailyRewards::OnDisable() {
  prizeClaimed_.Reset();
}

void IntegrationDailyRewards::OnClaimPrizeDailyRewards(int day) {
  if (!dailyRewards) return;
  // A day outside the calendar yields the default record, Coin with 0, which adds nothing.
  const Reward r = dailyRewards->GetReward(day);
  switch (r.unit) {
    case RewardType::Coin: {
      hl::PlayerData* player = hl::PlayerData::GetInstance();
      player->SetCoin(player->Coin() + r.rewardNum);
      break;
    }
    case RewardType::CarSkin:
      if (!Owned(FirstCarSkinId))
        SkinDataManager::Unlock(FirstCarSkinId);
      else
        SkinDataManager::UnlockRandomCarSkin();
      break;
    case RewardType::HumanSkin:
      // The day number picks the skin; the record names only the type.
      if (day == 7) UnlockHumanSkinOrRandom(DaySevenHumanSkinId);
      else if (day == 4) UnlockHumanSkinOrRandom(DayFourHumanSkinId);
      break;  // other days pay nothing
    case RewardType::Decoration: {
      const hl::DecorationData* decoration = hl::DecorationDataManager::GetData(FirstDecorationId);
      // Unlike Owned, a missing record leads to the random pick here.
      if (decoration && !decoration->hasUnlocked)
        hl::DecorationDataManager::Unlock(FirstDecorationId);
      else
        hl::DecorationDataManager::UnlockRandom();
      break;
    }
  }
}

}  // namespace GameModule::Retention
