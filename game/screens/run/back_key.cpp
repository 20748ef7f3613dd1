/*
 * Answers the Back key with the first case that applies: quit if the quit box is up, else close
 * the topmost open panel, else bring up the quit box. Each press does one of these at most.
 */
#include "game/screens/run/back_key.h"

#include <vector>

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "game/core/ui/ui_manager.h"
#include "game/screens/run/quit_panel.h"

namespace hl {
namespace {

// The shown BackTargets under `o`, in drawing order (the last is on top).
void Shown(GameObject& o, std::vector<BackTarget*>& out) {
  // Nothing below an inactive object is shown, so the whole branch is skipped.
  if (!o.activeInHierarchy()) return;
  if (auto* t = o.GetComponent<BackTarget>(); t && t->enabled()) out.push_back(t);
  for (size_t i = 0; i < o.childCount(); ++i) Shown(*o.child(i), out);
}

}  // namespace

void BackKey::Awake() { Instance = this; }

void BackKey::OnDestroy() {
  // A newer BackKey that has registered itself in the meantime keeps its place.
  if (Instance == this) Instance = nullptr;
}

void BackKey::Update() {
  if (Input::GetKeyDown(KeyCode::Escape)) Press();
}

void BackKey::Press() {
  QuitPanel* quit = quitPanel.get();
  // Checked before the panels, so Back quits even when one is still open behind the box.
  if (quit && quit->gameObject().activeInHierarchy()) {
    quit->OnClickQuit();
    return;
  }
  std::vector<BackTarget*> open;
  Shown(gameObject(), open);
  if (!open.empty()) {
    BackTarget& top = *open.back();
    Button* way = top.button.get();
    if (way && way->gameObject().activeInHierarchy() && way->IsInteractable())
      way->Click();
    else
      top.gameObject().SetActive(false);
    return;
  }
  if (!quit) return;
  if (UIManager::Instance && UIManager::Instance->GetPanel(quit->gameObject().name()))
    UIManager::Instance->ShowPanel(quit->gameObject().name(), true);  // reported as a screen
  else
    quit->gameObject().SetActive(true);
}

}  // namespace hl
