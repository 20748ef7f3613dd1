#pragma once
// EasyVibro: the device vibrator, reached through the bridge to the Android runtime
// ("getSystemService" with "vibrator", then "hasVibrator", "cancel", "vibrate").
#include <cstdint>
#include <vector>

namespace hl {

class EasyVibro {
 public:
  static inline bool hasVibrate = true;

  static bool HasVibrator();
  static void Cancel();
  static void Vibrate(const std::vector<int64_t>& pattern, int32_t repeate);
  static void Vibrate(int64_t time);
};

}  // namespace hl
