/*
 * Switches the screens under the user-interface root by name and reports each change; other code
 * reaches it through Instance.
 */
#include "game/screens/ui_manager.h"

#include <string>

#include "engine/base/log.h"
#include "engine/base/report.h"

namespace hl {

void UIManager::Awake() { Instance = this; }

void UIManager::OnDestroy() {
  // Leaves Instance alone when another manager has already taken it.
  if (Instance == this) Instance = nullptr;
}

void UIManager::ShowPanel(std::string_view panelName, bool show) {
  GameObject* panel = GetPanel(panelName);
  if (!panel) {
    Log::Error("UIManager: no screen named '" + std::string(panelName) + "'");
    return;
  }
  // Read before the switch, so that showing a screen already shown sends no report.
  bool was = panel->activeSelf();
  panel->SetActive(show);
  if (was != show) Report::Emit(show ? "screen_shown" : "screen_hidden", {{"name", panelName}});
}

GameObject* UIManager::GetPanel(std::string_view panelName) const { return gameObject().FindChild(panelName); }

}  // namespace hl
