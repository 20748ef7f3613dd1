#pragma once
// DecorationDataManager: the current decoration (scenery theme) id, always within 1..4.
// The full catalogue (unlocks, prices) builds on this.
namespace hl {

class DecorationDataManager {
 public:
  static constexpr int DecorationCount = 4;
  static int CurDecorationId();
  static void SetCurDecorationId(int id);
};

}  // namespace hl
