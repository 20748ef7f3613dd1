/*
 * Sends fixed durations in milliseconds to EasyVibro and reports them.
 */
#include "game/core/sound/vibrate_manager.h"

#include "engine/base/report.h"
#include "game/core/sound/easy_vibro.h"

namespace hl {

namespace {
void VibrateFor(int ms) {
  // With the switch off nothing is reported either, so a report means EasyVibro was called.
  if (!VibrateManager::isVibrate) return;
  EasyVibro::Vibrate(static_cast<int64_t>(ms));
  Report::Emit("vibrate", {{"ms", ms}});
}
}  // namespace

void VibrateManager::Vibrate50() { VibrateFor(50); }
void VibrateManager::Vibrate30() { VibrateFor(30); }

bool VibrateManager::ChangeVibrateState() {
  isVibrate = !isVibrate;
  return isVibrate;
}

}  // namespace hl
