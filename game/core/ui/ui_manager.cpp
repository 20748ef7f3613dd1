/*
 * Switches the screens under the root by name and reports when one appears or disappears. Start
 * records how the scene's children begin; ShowPanel reports its own changes at once, and
 * LateUpdate finds those made by other means. Both go through Note, which compares with the last
 * reported state, so a change seen by both is reported once.
 */
#include "game/core/ui/ui_manager.h"

#include <string>

#include "engine/base/log.h"
#include "engine/base/report.h"
#include "engine/render/queue/screen.h"
#include "engine/ui/canvas.h"

namespace hl {

namespace {
// 1080 x 2248: the phone the screens were laid out on.
constexpr float ReferenceArea = 2427840.0f;
constexpr float ReferenceHeight = 2248.0f;

void ReportPanel(std::string_view name, bool shown) {
  Report::Emit(shown ? "screen_shown" : "screen_hidden", {{"name", name}});
  Report::Emit("panel", {{"name", name}, {"shown", shown}});
}
}  // namespace

Vector2 UIManager::ReferenceResolutionFor(float screenHeight) {
  if (!(screenHeight > 0)) return {ReferenceArea / ReferenceHeight, ReferenceHeight};
  // The width shrinks as the height grows: at 2400 pixels it is 2427840 / 2400 = 1011.6, against a
  // fixed height of 2248.
  return {ReferenceArea / screenHeight, ReferenceHeight};
}

void UIManager::Awake() {
  Instance = this;
  if (auto* scaler = GetComponent<CanvasScaler>())
    scaler->referenceResolution = ReferenceResolutionFor(static_cast<float>(Screen::height()));
}

void UIManager::Start() {
  for (size_t i = 0; i < gameObject().childCount(); ++i) {
    GameObject* c = gameObject().child(i);
    // Nothing is reported here, since the starting states are no change. These names also tell
    // LateUpdate which children are screens.
    reported_.emplace(c->name(), c->activeSelf());
  }
}

void UIManager::LateUpdate() {
  // Only the screens the scene placed; effects parented to the root for a moment are no screens.
  const size_t count = gameObject().childCount();
  // Emptying the list makes the resize below fill it with blank entries, so the children are
  // compared afresh.
  if (lookAgain_) seen_.clear();
  // Cleared before the loop because Note may set it again there, which asks for another full look
  // next frame.
  lookAgain_ = false;
  seen_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    GameObject* c = gameObject().child(i);
    const Seen now{c->GetInstanceID(), c->activeSelf()};
    if (seen_[i] == now) continue;
    if (reported_.count(c->name())) Note(c->name(), c->activeSelf());
    seen_[i] = now;
  }
}

void UIManager::Note(const std::string& name, bool shown) {
  auto [it, added] = reported_.emplace(name, shown);
  // A name met for the first time is reported only if shown, a known one only if its state
  // differs.
  if (added ? !shown : it->second == shown) return;
  it->second = shown;
  lookAgain_ = true;
  ReportPanel(name, shown);
}

void UIManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void UIManager::ShowPanel(std::string_view panelName, bool show) {
  GameObject* panel = GetPanel(panelName);
  if (!panel) return;
  panel->SetActive(show);
  Note(panel->name(), show);
}

GameObject* UIManager::GetPanel(std::string_view panelName) const {
  GameObject* panel = gameObject().FindChild(panelName);
  if (!panel) Log::Error("UIManager: no screen named '" + std::string(panelName) + "'");
  return panel;
}

bool UIManager::IsShown(std::string_view panelName) const {
  GameObject* panel = gameObject().FindChild(panelName);
  return panel && panel->activeInHierarchy();
}

}  // namespace hl
