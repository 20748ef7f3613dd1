#pragma once
// DecorationDataManager: the game-wide catalogue of the four decorations (scenery themes beside
// the road): which are owned and which one is current. Loads itself from the preference store on
// first use and stores every change at once; the level builder reads CurDecorationId at every
// level build, so a change shows from the next level built. Ids outside 1..4 change nothing.
#include <vector>

namespace hl {

struct DecorationData {
  int Id = 0;  // 1..4
  bool hasUnlocked = false;
};

class DecorationDataManager {
 public:
  static constexpr int decorationNum = 4;

  static std::vector<DecorationData>& GetDataList();
  static DecorationData* GetData(int id);  // null outside 1..4

  // Always within 1..4: a stored id outside is answered as the nearest bound, in memory only
  // (the store keeps its value until the next write).
  static int CurDecorationId();
  // Clamps to 1..4 and stores; owning the decoration is the caller's check.
  static void SetCurDecorationId(int id);

  // "Win", stored as owned, and made current; repeated in full for an owned decoration.
  static void Unlock(int id);
  // Unlock of a uniformly drawn id 1..4, owned or not.
  static void UnlockRandom();

  // Forgets the loaded catalogue so the next use reads the store again (tests: an app restart).
  static void ResetForTests();
};

}  // namespace hl
