/*
 * Pays the level reward on a tap and moves on to the next level.
 */
#include "game/screens/next_level_panel.h"

#include "engine/base/clock.h"
#include "engine/input/input.h"
#include "game/core/game_manager.h"
#include "game/core/player_data.h"
#include "game/screens/ui_manager.h"

namespace hl {

void NextLevelPanel::OnEnable() { shownFrame = static_cast<int>(Time::frameCount()); }

void NextLevelPanel::Update() {
  // A press in the frame the panel appears is ignored, so it cannot claim at once.
  if (Time::frameCount() <= shownFrame) return;
  if (Input::GetMouseButtonDown(0)) Claim();
}

void NextLevelPanel::Claim() {
  // An inactive panel pays nothing.
  if (!gameObject().activeInHierarchy()) return;
  PlayerData::GetInstance()->SetCoin(PlayerData::GetInstance()->Coin() + LevelReward);
  if (UIManager::Instance) UIManager::Instance->ShowPanel("NextLevelPanel", false);
  if (GameManager::Instance) GameManager::Instance->LevelBegin();
}

}  // namespace hl
