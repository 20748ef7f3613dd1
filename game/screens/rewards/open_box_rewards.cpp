/*
 * Builds the reward list of an opening and hands it out from the front. Refresh replaces whatever
 * was left of the previous list.
 */
#include "game/screens/rewards/open_box_rewards.h"

#include <algorithm>
#include <utility>

#include "engine/base/random.h"
#include "game/core/profile/skin_data_manager.h"

namespace hl {

std::vector<Reward> OpenBoxRewards::GetDisruptedRewards() const {
  std::vector<Reward> copy = coinRewardList;
  // Fisher-Yates shuffle; the upper bound of Range is exclusive, so with i = 4 slot 3 swaps with
  // one of 0..3.
  for (size_t i = copy.size(); i > 1; --i) std::swap(copy[i - 1], copy[static_cast<size_t>(Random::Range(0, static_cast<int>(i)))]);
  return copy;
}

void OpenBoxRewards::Refresh() {
  rewards = GetDisruptedRewards();
  const std::optional<int> skinId = SkinDataManager::GetRandomLockedHumanSkinId();
  bestReward = skinId ? Reward{RewardType::Skin, *skinId} : Reward{RewardType::Coin, BestRewardCoins};
  EventOnRefresh.Invoke(skinId);
  const int at = Random::Range(FirstBestRewardPosition, LastBestRewardPosition + 1);
  // The clamp keeps the insertion inside a short list: with 5 coin rewards and at = 8 the best
  // reward goes to the end.
  rewards.insert(rewards.begin() + std::min<size_t>(static_cast<size_t>(at), rewards.size()), bestReward);
}

void OpenBoxRewards::GetReward() {
  if (rewards.empty()) return;
  const Reward front = rewards.front();
  // Removed before the event, so listeners see the list without it.
  rewards.erase(rewards.begin());
  EventOnGetReward.Invoke(front);
}

}  // namespace hl
