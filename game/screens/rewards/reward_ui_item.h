#pragma once
// RewardUIItem: one card of the pick-a-chest screen. A tap asks the screen for a reward; the
// card then flips over and shows what it got — coins with their amount, or a skin's picture.
#include "engine/scene/component.h"
#include "game/screens/rewards/chest_reward.h"

namespace hl {

class Button;
class Image;
class Text;
class OpenBoxInterface;

class RewardUIItem : public Behaviour<RewardUIItem> {
 public:
  static constexpr float FlipTime = 0.8f;

  Ref<Transform> trans_Face;         // the face side (turned away until the card flips)
  Ref<Transform> trans_MoneySprite;  // the coin picture
  Ref<Text> text_Money;              // the coin amount
  Ref<Image> sprite_Skin;            // the skin picture
  Ref<Button> mBtn;                  // the tap area
  Ref<OpenBoxInterface> openBoxInterface;  // set by the screen

  void Init(OpenBoxInterface* screen);
  // Face down again.
  void Refresh();
  void OnGetReward(Reward reward);
  void OnClickMBtn();

 protected:
  void Awake() override;
};

}  // namespace hl
