#pragma once
// DailyRewardUI: one card of the login calendar — its day label, its prize, and a background
// that tells claimed and claimable days from the days still ahead.
#include "engine/scene/component.h"
#include "game/screens/daily_rewards/daily_reward.h"

namespace hl {
class Image;
class Text;
}  // namespace hl

namespace GameModule::Retention {

class DailyRewardUI : public hl::Behaviour<DailyRewardUI> {
 public:
  enum class DailyRewardState { UNCLAIMED_AVAILABLE = 0, UNCLAIMED_UNAVAILABLE = 1, CLAIMED = 2 };
  static constexpr const char* ClaimSprite = "RewardClaim";
  static constexpr const char* UnclaimSprite = "RewardUnclaim";

  bool showRewardName = false;  // add the type name to the amount (set in the template)
  hl::Ref<hl::Text> textDay;
  hl::Ref<hl::Text> textReward;
  hl::Ref<hl::Image> imageRewardBackground;
  hl::Ref<hl::Image> imageReward;
  // Over the card once its day is claimed (a tick on a shade), so a claimed day does not look
  // like one still to claim (optional).
  hl::Ref<hl::GameObject> claimedMark;
  std::string sprite_Claim;
  std::string sprite_Unclaim;
  int day = 0;
  Reward reward;
  DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;

  void Initialize();
  void Refresh();

 protected:
  void Awake() override;
};

}  // namespace GameModule::Retention
