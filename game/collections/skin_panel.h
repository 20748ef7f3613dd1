#pragma once
// SkinPanel: the skin screen, a tab page of the customize screen. 27 cells in three pages of nine
// (car skins 1..9 and 10..18, human skins 19..27) and a large preview of the selected skin. The
// player selects an owned skin, earns a human skin with rewarded ads, earns 100 coins per ad, and
// buys a random locked skin of a page for 1500 coins.
//
// The random unlock is paid, drawn and stored in one store batch the moment it is bought; the
// highlight animation that follows (two laps over the page's locked cells, then a run over the
// catalogue from cell 0 up to the chosen skin, 0.1 s a step) only shows the choice, on the lock
// states from before the purchase; the car's look follows each step through the profile's skin
// event, while the store already holds the won skin as the one worn. Its end plays "Win" and
// reports the unlock. Hiding the screen mid-animation finishes it at once; a killed app keeps
// coins and skin right.
#include <array>
#include <string>
#include <vector>

#include "engine/events/event.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "game/core/profile/skin_data_manager.h"
#include "game/collections/skin_item.h"
#include "game/ads/mediation/rewarded_ad_screen.h"

namespace hl {

class SkinPanel : public Behaviour<SkinPanel> {
 public:
  static constexpr int PageSize = 9;
  static constexpr int PageCount = 3;
  static constexpr int UnlockRandomPrice = 1500;
  static constexpr int AdCoins = 100;
  static constexpr float StepSeconds = 0.1f;
  static constexpr const char* reward100Coin = "100Coin";
  static constexpr const char* rewardReduceAdUnlockNum = "reduceAdUnlockNum";

  std::vector<Ref<SkinItem>> skinItems;
  std::vector<SkinData*> skinDatas;
  Ref<SkinItem> curSkin;
  Ref<GameObject> layout;  // the preview model: a mesh filter and a mesh renderer
  std::vector<Ref<Button>> btns_UnlockRandom;
  std::vector<Ref<Button>> btn_Get100Coin;
  Ref<Button> btn_Return;
  std::string rewardType;
  Vector3 coinEffectPos{0, 0, 0};
  Ref<SkinItem> curAdUnclockSkin;

  // Selects cell id - 1, shows it in the preview and makes it the profile's current skin.
  void SetSelect(int id);
  void UpdateLayOut();
  void OnClickUnlockRandom(int btnIndex);
  void OnClickGet100Coin(int btnIndex);
  void GetReward();

  // A player's choice of an owned skin (the cell's select button): selected and reported.
  void ChooseSkin(int id);
  // A cell's watch-ad button: remembers the cell and asks for a rewarded ad.
  void AskAdFor(SkinItem& item);
  // Whether a page's random unlock is running, and the skin it bought.
  bool UnlockRunning(int page) const;
  int UnlockChosen(int page) const;
  // Finishes every running random unlock at once (as hiding the screen does).
  void FinishUnlocks();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // One bought random unlock while its animation runs.
  struct PendingUnlock {
    bool running = false;
    int chosenId = 0;
    std::array<bool, SkinDataManager::totalNum> lockedBefore{};  // lock states before the purchase
    RoutineId routine = 0;
  };

  ScopedSubscription skinUnlocked_;  // the catalogue's, while enabled
  ScopedSubscription coins_;         // the coin total, while enabled (the price's look)
  RewardedAdScreen rewardedAd_;      // while enabled

  Routine UnlockRandomRoutine(int btnIndex);
  void FinishUnlock(int page);
  // What selecting a cell does to the profile's current skin.
  enum class ProfileSkin { Leave, Show, Store };
  void SelectCell(int id, ProfileSkin profile);
  void RefreshRandomButtons();
  void OnSkinUnlocked(int id);
  void AskAd(const char* kind);
  bool Setup();
  void UpdateCoinEffectPos();

  std::array<PendingUnlock, PageCount> pending_{};
  bool setUp_ = false;
};

}  // namespace hl
