#include "game/core/profile/player_data.h"

#include <limits>
#include <string>

#include "engine/base/log.h"
#include "engine/base/report.h"
#include "engine/store/preference_store.h"
#include "game/core/profile/const.h"
#include "game/core/flow/run_flow.h"

namespace hl {

PlayerData*& PlayerData::Instance() {
  static PlayerData* instance = nullptr;
  return instance;
}

PlayerData* PlayerData::GetInstance() {
  if (!Instance()) Instance() = new PlayerData();  // lives until the app ends
  return Instance();
}

void PlayerData::ResetForTests() {
  delete Instance();
  Instance() = nullptr;
}

namespace {
// A hand-edited or damaged stored number below `lowest` reads as `lowest`, with one warning.
// The stored value is left as it is until the game next writes that key.
int AtLeast(const char* key, int lowest, int fallback) {
  int value = PreferenceStore::GetInt(key, fallback);
  if (value >= lowest) return value;
  Log::Warning(std::string("save: ") + key + " is " + std::to_string(value) + ", expected " + std::to_string(lowest) +
               " or more; reading it as " + std::to_string(lowest));
  return lowest;
}
}  // namespace

PlayerData::PlayerData() {
  curLevel = AtLeast(Const::PLAYER_CURRENT_LEVEL, 1, 1);
  coin = AtLeast(Const::PLAYER_COIN, 0, 0);
  PayPromiseFromLastRun();
  Report::Emit("coins", {{"value", coin}});
  curSkinId = PreferenceStore::GetInt(Const::PLAYER_CURRENT_SKIN_ID, 1);
  // A fresh save gets its starting coins and skin written, as it always has.
  if (!PreferenceStore::HasKey(Const::PLAYER_COIN)) PreferenceStore::SetInt(Const::PLAYER_COIN, coin);
  if (!PreferenceStore::HasKey(Const::PLAYER_CURRENT_SKIN_ID)) PreferenceStore::SetInt(Const::PLAYER_CURRENT_SKIN_ID, curSkinId);
}

void PlayerData::SetCoin(int value) {
  coin = value;
  PreferenceStore::SetInt(Const::PLAYER_COIN, value);
  // Inside a store batch (a purchase) listeners hear of it once the purchase is committed.
  PreferenceStore::AfterCommit([this, value] {
    Report::Emit("coins", {{"value", value}});
    OnCoinChangedEvent.Invoke(value);
  });
}

void PlayerData::SetCurSkinID(int id) {
  StoreCurSkinID(id);
  OnSkinIdChangedEvent.Invoke(id);
}

void PlayerData::StoreCurSkinID(int id) {
  curSkinId = id;
  PreferenceStore::SetInt(Const::PLAYER_CURRENT_SKIN_ID, id);
}

void PlayerData::PromiseCoins(int coins) { PreferenceStore::SetInt(Const::PLAYER_PENDING_COIN, coins); }

void PlayerData::PayPromisedCoins(int coins) {
  PreferenceStore::Batch batch;
  SetCoin(coin + coins);
  PreferenceStore::DeleteKey(Const::PLAYER_PENDING_COIN);
}

void PlayerData::PayPromiseFromLastRun() {
  if (!PreferenceStore::HasKey(Const::PLAYER_PENDING_COIN)) return;
  const int promised = PreferenceStore::GetInt(Const::PLAYER_PENDING_COIN, 0);
  PreferenceStore::Batch batch;
  if (promised > 0 && promised <= kLargestPromise && coin <= std::numeric_limits<int>::max() - promised) {
    Log::Info("save: adding the " + std::to_string(promised) + " coins claimed before the game last ended");
    coin += promised;
    PreferenceStore::SetInt(Const::PLAYER_COIN, coin);
  } else {
    Log::Warning(std::string("save: ") + Const::PLAYER_PENDING_COIN + " is " + std::to_string(promised) +
                 ", expected 1 to " + std::to_string(kLargestPromise) + "; dropping it");
  }
  PreferenceStore::DeleteKey(Const::PLAYER_PENDING_COIN);
}

void PlayerData::SetLevelProgress(float value) {
  levelProgress = value;
  OnLevelProgressChangedEvent.Invoke(value);
}

void PlayerData::SetCurThemeColor(Color c) {
  curThemeColor = c;
  OnThemeColorChangedEvent.Invoke(c);
}

void PlayerData::Save() { PreferenceStore::SetInt(Const::PLAYER_CURRENT_LEVEL, curLevel); }

void PlayerData::OnLevelBegin() { SetLevelProgress(0); }

namespace {
// The bonus flag lives on the flow controller; without one (tools, tests) a local one stands in.
bool& BonusFlag() {
  static bool standIn = false;
  return RunFlow::Current() ? RunFlow::Current()->BonusLevelFlag() : standIn;
}
}  // namespace

void PlayerData::OnLevelFinish() {
  bool& bonus = BonusFlag();
  if (curLevel % 2 != 0) {
    curLevel += 1;
  } else if (!bonus) {
    bonus = true;
  } else {
    bonus = false;
    curLevel += 1;
  }
  Save();
}

bool PlayerData::TrySubMoney(int num) {
  if (coin < num) return false;
  SetCoin(coin - num);
  return true;
}

}  // namespace hl
