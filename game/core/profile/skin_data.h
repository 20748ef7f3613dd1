#pragma once
// One player skin of the catalogue: its kind, whether it is owned, and the rewarded ads it still
// needs. Records are made and owned by SkinDataManager; change them only through its operations.
#include <cstdint>

namespace hl {

enum class UnlockType : int32_t {
  Coin = 0,  // car skins: the skin screen's random unlock, or a reward
  Ad = 1,    // human skins: rewarded ads on the skin screen, or a reward
};

struct SkinData {
  int id = 0;  // 1..27, also the number in the skin's resource paths
  bool hasUnlocked = false;
  UnlockType unlockType = UnlockType::Coin;
  int unlockAdNum = 4;  // meaningful for Ad skins only
};

}  // namespace hl
