/*
 * Pages through the decorations and sells the locked ones for coins. Awake gathers the cells, ties
 * each to its catalogue entry and makes the markers; arrows and marker taps go through Browse,
 * which moves curItem and has UpdateScrollView redraw the screen from it. The coin and rewarded-ad
 * subscriptions last from enable to disable and are renewed with each opening. The index
 * arithmetic counts on Ids running from 1 in list order, so items[i] must hold Id i + 1.
 */
#include "game/collections/decoration_panel.h"

#include <string>

#include "engine/base/log.h"
#include "engine/store/preference_store.h"
#include "engine/ui/image.h"
#include "game/ads/mediation/game_ad.h"
#include "game/config/mopub_ad_unit.h"
#include "game/collections/active_children.h"
#include "game/collections/customize_panel.h"
#include "engine/ui/canvas_group.h"
#include "game/collections/scroll_pages.h"
#include "game/collections/view_scroll.h"
#include "game/core/effects/effect_manager.h"
#include "game/core/run/game_manager.h"
#include "game/core/profile/player_data.h"

namespace hl {

void DecorationPanel::Awake() {
  CustomizePanel::LoadArt();
  if (Button* b = btn_Next.get()) b->onClick.Add(this, &DecorationPanel::OnClickBtnNext);
  if (Button* b = btn_Previous.get()) b->onClick.Add(this, &DecorationPanel::OnClickBtnPrevious);
  if (Button* b = btn_Unlock.get()) b->onClick.Add(this, &DecorationPanel::OnClickBtnUnlock);
  if (Button* b = btn_Get300Coin.get()) b->onClick.Add(this, &DecorationPanel::OnClickBtnGet300Coin);
  std::vector<DecorationUIItem*> found;
  CollectActiveDescendants(gameObject(), found);
  auto& list = DecorationDataManager::GetDataList();
  // Cell i takes list[i], so more cells than entries would read past the end; with fewer, the
  // later decorations simply have no cell.
  if (found.size() > list.size()) {
    Log::Error("DecorationPanel: " + std::to_string(found.size()) + " decoration cells, expected at most " +
               std::to_string(list.size()) + "; the extra ones are left out");
    found.resize(list.size());
  }
  items.clear();
  const int n = static_cast<int>(found.size());
  for (int i = 0; i < n; ++i) {
    found[i]->horizontalNormalizedPos = PageNormalizedPosition(i, n);
    found[i]->data = &list[i];
    items.emplace_back(found[i]);
    if (Transform* parent = selectedImageParent.get(); parent && selectedImageTemplate) {
      GameObject& marker = Instantiate(*selectedImageTemplate, parent);
      if (auto* tap = marker.GetComponent<Button>()) tap->onClick.Add(this, [this, i] { Browse(i); });
    }
  }
  if (ScrollView* view = scrollRect.get()) {
    // Letting go of a drag does not pick a new cell: the view scrolls back to curItem, wherever
    // the drag ended.
    released_ = ScopedSubscription(view->onPointerUp, this, [this] {
      if (DecorationUIItem* item = curItem.get())
        if (ScrollView* v = scrollRect.get()) TweenScrollTo(*v, item->horizontalNormalizedPos, ScrollSeconds);
    });
  }
  // Opening the screen shows the first decoration, whichever is current.
  curItem = items.empty() ? nullptr : items[0].get();
  setUp_ = true;
  UpdateScrollView();
}

void DecorationPanel::OnEnable() {
  coins_ = ScopedSubscription(PlayerData::GetInstance()->OnCoinChangedEvent, this, [this](int) { RefreshUnlockButton(); });
  rewardedAd_.Listen(this, &DecorationPanel::Get300CoinReward);
  // Until Awake has finished there are no cells to refresh, and its own UpdateScrollView draws
  // them the first time.
  if (!setUp_) return;
  // Unlocks made elsewhere while the screen was hidden show now.
  for (auto& item : items)
    if (DecorationUIItem* i = item.get()) i->Refresh();
  RefreshUnlockButton();
}

void DecorationPanel::OnDisable() {
  coins_ = {};
  rewardedAd_.StopListening();
  // Withdraws the request made by OnClickBtnGet300Coin, as this panel no longer listens for the
  // reward.
  if (GameAd::ins && !MoPubAdUnit::FirstRewardedVideoAdUnit().empty()) GameAd::ins->ShowAd(MoPubAdUnit::FirstRewardedVideoAdUnit(), false, "unknown");
}

int DecorationPanel::ShownId() const {
  const DecorationUIItem* item = curItem.get();
  return item && item->data ? item->data->Id : 0;
}

void DecorationPanel::ColourMarkers() {
  Transform* parent = selectedImageParent.get();
  if (!parent) return;
  GameObject& markers = parent->gameObject();
  // Cells and markers may differ in number, for instance when no template is set; only positions
  // present in both are coloured.
  const size_t n = std::min(items.size(), markers.childCount());
  for (size_t i = 0; i < n; ++i)
    if (auto* image = MarkerImage(*markers.child(i))) image->SetColor(ViewScroll::MarkerColor());
  // The markers have all just been given the plain colour; now the shown one is picked out, so Id
  // 3 colours child 2.
  const int shown = ShownId();
  if (shown >= 1 && static_cast<size_t>(shown) <= n)
    if (auto* image = MarkerImage(*markers.child(shown - 1))) image->SetColor(ViewScroll::CurrentMarkerColor());
}

void DecorationPanel::RefreshUnlockButton() {
  const DecorationUIItem* item = curItem.get();
  Button* b = btn_Unlock.get();
  if (!b) return;
  b->gameObject().SetActive(item && item->data && !item->data->hasUnlocked);
  // Too few coins: the price looks out of reach (a tap still does nothing).
  const bool affordable = PlayerData::GetInstance()->Coin() >= UnlockPrice;
  if (auto* group = b->GetComponent<CanvasGroup>()) group->alpha = affordable ? 1.0f : 0.45f;
}

void DecorationPanel::UpdateScrollView() {
  DecorationUIItem* item = curItem.get();
  if (!item) return;
  if (ScrollView* view = scrollRect.get()) TweenScrollTo(*view, item->horizontalNormalizedPos, ScrollSeconds);
  ColourMarkers();
  for (auto& each : items)
    if (DecorationUIItem* i = each.get()) i->Refresh();
  // No arrow beyond the first or the last decoration.
  const int shown = ShownId();
  // With four cells, Id 1 hides the previous arrow, Id 4 the next one, and 0, for no data, hides
  // both.
  if (Button* b = btn_Previous.get()) b->gameObject().SetActive(shown > 1);
  if (Button* b = btn_Next.get()) b->gameObject().SetActive(shown >= 1 && shown < static_cast<int>(items.size()));
  RefreshUnlockButton();
}

void DecorationPanel::Browse(int index) {
  if (index < 0 || index >= static_cast<int>(items.size()) || !items[index]) return;
  curItem = items[index].get();
  // Browsing to an unlocked decoration also chooses it; a locked one is only looked at, and the
  // stored choice stays.
  if (curItem->data && curItem->data->hasUnlocked) DecorationDataManager::SetCurDecorationId(curItem->data->Id);
  UpdateScrollView();
}

void DecorationPanel::OnClickBtnPrevious() {
  const int id = ShownId();
  if (id <= 1) return;
  // Ids count from 1 and indexes from 0: from Id 3 this opens index 1, which holds Id 2.
  Browse(id - 2);
}

void DecorationPanel::OnClickBtnNext() {
  const int id = ShownId();
  if (id < 1 || id >= static_cast<int>(items.size())) return;
  // The Id is already the next index: from Id 2 this opens index 2, which holds Id 3.
  Browse(id);
}

void DecorationPanel::OnClickBtnUnlock() {
  DecorationUIItem* item = curItem.get();
  if (!item || !item->data) return;
  const int id = item->data->Id;
  if (item->data->hasUnlocked) {
    // Unlocked elsewhere meanwhile (a daily reward): never charged again, only made current.
    DecorationDataManager::SetCurDecorationId(id);
  } else {
    PreferenceStore::Batch batch;  // the coins and the unlock are stored together
    // Payment comes first, so a refused one returns before anything is unlocked.
    if (!PlayerData::GetInstance()->TrySubMoney(UnlockPrice)) return;
    DecorationDataManager::Unlock(id);
  }
  for (auto& each : items)
    if (DecorationUIItem* i = each.get()) i->Refresh();
  if (Button* b = btn_Unlock.get()) b->gameObject().SetActive(false);
}

void DecorationPanel::OnClickBtnGet300Coin() {
  GameManager* gm = GameManager::Instance;
  if (!gm || !gm->AdReady() || !GameAd::ins) return;
  // No coins are added here; they come in Get300CoinReward, once rewardedAd_ calls it.
  GameAd::ins->ShowAd(MoPubAdUnit::FirstRewardedVideoAdUnit(), true, "unknown");
}

void DecorationPanel::Get300CoinReward() {
  PlayerData* p = PlayerData::GetInstance();
  p->SetCoin(p->Coin() + AdCoins);
  // The coins are already set by now, so a missing effect manager or button costs only the effect.
  if (EffectManager::Instance)
    if (Button* b = btn_Get300Coin.get()) EffectManager::Instance->ShowCoinGetEffect(AdCoins, b->transform().position());
}

}  // namespace hl
