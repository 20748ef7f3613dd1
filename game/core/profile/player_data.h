#pragma once
// PlayerData: the one player profile — level number, coins, selected skin, level progress and
// theme colour — created from the preference store on first use. Coins, skin and level are
// stored at once when written; progress and theme colour live in memory only.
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

  int curLevel = 1;
  int coin = 0;
  int curSkinId = 1;
  float levelProgress = 0;
  Color curThemeColor{0, 0, 0, 0};
};

}  // namespace hl
