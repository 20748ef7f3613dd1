#pragma once
// SkinDataManager: the game-wide catalogue of the 27 skins (18 car skins for coins, then 9 human
// skins for rewarded ads). It loads itself from the preference store on first use and stores every
// change at once; the list holds id k at position k - 1. Ids outside 1..27 change nothing.
#include <optional>
#include <vector>

#include "game/core/profile/skin_data.h"
#include "game/core/profile/value_changed_handlers.h"

namespace hl {

class SkinDataManager {
 public:
  static constexpr int coinUnlockNum = 18;
  static constexpr int adUnlockNum = 9;
  static constexpr int totalNum = 27;
  static constexpr int defaultAdNum = 4;  // ads a human skin needs when nothing is stored

  static inline OnIntValueChangedHandler OnSkinUnlockedEvent;  // after every unlock
  static inline OnIntValueChangedHandler OnWactchAdEvent;      // after every counted ad

  static std::vector<SkinData>& GetDataList();
  static SkinData* Getdata(int id);  // null outside 1..27

  // "Win", then the unlock stored, then OnSkinUnlockedEvent; repeated in full for an owned skin.
  static void Unlock(int id);
  // Counts one ad; the ad that brings the count below 1 unlocks the skin before the count is stored.
  static void OnWatchAd(int id);
  // Stores the unlock with neither sound nor event: a purchase whose showing comes later (the skin
  // screen's random unlock runs its animation after the purchase is safely stored).
  static void StoreUnlock(int id);

  // The locked skins among positions startIndex .. startIndex + 8 (0, 9 or 18), in order.
  static std::vector<SkinData*> GetLockedSkinList(int startIndex);
  static std::vector<SkinData*> GetAllLockedSkins();
  static void UnlockRandomCarSkin();
  static std::optional<int> GetRandomLockedHumanSkinId();
  static void UnlockRandomHumanSkin();

  // The skin to wear for a stored current skin id: the id itself when it is an owned skin of
  // 1..27, else skin 1 (a damaged save, or a kill while the skin screen previewed a locked skin).
  // Only reads; the stored value stays until the player selects a skin.
  static int WearableSkinId(int storedId);

  // Forgets the loaded catalogue so the next use reads the store again (tests: an app restart).
  static void ResetForTests();

 private:
  static std::optional<int> RandomLocked(int first, int count);
};

}  // namespace hl
