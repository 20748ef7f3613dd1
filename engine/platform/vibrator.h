#pragma once
// Vibrator: the device's vibration motor, shaped like the Android service so the same calls work
// on the phone and on the desktop stand-in.
#include <cstdint>
#include <vector>

namespace hl {

class Vibrator {
 public:
  virtual ~Vibrator() = default;
  virtual bool HasVibrator() const = 0;
  // One vibration of `ms` milliseconds; ms <= 0 is refused with one log line, as Android does.
  virtual void Vibrate(int64_t ms) = 0;
  // Android pattern form: alternating off and on durations in ms, starting with off;
  // `repeatIndex` is where to loop from, or -1 for once. A negative duration or an index outside
  // the pattern is refused with one log line.
  virtual void Vibrate(const std::vector<int64_t>& pattern, int32_t repeatIndex) = 0;
  virtual void Cancel() = 0;

  // The device's vibrator: the desktop stand-in unless another was installed.
  static Vibrator& Device();
  // Installs `vibrator` as the device's (not owned); null goes back to the desktop stand-in.
  static void SetDevice(Vibrator* vibrator);

  // Checks a pattern call; on refusal `why` says what was wrong.
  static bool IsValidPattern(const std::vector<int64_t>& pattern, int32_t repeatIndex, const char** why);
};

}  // namespace hl
