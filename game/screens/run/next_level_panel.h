#pragma once
// NextLevelPanel: the level-complete screen. It pays the level's coins — 150 with the claim (or
// skip) button, 750 after a rewarded ad — and the payment begins the next level. It pays once
// each time it is shown: the first claim makes every button and a later reward do nothing.
#include "engine/scene/component.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/mediation/rewarded_ad_screen.h"

namespace hl {

class NextLevelPanel : public Behaviour<NextLevelPanel> {
 public:
  static constexpr int ClaimCoins = 150;
  static constexpr int QuitupleCoins = 750;
  static constexpr float SkipDelay = 2.0f;           // ad ready: the skip button comes this late
  static constexpr float CoinsAfterEffect = 0.1f;    // coin flight starts, then the coins are added
  static constexpr float NextLevelAfterCoins = 0.8f; // coins added, then the next level begins
  static constexpr float PulseScale = 1.1f;
  static constexpr float PulseHalfCycle = 0.3f;

  // Level rewards paid since the app started (run statistics for the bot and the report).
  static inline int paidClaims = 0;

  Ref<RectTransform> trans_LevelProgressBG;  // unset: the screen manager's shared widget
  Ref<Button> btn_ClaimQuituple;
  Ref<Button> btn_Claim;
  Ref<Button> btn_Skip;
  Ref<Text> text_Reward;  // the card's amount: what the claim pays

  void OnClickBtnClaim();
  void OnClickBtnClaimQuituple();
  void GetQuitupleCoinReward();
  Routine ShowButtons(bool hasAdLoded);
  Routine ClaimRoutine(int coin);
  bool claimed() const { return claimed_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Claim(int coin);
  void ShowAmount(int coin);
  bool claimed_ = false;
  RewardedAdScreen rewardedAd_;  // while shown
};

}  // namespace hl
