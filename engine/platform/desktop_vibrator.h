#pragma once
// DesktopVibrator: vibration on a desktop. It rumbles the first connected game controller when
// controllers are enabled, otherwise it only counts, so tests and the run report can see what
// the phone would have done.
#include <cstdint>
#include <vector>

#include "engine/platform/vibrator.h"

struct _SDL_GameController;

namespace hl {

class DesktopVibrator final : public Vibrator {
 public:
  static DesktopVibrator& Instance();

  bool HasVibrator() const override { return hasVibrator_; }
  void Vibrate(int64_t ms) override;
  void Vibrate(const std::vector<int64_t>& pattern, int32_t repeatIndex) override;
  void Cancel() override;

  // Opens SDL's game-controller subsystem so vibrations rumble a pad (windowed runs only).
  // Returns false, with one log line, when SDL cannot.
  bool EnableControllers();
  void DisableControllers();

  // What was done: accepted vibrations, the length of the last one (a pattern counts its on
  // durations, played once), the total, and cancels.
  int CallCount() const { return callCount_; }
  int64_t LastMs() const { return lastMs_; }
  int64_t TotalMs() const { return totalMs_; }
  int CancelCount() const { return cancelCount_; }
  const std::vector<int64_t>& LastPattern() const { return lastPattern_; }
  int32_t LastRepeatIndex() const { return lastRepeat_; }

  // Tests: pretend the device has no vibrator (then every call does nothing).
  void SetHasVibrator(bool has) { hasVibrator_ = has; }
  // Tests: counts back to zero, vibrator present.
  void Reset();

 private:
  DesktopVibrator() = default;
  void Rumble(int64_t ms);
  _SDL_GameController* Controller();

  bool hasVibrator_ = true;
  bool controllersEnabled_ = false;
  _SDL_GameController* controller_ = nullptr;
  int callCount_ = 0;
  int cancelCount_ = 0;
  int64_t lastMs_ = 0;
  int64_t totalMs_ = 0;
  std::vector<int64_t> lastPattern_;
  int32_t lastRepeat_ = -1;
};

}  // namespace hl
