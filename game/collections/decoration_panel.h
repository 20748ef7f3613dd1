#pragma once
// DecorationPanel: the decoration screen, a tab page of the customize screen. The four
// decorations sit side by side in a horizontal scroll view with previous / next buttons and
// position markers; browsing onto an owned decoration makes it current at once. The shown
// decoration is bought for 3000 coins; a rewarded ad pays 300 coins.
//
// Each time the screen is shown it refreshes the shown cell and the unlock button (a daily reward
// may have unlocked a decoration meanwhile), and the unlock checks the lock again before it takes
// any coins: an owned decoration is only made current. A finger dragging the view itself lets go
// onto the shown decoration again: only the buttons browse.
#include <vector>

#include "engine/events/event.h"
#include "engine/resources/component_registry.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/collections/decoration_ui_item.h"
#include "game/ads/mediation/rewarded_ad_screen.h"

namespace hl {

class DecorationPanel : public Behaviour<DecorationPanel> {
 public:
  static constexpr int UnlockPrice = 3000;
  static constexpr int AdCoins = 300;
  static constexpr float ScrollSeconds = 0.3f;

  Ref<Button> btn_Previous;
  Ref<Button> btn_Next;
  Ref<Button> btn_Unlock;
  Ref<Button> btn_Get300Coin;
  Ref<Transform> selectedImageParent;
  TemplateRef selectedImageTemplate = nullptr;
  Ref<ScrollView> scrollRect;
  std::vector<Ref<DecorationUIItem>> items;
  Ref<DecorationUIItem> curItem;

  void OnClickBtnPrevious();
  void OnClickBtnNext();
  void OnClickBtnUnlock();
  void OnClickBtnGet300Coin();
  void Get300CoinReward();
  void UpdateScrollView();

  int ShownId() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Browse(int index);
  void ColourMarkers();
  void RefreshUnlockButton();
  bool setUp_ = false;
  ScopedSubscription released_;  // the scroll view's pointer-up, from set-up on
  ScopedSubscription coins_;     // the coin total, while shown (the unlock price's look)
  RewardedAdScreen rewardedAd_;  // while enabled
};

}  // namespace hl
