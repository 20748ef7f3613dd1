#pragma once
// The built-in desktop stand-ins of the Android player, activity and vibrator service.
namespace hl {

// Registers them with JavaBridge as built-in classes (they come back after JavaBridge::Reset).
// The engine's set-up (AddEnginePhases) calls it; calling it again changes nothing.
void RegisterAndroidStandIns();

}  // namespace hl
