/*
 * Fills the start screen each time it is shown and turns its buttons into calls on the managers
 * for screens, sound, vibration and the run. A run can begin by two routes: Update sees a press
 * land on the tap area, or the area's button reports a click. Both end in OnClickTapToStart, which
 * does nothing once a run has begun or the screen is hidden.
 */
#include "game/screens/run/start_panel.h"

#include <string>

#include "engine/input/input.h"
#include "engine/ui/ui_system.h"
#include "engine/tween/transform_tweens.h"
#include "game/core/sound/audio_manager.h"
#include "game/core/run/game_manager.h"
#include "game/core/profile/player_data.h"
#include "game/core/sound/vibrate_manager.h"
#include "game/core/ui/panel_names.h"
#include "game/screens/daily_rewards/daily_rewards_interface.h"
#include "game/core/ui/ui_manager.h"

namespace hl {

namespace {
// Keeps the two images opposite: true shows the first and hides the second, false the reverse.
void ShowOne(const Ref<GameObject>& on, const Ref<GameObject>& off, bool state) {
  if (GameObject* o = on.get()) o->SetActive(state);
  if (GameObject* o = off.get()) o->SetActive(!state);
}
}  // namespace

void StartPanel::Awake() {
  if (Button* b = btn_Customize.get()) b->onClick.Add(this, &StartPanel::OnClickBtnCustomize);
  if (Button* b = btn_Vibrate.get()) b->onClick.Add(this, &StartPanel::OnClickBtnVibrate);
  if (Button* b = btn_Sonance.get()) b->onClick.Add(this, &StartPanel::OnClickBtnSonance);
  if (Button* b = btn_DailyReward.get()) b->onClick.Add(this, &StartPanel::OnClickBtnDailyReward);
  if (Button* b = btn_TapToStart.get()) b->onClick.Add(this, &StartPanel::OnClickTapToStart);
}

void StartPanel::OnEnable() {
  if (Text* t = text_CurLevel.get()) t->SetText("LEVEL " + std::to_string(PlayerData::GetInstance()->CurLevel()));
  if (Transform* logo = trans_Logo.get()) {
    // Ends a pop still running from an earlier showing, which would otherwise go on writing the
    // same scale as the new one. OutBack grows the logo slightly past full size before it settles
    // at 1.
    Tween::Kill(*logo);
    logo->SetLocalScale({0, 0, 0});
    Tween::Scale(*logo, 1.0f, LogoPopSeconds).SetEase(Ease::OutBack);
  }
}

void StartPanel::OnClickBtnCustomize() {
  if (UIManager::Instance) UIManager::Instance->ShowPanel(PanelName::CustomizePanel, true);
}

// The toggle runs first, and the icons follow the state it returns.
void StartPanel::OnClickBtnVibrate() { ShowOne(vibrateImage, notVibrateImage, VibrateManager::ChangeVibrateState()); }

void StartPanel::OnClickBtnSonance() { ShowOne(sonanceImage, notSonanceImage, AudioManager::ChangeSonanceState()); }

void StartPanel::OnClickBtnDailyReward() {
  if (!UIManager::Instance) return;
  // The calendar's screen stays active for its own bookkeeping; only its window opens.
  GameObject* screen = UIManager::Instance->GetPanel(PanelName::DailyRewardPanel);
  // A missing screen or calendar component ends as a null window, and the tap does nothing.
  auto* calendar = screen ? screen->GetComponent<GameModule::Retention::DailyRewardsInterface>() : nullptr;
  if (GameObject* window = calendar ? calendar->panel.get() : nullptr) window->SetActive(true);
}

void StartPanel::Update() {
  // A finger that comes down on the tap area starts the run and keeps the press for driving.
  Button* area = btn_TapToStart.get();
  // Comparing the press target keeps a press on one of the buttons above the area from starting
  // the run.
  if (!area || !Input::GetMouseButtonDown(0) || UiSystem::pressTarget() != &area->gameObject()) return;
  GameManager* gm = GameManager::Instance;
  if (!gm || gm->hasStart) return;
  // Done before the start, which hides this screen together with the area that holds the press.
  UiSystem::HandOverPress();
  OnClickTapToStart();
}

void StartPanel::OnClickTapToStart() {
  GameManager* gm = GameManager::Instance;
  if (!gm || gm->hasStart || !gameObject().activeInHierarchy()) return;
  gm->GameStart();
  if (UIManager::Instance) UIManager::Instance->ShowPanel(PanelName::StartPanel, false);
}

}  // namespace hl
