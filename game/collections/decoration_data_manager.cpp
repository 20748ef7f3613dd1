/*
 * Keeps the current decoration id in the preference store and clamps it on both reading and
 * writing: an unset id or 0 gives 1, and 9 gives 4.
 */
#include "game/collections/decoration_data_manager.h"

#include <algorithm>

#include "engine/store/preference_store.h"
#include "game/collections/const.h"

namespace hl {

int DecorationDataManager::CurDecorationId() {
  return std::clamp(PreferenceStore::GetInt(Const::PLAYER_CURRENT_DECORATION_ID, 1), 1, DecorationCount);
}

void DecorationDataManager::SetCurDecorationId(int id) {
  PreferenceStore::SetInt(Const::PLAYER_CURRENT_DECORATION_ID, std::clamp(id, 1, DecorationCount));
}

}  // namespace hl
