#pragma once
// OpenBoxInterface: the pick-a-chest screen. Each showing is one opening with three keys and a
// fresh reward list; every tap on a card spends a key (they vanish last to first) and turns the
// card over with the next reward. The large picture shows the opening's best reward — the human
// skin on offer, or a money picture. When the keys are spent a close button appears.
#include <optional>
#include <string>
#include <vector>

#include "engine/events/event.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"

namespace hl {

class Button;
class Image;
class OpenBoxRewards;
class RewardUIItem;

class OpenBoxInterface : public Behaviour<OpenBoxInterface> {
 public:
  static constexpr int KeysPerOpening = 3;
  static constexpr float KeyFadeTime = 0.3f;
  static constexpr float KeyInterval = 0.15f;
  // The sprite of a human skin's badge picture.
  static std::string SkinDisplayPath(int skinId) { return "HumanSkinDisplays/" + std::to_string(skinId); }

  std::vector<Ref<RewardUIItem>> items;  // the cards, in hierarchy order
  Ref<OpenBoxRewards> openBoxRewards;    // on the same object
  Ref<Image> image_SkinDisplay;
  Ref<Transform> keysParent;  // child i holds key i's image as its first child
  int keyNum = 0;
  std::string moneySprite;     // the display when the best reward is coins
  Ref<Button> btn_GetKeys;     // keys cannot be bought: no behaviour
  Ref<Button> btn_Close;       // shown once the keys are spent; hides the screen
  float closeDelay = 0.8f;     // after the last card's flip begins

  void GetReward(int itemIndex);
  void OnRefresh(std::optional<int> skinId);
  void UpdateKeys();
  void AddItemListener(int index);
  void RemoveItemListener(int index);
  void OnClickBtnClose();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine RefreshKeys();
  Image* KeyImage(int i) const;
  ScopedSubscription refreshed_;  // while enabled
};

}  // namespace hl
