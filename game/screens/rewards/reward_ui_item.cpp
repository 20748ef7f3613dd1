/*
 * Turns a tap into a reward request and shows the answer. OnClickMBtn passes the card's index to
 * the screen, which calls back OnGetReward within the same call if a key and a reward are left;
 * otherwise the card stays as it is.
 */
#include "game/screens/rewards/reward_ui_item.h"

#include <string>

#include "engine/tween/transform_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/screens/rewards/open_box_interface.h"

namespace hl {

void RewardUIItem::Awake() {
  if (mBtn) mBtn->onClick.Add(this, &RewardUIItem::OnClickMBtn);
}

void RewardUIItem::Init(OpenBoxInterface* screen) { openBoxInterface = screen; }

void RewardUIItem::Refresh() {
  // A flip still running would go on turning the card after the rotation is reset.
  Tween::Kill(transform());
  transform().SetLocalRotation(Math::Identity());
  if (trans_Face) trans_Face->gameObject().SetActive(false);
}

void RewardUIItem::OnClickMBtn() {
  if (!openBoxInterface) return;
  // The card's place among its siblings is its index in the screen's list.
  const GameObject* parent = gameObject().parent();
  // Every child of the parent is counted, so a sibling without a card placed ahead of the cards
  // would shift the index away from the screen's list.
  int index = 0;
  if (parent)
    for (size_t i = 0; i < parent->childCount(); ++i)
      if (parent->child(i) == &gameObject()) index = static_cast<int>(i);
  openBoxInterface->GetReward(index);
}

void RewardUIItem::OnGetReward(Reward reward) {
  Tween::LocalRotate(transform(), {0, 180, 0}, FlipTime, RotateMode::Fast).SetEase(Ease::OutElastic);
  if (trans_Face) trans_Face->gameObject().SetActive(true);
  // num has two meanings: for a skin it picks the picture, for coins it is the amount written.
  const bool skin = reward.type == RewardType::Skin;
  if (sprite_Skin) {
    sprite_Skin->gameObject().SetActive(skin);
    if (skin) sprite_Skin->SetSprite(OpenBoxInterface::SkinDisplayPath(reward.num));
  }
  if (trans_MoneySprite) trans_MoneySprite->gameObject().SetActive(!skin);
  if (!skin && text_Money) text_Money->SetText(std::to_string(reward.num));
}

}  // namespace hl
