#include "game/collections/decoration_data_manager.h"

#include <algorithm>

#include "engine/store/player_prefs.h"
#include "game/collections/const.h"

namespace hl {

int DecorationDataManager::CurDecorationId() {
  return std::clamp(PlayerPrefs::GetInt(Const::PLAYER_CURRENT_DECORATION_ID, 1), 1, DecorationCount);
}

void DecorationDataManager::SetCurDecorationId(int id) {
  PlayerPrefs::SetInt(Const::PLAYER_CURRENT_DECORATION_ID, std::clamp(id, 1, DecorationCount));
}

}  // namespace hl
