#pragma once
// IntergrationOpenBoxRewards: pays what the pick-a-chest screen hands out — coins to the
// profile, skins through the catalogue — while it is enabled.
#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "game/screens/rewards/chest_reward.h"

namespace hl {

class OpenBoxRewards;

class IntergrationOpenBoxRewards : public Behaviour<IntergrationOpenBoxRewards> {
 public:
  Ref<OpenBoxRewards> openBoxRewards;  // set in the scene

  void GetReward(Reward reward);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  ScopedSubscription rewardGot_;  // while enabled
};

}  // namespace hl
