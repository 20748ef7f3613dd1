/*
 * Turns the game's state into one scripted pointer state per Drive call. A panel that wants a tap
 * comes first; otherwise shouldHold decides, and both paths share held_, so a tap may have to
 * release first.
 */
#include "apps/hazard-lane/autoplay_bot.h"

#include "engine/input/input.h"
#include "game/core/game_manager.h"
#include "game/core/hazard_radar.h"
#include "game/screens/ui_manager.h"

namespace hl {

bool AutoplayBot::wantsTap() const {
  UIManager* ui = UIManager::Instance;
  if (!ui) return false;
  for (const char* panel : {"StartPanel", "NextLevelPanel", "RevivePanel"})
    if (GameObject* p = ui->GetPanel(panel); p && p->activeInHierarchy()) return true;
  return false;
}

bool AutoplayBot::shouldHold() {
  GameManager* gm = GameManager::Instance;
  if (!gm || !gm->hasStart || gm->hasReachFinal) return false;
  return HazardRadar::SafeToDrive();
}

void AutoplayBot::Drive() {
  Vector2 centre{270, 562};
  if (tapCooldown_ > 0) --tapCooldown_;
  if (wantsTap() && tapCooldown_ == 0) {
    // A tap is a release followed by a press on the next frame.
    if (held_) {
      held_ = false;
    } else {
      held_ = true;
      ++taps_;
      // Counted down before the check, so the tap branch opens again on the twentieth call after
      // this press.
      tapCooldown_ = 20;
    }
    Input::SetScriptedPointer(held_, centre);
    return;
  }
  held_ = shouldHold();
  Input::SetScriptedPointer(held_, centre);
}

}  // namespace hl
