#include "game/core/sound/easy_vibro.h"

#include "engine/platform/java_bridge.h"
#include "engine/platform/java_object.h"

namespace hl {

namespace {

// The Android vibrator service, asked for on first use and kept. A null answer (no activity
// yet) is asked again next time rather than kept for the rest of the run.
const JavaObject& VibratorService() {
  static JavaObject vibrator;
  static bool firstUse = true;
  if (firstUse) {
    firstUse = false;
    EasyVibro::hasVibrate = true;
  }
  if (!vibrator) {
    JavaClass player{std::string(kAndroidPlayerClass)};
    JavaObject activity = player.GetStatic<JavaObject>("currentActivity");
    if (activity) vibrator = activity.Call<JavaObject>("getSystemService", "vibrator");
  }
  return vibrator;
}

}  // namespace

bool EasyVibro::HasVibrator() {
  const JavaObject& vibrator = VibratorService();
  return vibrator && vibrator.Call<bool>("hasVibrator");
}

void EasyVibro::Cancel() {
  if (HasVibrator()) VibratorService().Call("cancel");
}

void EasyVibro::Vibrate(const std::vector<int64_t>& pattern, int32_t repeate) {
  if (HasVibrator()) VibratorService().Call("vibrate", pattern, repeate);
}

void EasyVibro::Vibrate(int64_t time) {
  if (HasVibrator() && hasVibrate) VibratorService().Call("vibrate", time);
}

}  // namespace hl
