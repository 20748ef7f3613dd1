/*
 * Runs the choice after a failed run: a countdown that restarts the level, a restart button, and a
 * revive earned by a rewarded ad. OnEnable starts these afresh, and Update drains the fill until
 * it calls the button's own handler, so both kinds of restart take one path. The revive button
 * only requests the ad; the run goes on when the reward reaches ReviveReward. The handlers first
 * check that the screen is still active, since more than one can fire around the same moment.
 */
#include "game/screens/run/restart_panel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/clock.h"
#include "game/ads/mediation/game_ad.h"
#include "game/config/mopub_ad_unit.h"
#include "game/core/run/game_manager.h"
#include "game/core/profile/player_data.h"
#include "game/core/ui/panel_names.h"
#include "game/screens/run/main_panel.h"
#include "game/core/ui/ui_manager.h"

namespace hl {

namespace {
void ShowFirst(const std::vector<std::string>& units, bool visible) {
  if (GameAd::ins && !units.empty()) GameAd::ins->ShowAd(units[0], visible, "unknown");
}
}  // namespace

std::string RestartPanel::CompletionText(float levelProgress) {
  // A NaN or infinite progress prints as 0.0%. 0.0678 becomes 6.78, then 67.8 rounded to 68, and
  // so prints 6.8%.
  double percent = std::isfinite(levelProgress) ? levelProgress * 100.0 : 0.0;
  // One decimal, halves away from zero.
  percent = std::round(percent * 10.0) / 10.0;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.1f%% COMPLETED", percent);
  return buffer;
}

void RestartPanel::Awake() {
  if (Button* b = btn_Revive.get()) b->onClick.Add(this, &RestartPanel::OnClickBtnRevive);
  if (Button* b = btn_Restart.get()) b->onClick.Add(this, &RestartPanel::OnClickBtnRestart);
}

void RestartPanel::OnEnable() {
  rewardedAd_.Listen(this, &RestartPanel::ReviveReward);
  TakeWidget(LevelProgressWidget(trans_LevelProgress), gameObject());
  if (Text* t = text_LevelProgress.get()) t->SetText(CompletionText(PlayerData::GetInstance()->LevelProgress()));
  countDown_ = 1;
  ShowCountDown();
  ShowButtons(GameManager::Instance && GameManager::Instance->AdReady());
}

void RestartPanel::OnDisable() {
  rewardedAd_.StopListening();
  ShowFirst(MoPubAdUnit::RewardedVideoAdUnits(), false);
  ShowFirst(MoPubAdUnit::InterstitialAdUnits(), false);
}

float RestartPanel::CountDown() const { return countDown_; }

void RestartPanel::ShowButtons(bool hasAdLoded) {
  if (Button* b = btn_Revive.get()) b->gameObject().SetActive(hasAdLoded);
  StartCoroutine(ShowRestartButton(hasAdLoded));
}

Routine RestartPanel::ShowRestartButton(bool hasAdLoded) {
  // Hidden first, since an earlier showing may have left it active; without an ad the same call
  // shows it again at once.
  if (Button* b = btn_Restart.get()) b->gameObject().SetActive(false);
  if (hasAdLoded) co_await WaitForSeconds(RestartButtonDelay);
  if (Button* b = btn_Restart.get()) b->gameObject().SetActive(true);
}

void RestartPanel::Update() {
  countDown_ -= Time::deltaTime() / CountDownSeconds;
  ShowCountDown();
  if (countDown_ <= 0) OnClickBtnRestart();
}

void RestartPanel::ShowCountDown() {
  if (Image* ring = image_CountDown.get()) ring->SetFillAmount(countDown_);
  if (Text* t = text_CountDown.get()) {
    // Rounds up so that a started second still counts: a fill of 0.5 gives 2.4999 and shows 3. The
    // small subtraction keeps float error just above a whole number from showing one second too
    // many, so 0.4 shows 2.
    const int seconds = static_cast<int>(std::ceil(std::max(countDown_, 0.0f) * CountDownSeconds - 1e-4f));
    t->SetText(std::to_string(seconds));
  }
}

void RestartPanel::OnClickBtnRestart() {
  // A tap in the frame the countdown ran out must not restart twice.
  if (!gameObject().activeInHierarchy()) return;
  // Counts button and countdown restarts alike, across showings: the first leaves 1, the second
  // reaches 2, goes back to 0 and asks for the ad.
  if (++restartTimes > 1) {
    restartTimes = 0;
    ShowFirst(MoPubAdUnit::InterstitialAdUnits(), true);
  }
  if (GameManager::Instance) GameManager::Instance->Restart();
  if (UIManager::Instance) UIManager::Instance->ShowPanel(PanelName::RevivePanel, false);
}

void RestartPanel::OnClickBtnRevive() {
  if (!gameObject().activeInHierarchy()) return;
  ShowFirst(MoPubAdUnit::RewardedVideoAdUnits(), true);
  if (Button* b = btn_Revive.get()) b->gameObject().SetActive(false);
}

void RestartPanel::ReviveReward() {
  if (!gameObject().activeInHierarchy()) return;
  if (GameManager::Instance) GameManager::Instance->Revive();
  if (UIManager::Instance) UIManager::Instance->ShowPanel(PanelName::RevivePanel, false);
}

}  // namespace hl
