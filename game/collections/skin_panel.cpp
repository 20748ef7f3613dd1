#include "game/collections/skin_panel.h"

#include <utility>

#include "engine/ui/canvas_group.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/report.h"
#include "engine/scene/mesh_filter.h"
#include "engine/render/system/mesh_renderer.h"
#include "engine/store/preference_store.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/mediation/game_ad.h"
#include "game/collections/active_children.h"
#include "game/config/mopub_ad_unit.h"
#include "game/core/effects/effect_manager.h"
#include "game/core/run/game_manager.h"
#include "game/core/profile/player_data.h"

namespace hl {

bool SkinPanel::Setup() {
  if (setUp_) return true;
  UpdateCoinEffectPos();
  skinItems.clear();
  std::vector<SkinItem*> found;
  CollectActiveDescendants(gameObject(), found);
  for (SkinItem* item : found) skinItems.emplace_back(item);
  if (static_cast<int>(skinItems.size()) != SkinDataManager::totalNum) {
    Log::Error("SkinPanel: expected " + std::to_string(SkinDataManager::totalNum) + " active SkinItem cells, found " +
               std::to_string(skinItems.size()));
    return false;
  }
  skinDatas.clear();
  for (SkinData& d : SkinDataManager::GetDataList()) skinDatas.push_back(&d);
  for (size_t p = 0; p < skinItems.size(); ++p) {
    skinItems[p]->data = skinDatas[p];
    skinItems[p]->Init(*this);
  }
  // A stored skin that is not owned (a damaged save, a kill mid-animation) is shown as skin 1,
  // and the save keeps its value until the player chooses.
  const int stored = PlayerData::GetInstance()->CurSkinID();
  const int worn = SkinDataManager::WearableSkinId(stored);
  SelectCell(worn, worn == stored ? ProfileSkin::Store : ProfileSkin::Leave);
  for (size_t k = 0; k < btns_UnlockRandom.size(); ++k) {
    const int page = static_cast<int>(k);
    if (Button* b = btns_UnlockRandom[k].get()) b->onClick.Add(this, [this, page] { OnClickUnlockRandom(page); });
    if (k < btn_Get100Coin.size())
      if (Button* b = btn_Get100Coin[k].get()) b->onClick.Add(this, [this, page] { OnClickGet100Coin(page); });
  }
  setUp_ = true;
  return true;
}

void SkinPanel::Awake() { Setup(); }

void SkinPanel::UpdateCoinEffectPos() {
  // Set up runs before the first layout pass: the button's place comes from its fields.
  if (!btn_Get100Coin.empty())
    if (Button* b = btn_Get100Coin[0].get())
      if (auto* rt = b->GetComponent<RectTransform>()) coinEffectPos = rt->LaidOutPosition();
}

void SkinPanel::OnEnable() {
  if (!Setup()) return;
  rewardedAd_.Listen(this, &SkinPanel::GetReward);
  skinUnlocked_ = ScopedSubscription(SkinDataManager::OnSkinUnlockedEvent, this, &SkinPanel::OnSkinUnlocked);
  coins_ = ScopedSubscription(PlayerData::GetInstance()->OnCoinChangedEvent, this, [this](int) { RefreshRandomButtons(); });
  RefreshRandomButtons();
}

void SkinPanel::OnDisable() {
  rewardedAd_.StopListening();
  skinUnlocked_.Reset();
  coins_.Reset();
  if (GameAd::ins && !MoPubAdUnit::FirstRewardedVideoAdUnit().empty()) GameAd::ins->ShowAd(MoPubAdUnit::FirstRewardedVideoAdUnit(), false, "unknown");
  // A paid random unlock never waits for the screen to come back. When the screen goes with its
  // scene (the app ends) there is nothing to show: the purchase is stored already.
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (o->IsDestroyQueued()) return;
  FinishUnlocks();
}

void SkinPanel::SelectCell(int id, ProfileSkin profile) {
  if (id < 1 || id > static_cast<int>(skinItems.size())) return;
  if (SkinItem* current = curSkin.get()) current->CheckSelected(false);
  curSkin = skinItems[id - 1].get();
  curSkin->CheckSelected(true);
  UpdateLayOut();
  if (profile == ProfileSkin::Store) PlayerData::GetInstance()->SetCurSkinID(id);
  if (profile == ProfileSkin::Show) PlayerData::GetInstance()->ShowSkinID(id);
}

void SkinPanel::SetSelect(int id) { SelectCell(id, ProfileSkin::Store); }

void SkinPanel::ChooseSkin(int id) {
  const SkinData* d = SkinDataManager::Getdata(id);
  if (!d || !d->hasUnlocked) return;
  SetSelect(id);
  Report::Emit("skin_selected", {{"id", id}});
}

void SkinPanel::UpdateLayOut() {
  SkinItem* cell = curSkin.get();
  GameObject* preview = layout.get();
  if (!cell || !preview || !cell->skinLayout) return;
  GameObject& model = *cell->skinLayout;
  if (auto* to = preview->GetComponent<MeshRenderer>())
    if (auto* from = model.GetComponent<MeshRenderer>()) to->sharedMaterial = from->sharedMaterial;  // shared, not copied
  if (auto* to = preview->GetComponent<MeshFilter>())
    if (auto* from = model.GetComponent<MeshFilter>()) to->sharedMesh = from->sharedMesh;
}

void SkinPanel::AskAd(const char* kind) {
  GameManager* gm = GameManager::Instance;
  if (!gm || !gm->AdReady() || !GameAd::ins) return;
  rewardType = kind;
  GameAd::ins->ShowAd(MoPubAdUnit::FirstRewardedVideoAdUnit(), true, "unknown");
}

void SkinPanel::AskAdFor(SkinItem& item) {
  GameManager* gm = GameManager::Instance;
  if (!gm || !gm->AdReady()) return;
  curAdUnclockSkin = &item;
  AskAd(rewardReduceAdUnlockNum);
}

void SkinPanel::OnClickGet100Coin(int /*btnIndex*/) { AskAd(reward100Coin); }

void SkinPanel::GetReward() {
  if (rewardType == reward100Coin) {
    UpdateCoinEffectPos();  // where the button stands now: the screen may have been laid out anew
    if (EffectManager::Instance) EffectManager::Instance->ShowCoinGetEffect(AdCoins, coinEffectPos);
    PlayerData* p = PlayerData::GetInstance();
    p->SetCoin(p->Coin() + AdCoins);
  } else if (rewardType == rewardReduceAdUnlockNum) {
    if (SkinItem* item = curAdUnclockSkin.get()) item->GetWatchAdReward();
    RefreshRandomButtons();
  }
}

void SkinPanel::OnClickUnlockRandom(int btnIndex) {
  if (btnIndex < 0 || btnIndex >= PageCount || btnIndex >= static_cast<int>(btns_UnlockRandom.size())) return;
  PendingUnlock& pending = pending_[btnIndex];
  if (pending.running || skinItems.size() != SkinDataManager::totalNum) return;
  std::array<bool, SkinDataManager::totalNum> lockedBefore{};
  std::vector<int> locked;
  for (int p = 0; p < SkinDataManager::totalNum; ++p) {
    lockedBefore[p] = !skinDatas[p]->hasUnlocked;
    if (lockedBefore[p] && p / PageSize == btnIndex) locked.push_back(p + 1);
  }
  if (locked.empty()) return;  // nothing left to buy on this page (its button shows disabled)
  {
    // Coins, the draw, the unlock and the won skin as the one worn reach the store together,
    // before any of it is shown: a kill mid-animation leaves the player wearing what they won.
    PreferenceStore::Batch batch;
    if (!PlayerData::GetInstance()->TrySubMoney(UnlockRandomPrice)) return;
    pending.chosenId = locked[Random::Range(0, static_cast<int>(locked.size()))];
    SkinDataManager::StoreUnlock(pending.chosenId);
    PlayerData::GetInstance()->StoreCurSkinID(pending.chosenId);
  }
  pending.running = true;
  pending.lockedBefore = lockedBefore;
  if (Button* b = btns_UnlockRandom[btnIndex].get()) b->SetInteractable(false);
  pending.routine = StartCoroutine(UnlockRandomRoutine(btnIndex));
}

Routine SkinPanel::UnlockRandomRoutine(int btnIndex) {
  const PendingUnlock& pending = pending_[btnIndex];
  std::vector<int> cells;  // the page's locked cells before the purchase
  for (int p = btnIndex * PageSize; p < (btnIndex + 1) * PageSize; ++p)
    if (pending.lockedBefore[p]) cells.push_back(p);
  for (int lap = 0; lap < 2; ++lap)
    for (int p : cells) {
      co_await WaitForSeconds(StepSeconds);
      if (pending.lockedBefore[p]) SelectCell(p + 1, ProfileSkin::Show);
    }
  // The final run starts at cell 0 whatever the page, and ends on the chosen skin.
  for (int j = 0; j < pending.chosenId; ++j) {
    co_await WaitForSeconds(StepSeconds);
    if (pending.lockedBefore[j]) SelectCell(j + 1, ProfileSkin::Show);
  }
  FinishUnlock(btnIndex);
}

void SkinPanel::FinishUnlock(int page) {
  PendingUnlock& pending = pending_[page];
  if (!pending.running) return;
  pending.running = false;
  const RoutineId routine = std::exchange(pending.routine, 0);
  const int id = pending.chosenId;
  if (!curSkin || curSkin->id() != id) SelectCell(id, ProfileSkin::Show);
  SkinDataManager::Unlock(id);  // "Win" and the unlock report; the key already holds 1
  if (id >= 1 && id <= static_cast<int>(skinItems.size())) skinItems[id - 1]->UpdateUnlockState();
  Report::Emit("skin_selected", {{"id", id}});
  RefreshRandomButtons();
  if (routine) StopCoroutine(routine);  // from inside the routine this ends it after its last step
}

void SkinPanel::FinishUnlocks() {
  for (int page = 0; page < PageCount; ++page) FinishUnlock(page);
}

bool SkinPanel::UnlockRunning(int page) const { return page >= 0 && page < PageCount && pending_[page].running; }
int SkinPanel::UnlockChosen(int page) const { return page >= 0 && page < PageCount ? pending_[page].chosenId : 0; }

void SkinPanel::RefreshRandomButtons() {
  for (size_t k = 0; k < btns_UnlockRandom.size() && k < PageCount; ++k) {
    Button* b = btns_UnlockRandom[k].get();
    if (!b) continue;
    b->SetInteractable(!pending_[k].running && !SkinDataManager::GetLockedSkinList(static_cast<int>(k) * PageSize).empty());
    // Too few coins: the price looks out of reach (a tap still does nothing).
    if (auto* look = b->GetComponent<CanvasGroup>())
      look->alpha = PlayerData::GetInstance()->Coin() >= UnlockRandomPrice ? 1.0f : 0.45f;
  }
}

void SkinPanel::OnSkinUnlocked(int id) {
  // An unlock from elsewhere while the screen is shown (a reward) shows at once; a cell still in
  // a random unlock's animation keeps its look until the animation ends.
  for (const PendingUnlock& p : pending_)
    if (p.running && p.chosenId == id) return;
  if (id >= 1 && id <= static_cast<int>(skinItems.size()))
    if (SkinItem* item = skinItems[id - 1].get()) item->UpdateUnlockState();
  RefreshRandomButtons();
}

}  // namespace hl
