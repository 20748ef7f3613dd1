#pragma once
// OpenBoxRewards: the reward list of one opening of the pick-a-chest screen. Each Refresh deals
// the scene's coin pool in a fresh random order and slips one best reward (a still-locked human
// skin, or 500 coins when none is left) in at position 3..8, so the three picks of an opening
// never hand it out. Picks take the list front first, whichever card was touched.
#include <optional>
#include <vector>

#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "game/screens/rewards/chest_reward.h"

namespace hl {

class OpenBoxRewards : public Behaviour<OpenBoxRewards> {
 public:
  static constexpr int BestRewardCoins = 500;
  static constexpr int FirstBestRewardPosition = 3;
  static constexpr int LastBestRewardPosition = 8;
  // Position 8 must still be inside the list (it then appends): the scene's pool needs this many.
  static constexpr int MinCoinRewards = LastBestRewardPosition;

  std::vector<Reward> coinRewardList;  // the pool, from the scene; never changed here
  Reward bestReward;
  std::vector<Reward> rewards;  // the current opening, front first

  Event<Reward> EventOnGetReward;
  Event<std::optional<int>> EventOnRefresh;  // the best reward's skin id, or none for coins

  // A new opening: raises EventOnRefresh before the best reward is placed.
  void Refresh();
  // Hands out the front reward; an exhausted list hands out nothing.
  void GetReward();
  std::vector<Reward> GetDisruptedRewards() const;
};

}  // namespace hl
