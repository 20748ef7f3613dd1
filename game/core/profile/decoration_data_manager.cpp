/*
 * Keeps which decorations are owned and which is current in one list, built from the preference
 * store by whichever call comes first, since each reader goes through Load. Selecting or unlocking
 * changes the list or the current id and writes the store in the same call. Unlock ends in
 * SetCurDecorationId, so a newly owned decoration also becomes the current one, and the report of
 * a pick waits for the store's commit.
 */
#include "game/core/profile/decoration_data_manager.h"

#include <algorithm>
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

struct Catalogue {
  std::vector<DecorationData> list;
  int curDecorationId = 0;  // as stored until answered
};

// Empty until Load fills it and again after ResetForTests, which leaves earlier references and
// pointers into the list dangling.
std::unique_ptr<Catalogue>& Loaded() {
  static std::unique_ptr<Catalogue> catalogue;
  return catalogue;
}

Catalogue& Load() {
  auto& c = Loaded();
  if (!c) {
    c = std::make_unique<Catalogue>();
    c->curDecorationId = PreferenceStore::GetInt(Const::PLAYER_CURRENT_DECORATION_ID, 1);
    const int stored = c->curDecorationId;
    const int nearest = std::clamp(stored, 1, DecorationDataManager::decorationNum);
    // A hand-edited or damaged id: said once; it is answered as the nearest bound and the stored
    // value stays until the next pick.
    if (nearest != stored)
      Log::Warning(std::string("save: ") + Const::PLAYER_CURRENT_DECORATION_ID + " is " + std::to_string(stored) +
                   ", expected 1 to " + std::to_string(DecorationDataManager::decorationNum) + "; reading it as " +
                   std::to_string(nearest));
    // Decoration 1 is owned whatever the store holds; the others need a stored value of exactly 1.
    for (int id = 1; id <= DecorationDataManager::decorationNum; ++id)
      c->list.push_back({id, id == 1 || PreferenceStore::GetInt(Const::PLAYER_DECORATION + std::to_string(id), 0) == 1});
  }
  return *c;
}

}  // namespace

std::vector<DecorationData>& DecorationDataManager::GetDataList() { return Load().list; }

DecorationData* DecorationDataManager::GetData(int id) {
  for (DecorationData& d : GetDataList())
    if (d.Id == id) return &d;
  return nullptr;
}

int DecorationDataManager::CurDecorationId() {
  Catalogue& c = Load();
  // A stored 9 is answered as 4 and a stored 0 as 1, without a write.
  c.curDecorationId = std::clamp(c.curDecorationId, 1, decorationNum);
  return c.curDecorationId;
}

void DecorationDataManager::SetCurDecorationId(int id) {
  Catalogue& c = Load();
  c.curDecorationId = std::clamp(id, 1, decorationNum);
  PreferenceStore::SetInt(Const::PLAYER_CURRENT_DECORATION_ID, c.curDecorationId);
  int current = c.curDecorationId;
  // GetData cannot return null here: the id has just been clamped to the range Load fills.
  bool owned = GetData(current)->hasUnlocked;
  PreferenceStore::AfterCommit([current, owned] { Report::Emit("decoration", {{"id", current}, {"unlocked", owned}}); });
}

void DecorationDataManager::Unlock(int id) {
  DecorationData* d = GetData(id);
  if (!d) return;
  if (AudioManager::Instance) AudioManager::Instance->PlayAudio("Win");
  // Must precede SetCurDecorationId, which reads this flag for its report.
  d->hasUnlocked = true;
  PreferenceStore::SetInt(Const::PLAYER_DECORATION + std::to_string(id), 1);
  SetCurDecorationId(id);
}

// The integer upper bound is exclusive, hence the + 1 to let the last decoration be drawn.
void DecorationDataManager::UnlockRandom() { Unlock(Random::Range(1, decorationNum + 1)); }

void DecorationDataManager::ResetForTests() { Loaded().reset(); }

}  // namespace hl
