#pragma once
// The built-in desktop stand-ins of the Android player, activity and vibrator service.
namespace hl {

class JavaBridge;
// Called by JavaBridge whenever its registry is (re)built.
void RegisterAndroidStandIns();

}  // namespace hl
