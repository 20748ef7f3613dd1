/*
 * Paints the current screen texts straight from live game state, keeping nothing between calls.
 * Each call asks the screen manager which panels are active and draws a block for each of them;
 * the blocks are independent, so two active panels are both drawn. Without a screen manager
 * nothing is painted, not even the coin total. Backing rectangles are drawn before the texts that
 * sit on them.
 */
#include "game/screens/hud_painter.h"

#include <algorithm>
#include <string>

#include "engine/render/overlay.h"
#include "game/core/game_manager.h"
#include "game/core/player_data.h"
#include "game/screens/restart_panel.h"
#include "game/screens/ui_manager.h"

namespace hl {
namespace {

// False when there is no screen manager or no such panel; a panel that is on but sits under an
// inactive parent also counts as not shown.
bool Shown(const char* panel) {
  GameObject* p = UIManager::Instance ? UIManager::Instance->GetPanel(panel) : nullptr;
  return p && p->activeInHierarchy();
}

TextStyle Style(float size, Color color = Color::White(), TextAlign align = TextAlign::Center) {
  TextStyle s;
  s.size = size;
  s.color = color;
  s.align = align;
  return s;
}

const Color Ink{0.12f, 0.14f, 0.2f, 1};
const Color Accent{1.0f, 0.55f, 0.1f, 1};

}  // namespace

void HudPainter::Paint(float w, float h) {
  if (!UIManager::Instance) return;
  PlayerData* profile = PlayerData::GetInstance();
  // Sizes given in units scale with the height alone: at h = 2248 the unit is 2, so the 132-unit
  // coin box is 264 wide.
  const float u = h / 1124.0f;  // layout unit: the default window's height
  const bool bonus = GameManager::Instance && GameManager::Instance->isBonusLevel;

  // Coin total, always shown.
  Overlay::DrawRect({w - 150 * u, 18 * u, 132 * u, 40 * u}, Color{0, 0, 0, 0.35f});
  // Right-aligned at 30 units from the edge, which leaves 12 units inside the box, whose right
  // side is at 18.
  Overlay::DrawText(std::to_string(profile->Coin()), {w - 30 * u, 24 * u}, Style(26 * u, Color{1, 0.85f, 0.2f, 1}, TextAlign::Right));

  if (Shown("StartPanel")) {
    Overlay::DrawText(bonus ? "BONUS LEVEL" : "LEVEL " + std::to_string(profile->CurLevel()), {w / 2, h * 0.16f},
                      Style(54 * u, Ink));
    Overlay::DrawText("HAZARD LANE", {w / 2, h * 0.09f}, Style(34 * u, Accent));
    Overlay::DrawText("Hold to drive, release to brake", {w / 2, h * 0.72f}, Style(24 * u, Ink));
    Overlay::DrawText("TAP TO START", {w / 2, h * 0.78f}, Style(38 * u, Color::White()));
  }
  if (Shown("MainPanel")) {
    if (bonus) {
      Overlay::DrawText("BONUS LEVEL", {w / 2, 70 * u}, Style(34 * u, Color{1, 0.3f, 0.6f, 1}));
    } else {
      const float barW = w * 0.6f, barX = (w - barW) / 2, barY = 80 * u, barH = 18 * u;
      // The clamp keeps the fill inside its track: with w = 1000 the track is 600 wide, and a
      // progress of 0.25 fills 150 of it.
      float fill = std::clamp(profile->LevelProgress(), 0.0f, 1.0f);
      Overlay::DrawRect({barX, barY, barW, barH}, Color{0, 0, 0, 0.35f});
      Overlay::DrawRect({barX, barY, barW * fill, barH}, Accent);
      Overlay::DrawText(std::to_string(profile->CurLevel()), {barX - 24 * u, barY - 8 * u}, Style(28 * u, Ink));
      Overlay::DrawText(std::to_string(profile->CurLevel() + 1), {barX + barW + 24 * u, barY - 8 * u}, Style(28 * u, Ink));
    }
  }
  if (Shown("NextLevelPanel")) {
    Overlay::DrawRect({0, h * 0.3f, w, h * 0.3f}, Color{0, 0, 0, 0.45f});
    Overlay::DrawText("LEVEL COMPLETE", {w / 2, h * 0.36f}, Style(48 * u, Color{1, 0.9f, 0.3f, 1}));
    Overlay::DrawText("+150", {w / 2, h * 0.44f}, Style(40 * u));
    Overlay::DrawText("Tap to claim", {w / 2, h * 0.52f}, Style(28 * u));
  }
  if (Shown("RevivePanel")) {
    Overlay::DrawRect({0, h * 0.3f, w, h * 0.3f}, Color{0, 0, 0, 0.45f});
    Overlay::DrawText("CRASHED!", {w / 2, h * 0.36f}, Style(52 * u, Color{1, 0.35f, 0.3f, 1}));
    GameObject* panel = UIManager::Instance->GetPanel("RevivePanel");
    int left = 0;
    // Rounds up to whole seconds, so 2.3 becomes 3.299 and shows 3, while exactly 2.0 becomes
    // 2.999 and shows 2. Zero or less shows 0, as does a panel without a RestartPanel.
    if (auto* restart = panel ? panel->GetComponent<RestartPanel>() : nullptr)
      left = static_cast<int>(std::max(0.0f, restart->SecondsLeft()) + 0.999f);
    Overlay::DrawText("Tap to retry (" + std::to_string(left) + ")", {w / 2, h * 0.47f}, Style(30 * u));
  }
}

}  // namespace hl
