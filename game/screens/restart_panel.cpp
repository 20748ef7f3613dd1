/*
 * Restarts the level on a tap or when the countdown ends.
 */
#include "game/screens/restart_panel.h"

#include "engine/base/clock.h"
#include "engine/input/input.h"
#include "game/core/game_manager.h"
#include "game/screens/ui_manager.h"

namespace hl {

void RestartPanel::OnEnable() {
  shownFrame = static_cast<int>(Time::frameCount());
  // Refilled on every enable, so a reopened panel counts from the start.
  secondsLeft = CountdownSeconds;
}

void RestartPanel::Update() {
  secondsLeft -= Time::deltaTime();
  // Only the tap waits for a later frame; the timeout does not.
  if (secondsLeft <= 0 || (Time::frameCount() > shownFrame && Input::GetMouseButtonDown(0))) OnClickRestart();
}

void RestartPanel::OnClickRestart() {
  if (!gameObject().activeInHierarchy()) return;
  if (UIManager::Instance) UIManager::Instance->ShowPanel("RevivePanel", false);
  if (GameManager::Instance) GameManager::Instance->Restart();
}

}  // namespace hl
