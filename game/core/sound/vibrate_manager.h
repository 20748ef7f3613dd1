#pragma once
// VibrateManager: the two fixed vibrations behind the vibration switch.
namespace hl {

class VibrateManager {
 public:
  static inline bool isVibrate = true;  // not stored: on at every start

  static void Vibrate50();
  static void Vibrate30();
  static bool ChangeVibrateState();
};

}  // namespace hl
