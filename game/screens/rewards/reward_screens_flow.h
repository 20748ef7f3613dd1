#pragma once
// RewardScreensFlow: when the reward screens come up. The pick-a-chest screen opens after the
// claim of every bonus level; the start screen gets a chest button while a rewarded ad is ready,
// which opens the bonus chest; the online reward shows with the start screen.
// At most one screen that pays for a rewarded ad is up at a time: the chest button hides while
// another one is shown (RewardedAdScreen::AnyShown, game/ads/mediation/rewarded_ad_screen.h).
#include "engine/scene/component.h"

namespace hl {

class Button;
class CanvasGroup;

class RewardScreensFlow : public Behaviour<RewardScreensFlow> {
 public:
  Ref<GameObject> startExtras;   // shown exactly while the start screen is
  Ref<Button> btn_BonusChest;    // under startExtras
  // The online reward counts the whole time the game runs, so it stays active; it is seen and
  // tapped only with the start screen.
  Ref<CanvasGroup> onlineReward;

  void OnClickBtnBonusChest();

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  bool playingBonus_ = false;    // the run under way is a bonus level
  bool bonusFinished_ = false;   // a bonus level's complete screen is up
};

}  // namespace hl
