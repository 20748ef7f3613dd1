/*
 * Runs one opening: it refills the keys, resets the cards and sets the large picture on enable,
 * then trades a key for a reward on each accepted tap. A tapped card calls GetReward with its
 * index; that card alone is subscribed while the reward event is raised, so the others do not
 * turn. Spending the last key schedules the close button.
 */
#include "game/screens/rewards/open_box_interface.h"

#include "game/screens/rewards/reward_sprites.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/screens/rewards/open_box_rewards.h"
#include "game/screens/rewards/reward_ui_item.h"

namespace hl {
namespace {
Tweener FadeImage(Image& image, float alpha, float duration) {
  // The lambdas hold the image by reference, so the tween is linked to it and must not outlive it.
  return Tween::Fade([&image] { return image.color(); }, [&image](Color c) { image.SetColor(c); }, alpha, duration)
      .SetLink(image);
}
}  // namespace

void OpenBoxInterface::Awake() {
  hl::RewardSprites::Ensure();
  openBoxRewards = GetComponent<OpenBoxRewards>();
  std::vector<RewardUIItem*> found;
  // The children are not yet marked active while this wakes; the cards in the scene all are.
  gameObject().GetComponentsInChildren(found, true);
  for (RewardUIItem* item : found) {
    // A card ignores taps until it knows its screen, so each one found is given it here.
    item->Init(this);
    items.emplace_back(item);
  }
  if (btn_Close) btn_Close->onClick.Add(this, &OpenBoxInterface::OnClickBtnClose);
}

void OpenBoxInterface::OnEnable() {
  if (btn_Close) btn_Close->gameObject().SetActive(false);
  // A call left pending by an earlier showing could otherwise bring the close button up while keys
  // remain.
  CancelInvoke("ShowClose");
  if (openBoxRewards) {
    // Subscribed before Refresh, because Refresh raises the event itself and the picture would
    // miss this opening's best reward.
    refreshed_ = ScopedSubscription(openBoxRewards->EventOnRefresh, this, &OpenBoxInterface::OnRefresh);
    openBoxRewards->Refresh();
  }
  keyNum = KeysPerOpening;
  StartCoroutine(RefreshKeys());
  for (auto& item : items)
    if (item) item->Refresh();
}

void OpenBoxInterface::OnDisable() {
  refreshed_.Reset();
}

// Returns null for an index out of range or an empty slot; the callers then skip that key.
Image* OpenBoxInterface::KeyImage(int i) const {
  if (!keysParent || i < 0 || static_cast<size_t>(i) >= keysParent->gameObject().childCount()) return nullptr;
  GameObject* slot = keysParent->gameObject().child(static_cast<size_t>(i));
  return slot->childCount() > 0 ? slot->child(0)->GetComponent<Image>() : nullptr;
}

Routine OpenBoxInterface::RefreshKeys() {
  if (!keysParent) co_return;
  keysParent->gameObject().SetActive(true);
  // All keys are made transparent first, then faded in 0.15 s apart. A fade takes 0.3 s, so
  // neighbours overlap: key 1 starts when key 0 is halfway.
  for (int i = 0; i < KeysPerOpening; ++i)
    if (Image* key = KeyImage(i)) {
      Color c = key->color();
      c.a = 0;
      key->SetColor(c);
    }
  for (int i = 0; i < KeysPerOpening; ++i) {
    if (Image* key = KeyImage(i)) FadeImage(*key, 1, KeyFadeTime);
    co_await WaitForSeconds(KeyInterval);
  }
}

void OpenBoxInterface::OnRefresh(std::optional<int> skinId) {
  if (image_SkinDisplay) image_SkinDisplay->SetSprite(skinId ? SkinDisplayPath(*skinId) : moneySprite);
}

void OpenBoxInterface::UpdateKeys() {
  // keyNum is already lowered here, so it is the index of the key just spent: going from 3 to 2
  // fades out child 2.
  if (Image* key = KeyImage(keyNum)) FadeImage(*key, 0, KeyFadeTime);
}

void OpenBoxInterface::AddItemListener(int index) {
  if (index < 0 || static_cast<size_t>(index) >= items.size() || !items[index] || !openBoxRewards) return;
  openBoxRewards->EventOnGetReward.Add(items[index].get(), &RewardUIItem::OnGetReward);
}

void OpenBoxInterface::RemoveItemListener(int index) {
  if (index < 0 || static_cast<size_t>(index) >= items.size() || !items[index] || !openBoxRewards) return;
  openBoxRewards->EventOnGetReward.Remove(items[index].get(), &RewardUIItem::OnGetReward);
}

void OpenBoxInterface::GetReward(int itemIndex) {
  if (keyNum <= 0 || !openBoxRewards || openBoxRewards->rewards.empty()) return;
  --keyNum;
  UpdateKeys();
  // The card must be subscribed before the reward is raised and removed right after, or it would
  // also react to the next card's reward.
  AddItemListener(itemIndex);
  openBoxRewards->GetReward();
  RemoveItemListener(itemIndex);
  // Without it the screen would have no way out once the keys are spent.
  if (keyNum == 0 && btn_Close)
    Invoke("ShowClose", [this] { if (btn_Close) btn_Close->gameObject().SetActive(true); }, closeDelay);
}

void OpenBoxInterface::OnClickBtnClose() { gameObject().SetActive(false); }

}  // namespace hl
