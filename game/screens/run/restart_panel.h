#pragma once
// RestartPanel: the fail screen on "RevivePanel". It shows how far the car got, offers a revive
// after a rewarded ad, and otherwise restarts the level — by its button or by itself when the
// 5-second countdown runs out. Every second restart asks for an interstitial.
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/mediation/rewarded_ad_screen.h"
#include "engine/ui/text.h"

namespace hl {

class RestartPanel : public Behaviour<RestartPanel> {
 public:
  static constexpr float CountDownSeconds = 5.0f;
  static constexpr float RestartButtonDelay = 2.0f;  // revive offered: restart comes this late
  static constexpr int RestartsPerInterstitial = 2;

  Ref<Button> btn_Revive;
  Ref<Image> image_CountDown;
  Ref<Button> btn_Restart;
  Ref<Text> text_LevelProgress;
  Ref<RectTransform> trans_LevelProgress;  // unset: the screen manager's shared widget
  Ref<Text> text_CountDown;                // optional: whole seconds left before the restart
  int restartTimes = 0;                    // restarts since the last interstitial request

  // "45.3% COMPLETED" for 0.453: the share of the road as a percentage with one decimal.
  static std::string CompletionText(float levelProgress);

  void OnClickBtnRevive();
  void OnClickBtnRestart();
  void ReviveReward();
  void ShowButtons(bool hasAdLoded);
  Routine ShowRestartButton(bool hasAdLoded);
  // The countdown's fill, 1 when the screen opens and 0 when it restarts the level.
  float CountDown() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void ShowCountDown();
  RewardedAdScreen rewardedAd_;  // while shown
  float countDown_ = 1;  // the fill kept here too, so a screen without the ring still counts
};

}  // namespace hl
