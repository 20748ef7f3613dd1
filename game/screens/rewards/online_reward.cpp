/*
 * Runs one countdown per reward and pays coins when the ready button is tapped. Update lowers
 * countDown and sets isReady at zero, which halts the counting until OnClickBtnGetReward pays,
 * raises rewardTimes and loads the next wait. The countdown and the paid amount share one text:
 * while paidShown_ is positive, UpdateCountDownDisplay leaves it alone.
 */
#include "game/screens/rewards/online_reward.h"

#include <cstdio>

#include "engine/base/clock.h"
#include "engine/base/report.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/effects/effect_manager.h"
#include "game/core/profile/player_data.h"

namespace hl {

float OnlineReward::WaitSeconds(int rewardTimes) {
  switch (rewardTimes) {
    case 1: return 180;
    case 2: return 180;
    case 3: return 240;
    default: return 0;
  }
}

int OnlineReward::Coins(int rewardTimes) {
  switch (rewardTimes) {
    case 1: return 30;
    case 2: return 60;
    case 3: return 100;
    default: return 0;
  }
}

std::string OnlineReward::FormatCountDown(float seconds) {
  // The fraction is cut off, not rounded: 65.9 becomes 65, which prints as "1:05".
  const int s = static_cast<int>(seconds);  // toward zero
  char text[24];
  std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
  return text;
}

void OnlineReward::Awake() {
  if (btn_GetReward) getRewardClick_ = ScopedSubscription(btn_GetReward->onClick, this, &OnlineReward::OnClickBtnGetReward);
}

void OnlineReward::Start() {
  ResetTime();
  UpdateCountDownDisplay();
}

void OnlineReward::ResetTime() {
  // A rewardTimes outside the valid range leaves countDown as it was.
  if (rewardTimes >= 1 && rewardTimes <= RewardCount) countDown = WaitSeconds(rewardTimes);
  // No running wait shows -1, so the next display update is sure to write the text.
  shownSeconds_ = -1;
}

void OnlineReward::UpdateCountDownDisplay() {
  if (paidShown_ > 0) return;  // the paid amount holds the text for now
  // The text shows whole seconds: it is written again only when they change.
  const int seconds = static_cast<int>(countDown);
  if (!text_CountDown || seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  text_CountDown->SetText(FormatCountDown(countDown));
}

void OnlineReward::Update() {
  if (isReady) return;
  // When the paid amount runs out, the reset to -1 forces the countdown back into the text. The
  // next wait has been counting meanwhile: after the first claim 180 s are loaded, and 1.5 s later
  // the text resumes at about "2:58".
  if (paidShown_ > 0 && (paidShown_ -= Time::deltaTime()) <= 0) shownSeconds_ = -1;
  countDown -= Time::deltaTime();
  UpdateCountDownDisplay();
  if (countDown <= 0) {
    isReady = true;
    // Endless loops keep the button moving until the tap pauses the tween.
    if (btn_GetReward)
      Tween::PunchRotation(btn_GetReward->transform(), {0, 0, 30}, 1, 2, 2).SetLoops(-1, LoopType::Yoyo);
  }
}

void OnlineReward::OnClickBtnGetReward() {
  if (!isReady) return;
  if (btn_GetReward) Tween::Pause(btn_GetReward->transform());
  isReady = false;
  // Read before rewardTimes goes up, since the amount belongs to the wait that has just ended.
  const int coins = Coins(rewardTimes);
  PlayerData* player = PlayerData::GetInstance();
  player->SetCoin(player->Coin() + coins);
  if (EffectManager::Instance && btn_GetReward) {
    Vector3 from = btn_GetReward->transform().position();
    if (auto* rt = btn_GetReward->GetComponent<RectTransform>()) from = rt->LaidOutPosition();
    EffectManager::Instance->ShowCoinGetEffect(coins, from);
  }
  if (text_CountDown) {
    text_CountDown->SetText("+" + std::to_string(coins));
    paidShown_ = PaidShownSeconds;
  }
  Report::Emit("online_reward", {{"coins", coins}});
  ++rewardTimes;
  // After the third claim rewardTimes is 4: no new wait is loaded and the widget is deactivated.
  if (rewardTimes >= 1 && rewardTimes <= RewardCount) countDown = WaitSeconds(rewardTimes);
  if (rewardTimes > RewardCount) gameObject().SetActive(false);
}

}  // namespace hl
