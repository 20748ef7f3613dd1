/*
 * Runs the frame around the collection pages. Awake collects the tab buttons and the pages and
 * pairs them by position, so a tap on button i hides every page and then shows page i. It also
 * subscribes to the profile's coins; each change, like the first fill, starts a tween that counts
 * the shown number to the new one. Returning closes the panel first and then has the game manager
 * begin the level.
 */
#include "game/collections/customize_panel.h"

#include <charconv>
#include <string>

#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_sprites.h"
#include "game/collections/active_children.h"
#include "game/core/run/game_manager.h"
#include "game/core/profile/player_data.h"
#include "game/core/ui/panel_names.h"
#include "game/core/ui/ui_manager.h"

namespace hl {

void CustomizePanel::LoadArt() {
  // Cheap to repeat (the table is small, the picture cached), and it survives a sprite reset.
  UiSprites::LoadAtlas("UI/Collections");
  // The scenery pictures: their picture is decoded only once the scenery page draws them.
  UiSprites::LoadAtlas("UI/Decorations");
}

void CustomizePanel::Awake() {
  LoadArt();
  btns_Type.clear();
  if (Transform* t = trans_BtnTypes.get()) {
    std::vector<Button*> found;
    // Only buttons active in the scene are taken, while pages are taken active or not, since a
    // hidden page is an inactive one. The active buttons must therefore stand in the same order as
    // the pages.
    CollectActiveDescendants(t->gameObject(), found);
    for (Button* b : found) btns_Type.emplace_back(b);
  }
  typePanels.clear();
  if (Transform* t = trans_TypePanels.get())
    for (size_t i = 0; i < t->gameObject().childCount(); ++i) typePanels.emplace_back(t->gameObject().child(i));
  for (size_t i = 0; i < btns_Type.size(); ++i) {
    // Copied by value into the handler, because i has moved on by the time of a tap.
    const int index = static_cast<int>(i);
    btns_Type[i]->onClick.Add(this, [this, index] { OnClickBtnType(index); });
  }
  PlayerData* profile = PlayerData::GetInstance();
  coinChanged_ = ScopedSubscription(profile->OnCoinChangedEvent, this, &CustomizePanel::UpdateCoin);
  UpdateCoin(profile->Coin());
  if (Button* b = btn_Return.get()) b->onClick.Add(this, &CustomizePanel::OnClickBtnReturn);
}

void CustomizePanel::OnClickBtnType(int index) {
  // With no pages the upper bound is -1, so even index 0 returns. The cast comes before the
  // subtraction, as an unsigned size of 0 minus 1 would wrap round to a huge number.
  if (index < 0 || index > static_cast<int>(typePanels.size()) - 1) return;
  auto look = [this](size_t i, const char* sprite, Color caption) {
    Button* b = i < btns_Type.size() ? btns_Type[i].get() : nullptr;
    if (!b) return;
    if (auto* image = b->GetComponent<Image>()) image->SetSprite(sprite);
    if (GameObject* label = b->gameObject().FindChild("Text_Type"))
      if (auto* text = label->GetComponent<Text>()) text->SetColor(caption);
  };
  for (size_t i = 0; i < typePanels.size(); ++i) {
    if (GameObject* page = typePanels[i].get()) page->SetActive(false);
    look(i, NotChosenSprite, NotChosenCaption());
  }
  look(static_cast<size_t>(index), ChosenSprite, ChosenCaption());
  if (GameObject* page = typePanels[index].get()) page->SetActive(true);
}

int CustomizePanel::ShownPage() const {
  for (size_t i = 0; i < typePanels.size(); ++i)
    if (GameObject* page = typePanels[i].get(); page && page->activeSelf()) return static_cast<int>(i);
  return -1;
}

void CustomizePanel::UpdateCoin(int coin) {
  Text* text = text_Coin.get();
  if (!text) return;
  int start = 0;
  const std::string& shown = text->text();
  // Counts from the number on screen: with "250" shown and 550 coins it runs from 250 to 550. Text
  // that is no number leaves start at 0.
  std::from_chars(shown.data(), shown.data() + shown.size(), start);
  // Each change counts on its own; an earlier count still running keeps writing until it ends.
  auto value = std::make_shared<int>(start);
  Ref<Text> target(text);
  Tween::To([value] { return *value; },
            [value, target](int v) {
              *value = v;
              // Looked up afresh at each step, as the text may be gone before the count ends.
              if (Text* t = target.get()) t->SetText(std::to_string(v));
            },
            coin, CoinCountSeconds)
      .SetLink(*text);
}

void CustomizePanel::OnClickBtnReturn() {
  if (UIManager::Instance)
    UIManager::Instance->ShowPanel(PanelName::CustomizePanel, false);
  else
    gameObject().SetActive(false);
  if (GameManager::Instance) GameManager::Instance->LevelBegin();
}

}  // namespace hl
