#pragma once
// OnlineReward: a button that pays coins for time spent in the game. Three rewards per app run
// (30, 60 and 100 coins after 180, 180 and 240 s of play on this widget); when one is ready the
// button wiggles until tapped; after the third the widget hides itself. Nothing is stored.
// A claim says what it paid as the other payouts do: coins fly from the button to the counter
// and the countdown shows "+30" for a moment before the next wait starts counting.
#include <string>

#include "engine/events/event.h"
#include "engine/scene/component.h"

namespace hl {

class Button;
class Text;

class OnlineReward : public Behaviour<OnlineReward> {
 public:
  static constexpr int RewardCount = 3;
  static constexpr float PaidShownSeconds = 1.5f;  // how long "+coins" replaces the countdown
  // Wait before reward n (1..3) is ready, and what it pays; 0 outside 1..3.
  static float WaitSeconds(int rewardTimes);
  static int Coins(int rewardTimes);
  // "{0:0}:{1:00}" of whole minutes and seconds: 3:00, 1:05, 0:07.
  static std::string FormatCountDown(float seconds);

  Ref<Button> btn_GetReward;  // set in the scene
  Ref<Text> text_CountDown;   // set in the scene
  bool isReady = false;
  float countDown = 0;
  int rewardTimes = 1;

  void OnClickBtnGetReward();
  void ResetTime();
  void UpdateCountDownDisplay();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  ScopedSubscription getRewardClick_;
  int shownSeconds_ = -1;  // the whole seconds the text shows
  float paidShown_ = 0;    // seconds the paid amount still shows
};

}  // namespace hl
