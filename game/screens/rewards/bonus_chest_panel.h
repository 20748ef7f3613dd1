#pragma once
// BonusChestPanel: a closed chest that opens after a rewarded ad and pays 764 coins. The skip
// button shows after 2 s and closes the screen without reward; after the reward the screen
// closes by itself 1.5 s later. It listens for rewards only while shown, so an ad watched for
// another screen never pays it.
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "game/ads/mediation/rewarded_ad_screen.h"

namespace hl {

class Button;

class BonusChestPanel : public Behaviour<BonusChestPanel> {
 public:
  static constexpr int RewardCoins = 764;
  static constexpr float SkipDelay = 2.0f;
  static constexpr float CloseDelay = 1.5f;

  Ref<Button> btn_Open;
  Ref<Button> btn_Skip;
  Ref<GameObject> chestImage;
  Ref<GameObject> moneyImage;
  Ref<GameObject> moneyText;

  void OnClickBtnOpen();
  void OnClickBtnSkip();
  void GetReward();
  void ShowItems(bool get);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine ShowSkipRoutine();
  Routine Hide();
  bool rewarded_ = false;  // this showing has paid
  RewardedAdScreen rewardedAd_;  // while shown
};

}  // namespace hl
