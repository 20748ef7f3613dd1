#include "game/screens/tap_to_start.h"

#include "engine/base/clock.h"
#include "engine/input/input.h"
#include "game/core/game_manager.h"
#include "game/screens/ui_manager.h"

namespace hl {

void TapToStart::OnEnable() { shownFrame = static_cast<int>(Time::frameCount()); }

void TapToStart::Update() {
  // The press that closed the previous screen must not also start the run.
  if (Time::frameCount() <= shownFrame) return;
  if (Input::GetMouseButtonDown(0)) Tap();
}

void TapToStart::Tap() {
  if (!GameManager::Instance || GameManager::Instance->hasStart) return;
  GameManager::Instance->GameStart();
  if (UIManager::Instance) UIManager::Instance->ShowPanel("StartPanel", false);
}

}  // namespace hl
