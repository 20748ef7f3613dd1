#pragma once
// PlayerData: the one player profile — level number, coins, selected skin, level progress and
// theme colour — created from the preference store on first use. Coins, skin and level are
// stored at once when written; progress and theme colour live in memory only.
//
// A reward that is shown before it is added (the level-complete screen's coins fly for 0.1 s
// first) is promised with PromiseCoins at the claim and added with PayPromisedCoins: the
// promise is stored, so an app that ends in between is paid at its next launch, exactly once.
#include "engine/base/color.h"
#include "game/core/profile/value_changed_handlers.h"

namespace hl {

class PlayerData {
 public:
  static PlayerData* GetInstance();
  // Drops the profile so the next GetInstance reads the store again (tests only).
  static void ResetForTests();

  OnFloatValueChangedHandler OnLevelProgressChangedEvent;
  OnIntValueChangedHandler OnCoinChangedEvent;
  OnIntValueChangedHandler OnSkinIdChangedEvent;
  OnColorChangedHandler OnThemeColorChangedEvent;

  int CurLevel() const { return curLevel; }
  void SetCurLevel(int level) { curLevel = level; }  // memory only
  int Coin() const { return coin; }
  void SetCoin(int value);  // stored and notified
  int CurSkinID() const { return curSkinId; }
  void SetCurSkinID(int id);  // stored and notified
  // Stores `id` as the current skin without telling anyone: what the car shows meanwhile is
  // ShowSkinID's business (the random unlock stores the won skin at the tap, then animates).
  void StoreCurSkinID(int id);
  // Shows `id` on whoever follows OnSkinIdChangedEvent; neither stored nor made current.
  void ShowSkinID(int id) { OnSkinIdChangedEvent.Invoke(id); }
  // Stores a promise of `coins` (a claim whose payout is still being shown).
  void PromiseCoins(int coins);
  // Adds the promised coins and drops the promise, in one store transaction.
  void PayPromisedCoins(int coins);
  float LevelProgress() const { return levelProgress; }
  void SetLevelProgress(float value);  // notified, not stored
  Color CurThemeColor() const { return curThemeColor; }
  void SetCurThemeColor(Color c);  // notified, not stored

  void Save();
  void OnLevelBegin();
  // The level-advance rule: odd -> next level; even -> bonus level; bonus -> next level.
  void OnLevelFinish();
  bool TrySubMoney(int num);

 private:
  PlayerData();
  static PlayerData*& Instance();
  // A promise the last run stored and never paid (it ended in between) is paid now.
  void PayPromiseFromLastRun();
  // No claim promises more (the level-complete screen's five-times claim); a larger stored
  // promise is a hand edit and is dropped.
  static constexpr int kLargestPromise = 750;

  int curLevel = 1;
  int coin = 0;
  int curSkinId = 1;
  float levelProgress = 0;
  Color curThemeColor{0, 0, 0, 0};
};

}  // namespace hl
