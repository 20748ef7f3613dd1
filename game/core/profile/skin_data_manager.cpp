/*
 * Holds ownership and remaining ad counts of the skins in one list, filled from the preference
 * store on first access and shared by all operations here. Unlocks, whether direct, random or
 * earned by ads, run through Unlock, which leaves the record and the store write to StoreUnlock
 * and then announces the change after commit. The random picks and locked lists only read the
 * current flags, so a skin drops out of them as soon as StoreUnlock has run.
 */
#include "game/core/profile/skin_data_manager.h"

#include <memory>
#include <string>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/report.h"
#include "engine/store/preference_store.h"
#include "game/core/profile/const.h"
#include "game/core/sound/audio_manager.h"

namespace hl {

namespace {

// Pointers handed out by Getdata and the locked lists point into this vector. It does not grow
// once filled, so they hold until ResetForTests destroys it.
std::unique_ptr<std::vector<SkinData>>& Loaded() {
  static std::unique_ptr<std::vector<SkinData>> list;
  return list;
}

std::string UnlockKey(int id) { return Const::PLAYER_SKIN + std::to_string(id); }
std::string AdNumKey(int id) { return Const::PLAYER_SKIN_UNLOCK_AD_NUM + std::to_string(id); }

void PlayWin() {
  if (AudioManager::Instance) AudioManager::Instance->PlayAudio("Win");
}

}  // namespace

std::vector<SkinData>& SkinDataManager::GetDataList() {
  auto& list = Loaded();
  if (!list) {
    list = std::make_unique<std::vector<SkinData>>();
    list->reserve(totalNum);
    for (int i = 0; i < totalNum; ++i) {
      SkinData d;
      d.id = i + 1;
      // The first skin is owned even on an empty store, so there is one to fall back on in
      // WearableSkinId.
      d.hasUnlocked = PreferenceStore::GetInt(UnlockKey(d.id), 0) == 1 || i == 0;
      // The kind follows from position alone: position 17 (id 18) is a Coin skin, position 18 (id
      // 19) the first Ad skin.
      d.unlockType = i >= coinUnlockNum ? UnlockType::Ad : UnlockType::Coin;
      d.unlockAdNum = PreferenceStore::GetInt(AdNumKey(d.id), defaultAdNum);
      list->push_back(d);
    }
  }
  return *list;
}

SkinData* SkinDataManager::Getdata(int id) {
  for (SkinData& d : GetDataList())
    if (d.id == id) return &d;
  return nullptr;
}

void SkinDataManager::StoreUnlock(int id) {
  SkinData* d = Getdata(id);
  if (!d) return;
  d->hasUnlocked = true;
  PreferenceStore::SetInt(UnlockKey(id), 1);
}

void SkinDataManager::Unlock(int id) {
  if (!Getdata(id)) return;
  PlayWin();
  StoreUnlock(id);
  // Inside a store batch the listeners wait for the commit, so they do not hear of an unlock that
  // is not yet stored.
  PreferenceStore::AfterCommit([id] {
    Report::Emit("skin_unlocked", {{"id", id}});
    OnSkinUnlockedEvent.Invoke(id);
  });
}

void SkinDataManager::OnWatchAd(int id) {
  SkinData* d = Getdata(id);
  if (!d) return;
  // With the default of 4, successive ads leave 3, 2, 1 and 0, and the fourth unlocks. Nothing
  // stops the count at 0, so a further ad on an owned skin takes it to -1 and runs Unlock again.
  d->unlockAdNum -= 1;
  if (d->unlockAdNum < 1) Unlock(id);
  PreferenceStore::SetInt(AdNumKey(id), d->unlockAdNum);
  PreferenceStore::AfterCommit([id] { OnWactchAdEvent.Invoke(id); });
}

std::vector<SkinData*> SkinDataManager::GetLockedSkinList(int startIndex) {
  std::vector<SkinData*> out;
  auto& list = GetDataList();
  // A start of 18 covers positions 18 to 26, ids 19 to 27. A negative start shortens the page
  // instead of shifting it: -3 covers positions 0 to 5.
  for (int p = std::max(0, startIndex); p < startIndex + 9 && p < totalNum; ++p)
    if (!list[p].hasUnlocked) out.push_back(&list[p]);
  return out;
}

std::vector<SkinData*> SkinDataManager::GetAllLockedSkins() {
  std::vector<SkinData*> out;
  for (SkinData& d : GetDataList())
    if (!d.hasUnlocked) out.push_back(&d);
  return out;
}

// Collects the locked ids first and draws once among them, so each is equally likely and no redraw
// is needed. The range must lie within the list, as positions are not checked; nullopt means all
// in it are owned.
std::optional<int> SkinDataManager::RandomLocked(int first, int count) {
  std::vector<int> locked;
  auto& list = GetDataList();
  for (int p = first; p < first + count; ++p)
    if (!list[p].hasUnlocked) locked.push_back(list[p].id);
  if (locked.empty()) return std::nullopt;
  return locked[Random::Range(0, static_cast<int>(locked.size()))];
}

void SkinDataManager::UnlockRandomCarSkin() {
  if (auto id = RandomLocked(0, coinUnlockNum)) Unlock(*id);
}

std::optional<int> SkinDataManager::GetRandomLockedHumanSkinId() { return RandomLocked(coinUnlockNum, adUnlockNum); }

void SkinDataManager::UnlockRandomHumanSkin() {
  if (auto id = GetRandomLockedHumanSkinId()) Unlock(*id);
}

int SkinDataManager::WearableSkinId(int storedId) {
  const SkinData* d = Getdata(storedId);
  if (!d) {
    // A hand-edited or damaged id: said once per run, the stored value left as it is.
    static bool warned = false;
    if (!warned)
      Log::Warning(std::string("save: ") + Const::PLAYER_CURRENT_SKIN_ID + " is " + std::to_string(storedId) +
                   ", expected 1 to " + std::to_string(totalNum) + "; wearing skin 1");
    warned = true;
  }
  // Covers both an unknown id and a known skin that is still locked.
  return d && d->hasUnlocked ? storedId : 1;
}

void SkinDataManager::ResetForTests() { Loaded().reset(); }

}  // namespace hl
