/*
 * Keeps the pointer to the installed vibrator, falling back to the desktop one, and checks pattern
 * arguments.
 */
#include "engine/platform/vibrator.h"

#include "engine/platform/desktop_vibrator.h"

namespace hl {
namespace {
Vibrator*& Installed() {
  static Vibrator* installed = nullptr;
  return installed;
}
}  // namespace

Vibrator& Vibrator::Device() {
  if (Vibrator* v = Installed()) return *v;
  return DesktopVibrator::Instance();
}

void Vibrator::SetDevice(Vibrator* vibrator) { Installed() = vibrator; }

bool Vibrator::IsValidPattern(const std::vector<int64_t>& pattern, int32_t repeatIndex, const char** why) {
  const char* reason = nullptr;
  for (int64_t d : pattern)
    if (d < 0) reason = "a pattern duration is negative";
  // The signed cast keeps -1 from comparing as a huge unsigned number. An empty pattern passes
  // only with -1; three durations allow 0 to 2.
  if (!reason && (repeatIndex < -1 || repeatIndex >= static_cast<int64_t>(pattern.size())))
    reason = "the repeat index is outside the pattern";
  if (why) *why = reason;
  return reason == nullptr;
}

}  // namespace hl
