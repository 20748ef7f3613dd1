/*
 * Keeps the level bar and its two numbers current during a run, and lends the bar, one object
 * shared by several screens, to whichever asks. A screen finds it with LevelProgressWidget and
 * moves it under itself with TakeWidget, so the last screen to take it holds it. Fill changes
 * arrive through the profile's event, subscribed in Awake.
 */
#include "game/screens/run/main_panel.h"

#include <string>

#include "game/core/run/game_manager.h"
#include "game/core/profile/player_data.h"
#include "game/core/ui/panel_names.h"
#include "game/core/ui/ui_manager.h"

namespace hl {

RectTransform* LevelProgressWidget(const Ref<RectTransform>& own) {
  if (RectTransform* w = own.get()) return w;
  return UIManager::Instance ? UIManager::Instance->levelProgress.get() : nullptr;
}

void TakeWidget(RectTransform* widget, GameObject& screen) {
  if (!widget) return;
  if (widget->gameObject().parent() != &screen) widget->SetParent(&screen.transform(), true);
  // The in-run screen shows its caption again when it is next shown (OnEnable).
  GameObject* inRun = UIManager::Instance ? UIManager::Instance->GetPanel(PanelName::MainPanel) : nullptr;
  // Null when the in-run screen itself takes the widget; its caption is then left to its own
  // OnEnable.
  MainPanel* main = inRun && inRun != &screen ? inRun->GetComponent<MainPanel>() : nullptr;
  if (GameObject* caption = main ? main->bonusLevelText.get() : nullptr) caption->SetActive(false);
}

void MainPanel::Awake() {
  progressChanged_ =
      ScopedSubscription(PlayerData::GetInstance()->OnLevelProgressChangedEvent, this, &MainPanel::ChangeLevelProgress);
}

void MainPanel::ChangeLevelProgress(float fillAmount) {
  if (Image* fill = image_LevelProgress.get()) fill->SetFillAmount(fillAmount);
}

void MainPanel::OnEnable() {
  const bool bonus = GameManager::Instance && GameManager::Instance->isBonusLevel;
  // A bonus level leaves the bar with whichever screen held it last.
  if (!bonus) TakeWidget(LevelProgressWidget(trans_LevelProgressBG), gameObject());
  if (GameObject* caption = bonusLevelText.get()) caption->SetActive(bonus);
  const int level = PlayerData::GetInstance()->CurLevel();
  if (Text* t = text_CurLevel.get()) t->SetText(std::to_string(level));
  if (Text* t = text_NextLevel.get()) t->SetText(std::to_string(level + 1));
}

}  // namespace hl
