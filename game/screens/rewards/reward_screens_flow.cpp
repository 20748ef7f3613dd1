/*
 * Decides every frame which reward widgets are up by polling the run state and the visible panels.
 * Two flags carry a bonus level from its run, through its complete screen, to the pick-a-chest
 * panel. The button handler checks for a shown ad screen again before opening the bonus chest.
 */
#include "game/screens/rewards/reward_screens_flow.h"

#include "game/screens/rewards/reward_sprites.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "game/core/run/game_manager.h"
#include "game/ads/mediation/rewarded_ad_screen.h"
#include "game/core/ui/panel_names.h"
#include "game/core/ui/ui_manager.h"

namespace hl {
namespace {
bool PanelShown(const char* name) {
  GameObject* p = UIManager::Instance ? UIManager::Instance->GetPanel(name) : nullptr;
  return p && p->activeInHierarchy();
}
}  // namespace

void RewardScreensFlow::Awake() {
  hl::RewardSprites::Ensure();
  if (btn_BonusChest) btn_BonusChest->onClick.Add(this, &RewardScreensFlow::OnClickBtnBonusChest);
}

void RewardScreensFlow::OnClickBtnBonusChest() {
  if (!UIManager::Instance || RewardedAdScreen::AnyShown()) return;
  UIManager::Instance->ShowPanel(PanelName::BonusChestPanel, true);
}

void RewardScreensFlow::LateUpdate() {
  GameManager* gm = GameManager::Instance;
  // Copied only while hasStart is set, so the last run's answer remains for the check below after
  // it drops.
  if (gm && gm->hasStart) playingBonus_ = gm->isBonusLevel;
  // The level-complete screen of a bonus level: once it has been claimed, the chests.
  const bool complete = PanelShown(PanelName::NextLevelPanel);
  if (complete && playingBonus_) {
    // The chests wait for the complete screen to go: while it is up bonusFinished_ stays true, and
    // on the first frame without it the flag is cleared and the panel opened, so one finish opens
    // it once.
    bonusFinished_ = true;
    playingBonus_ = false;
  } else if (!complete && bonusFinished_) {
    bonusFinished_ = false;
    if (UIManager::Instance) UIManager::Instance->ShowPanel(PanelName::OpenBoxPanel, true);
  }

  // The customize screen opens over the start screen and covers it whole: the widgets go with it.
  const bool onStart = PanelShown(PanelName::StartPanel) && !PanelShown(PanelName::OpenBoxPanel) &&
                       !PanelShown(PanelName::CustomizePanel);
  // Compared first, so SetActive runs only on a change and not every frame.
  if (startExtras && startExtras->activeSelf() != onStart) startExtras->SetActive(onStart);
  if (CanvasGroup* g = onlineReward.get()) {
    g->alpha = onStart ? 1.0f : 0.0f;
    g->interactable = g->blocksRaycasts = onStart;
  }
  if (btn_BonusChest) {
    // Worked out anew each frame, so the button goes as soon as the ad stops being ready or
    // another ad screen comes up.
    const bool offer = onStart && gm && gm->AdReady() && !RewardedAdScreen::AnyShown();
    if (btn_BonusChest->gameObject().activeSelf() != offer) btn_BonusChest->gameObject().SetActive(offer);
  }
}

}  // namespace hl
