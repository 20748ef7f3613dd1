/*
 * Turns vibration requests into a game-controller rumble and records what was asked. Both Vibrate
 * forms check the request, update the counters, then call Rumble, so the record is the same with
 * or without a pad. The pad is looked up at each rumble or cancel, and only between
 * EnableControllers and DisableControllers.
 */
#include "engine/platform/desktop_vibrator.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/base/log.h"

namespace hl {

DesktopVibrator& DesktopVibrator::Instance() {
  static DesktopVibrator instance;
  return instance;
}

void DesktopVibrator::Vibrate(int64_t ms) {
  if (!hasVibrator_) return;
  if (ms <= 0) {
    Log::Warning("vibrator: a vibration of " + std::to_string(ms) + " ms was refused (expected more than 0 ms)");
    return;
  }
  ++callCount_;
  lastMs_ = ms;
  totalMs_ += ms;
  lastPattern_.clear();
  lastRepeat_ = -1;
  Rumble(ms);
}

void DesktopVibrator::Vibrate(const std::vector<int64_t>& pattern, int32_t repeatIndex) {
  if (!hasVibrator_) return;
  const char* why = nullptr;
  if (!IsValidPattern(pattern, repeatIndex, &why)) {
    Log::Warning(std::string("vibrator: a pattern vibration was refused: ") + why);
    return;
  }
  // Odd positions are the on durations. A desktop pad cannot follow the rhythm, so it rumbles
  // once for their sum; a repeating pattern is not looped.
  int64_t on = 0;
  // {0, 100, 50, 200} gives 100 + 200 = 300 ms; the pauses 0 and 50 are left out.
  for (size_t i = 1; i < pattern.size(); i += 2) on += pattern[i];
  ++callCount_;
  lastMs_ = on;
  totalMs_ += on;
  lastPattern_ = pattern;
  lastRepeat_ = repeatIndex;
  // A sum of 0 still counts as a call but sends nothing to the pad.
  if (on > 0) Rumble(on);
}

void DesktopVibrator::Cancel() {
  if (!hasVibrator_) return;
  ++cancelCount_;
  if (auto* pad = Controller()) SDL_GameControllerRumble(pad, 0, 0, 0);
}

bool DesktopVibrator::EnableControllers() {
  // SDL counts subsystem starts, so a repeated call must not add one that the single quit in
  // DisableControllers would leave open.
  if (controllersEnabled_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning(std::string("vibrator: no game-controller support (") + SDL_GetError() + "); vibrations only count");
    return false;
  }
  controllersEnabled_ = true;
  return true;
}

void DesktopVibrator::DisableControllers() {
  if (!controllersEnabled_) return;
  // The pad is closed while its subsystem is still running.
  if (controller_) SDL_GameControllerClose(controller_);
  controller_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  controllersEnabled_ = false;
}

SDL_GameController* DesktopVibrator::Controller() {
  if (!controllersEnabled_) return nullptr;
  // An unplugged pad is let go here, so the scan below can pick up another, or the same one
  // plugged in again.
  if (controller_ && !SDL_GameControllerGetAttached(controller_)) {
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
  }
  if (!controller_) {
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
      if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
  }
  return controller_;
}

void DesktopVibrator::Rumble(int64_t ms) {
  auto* pad = Controller();
  if (!pad) return;
  // Capped before narrowing, as a large 64-bit length would wrap in Uint32. A request of 90,000 ms
  // rumbles for 60,000, while LastMs still says 90,000.
  const auto duration = static_cast<Uint32>(std::min<int64_t>(ms, 60'000));
  SDL_GameControllerRumble(pad, 0x4000, 0xC000, duration);  // a pad without rumble just refuses
}

// Controller support and an open pad are left as they are.
void DesktopVibrator::Reset() {
  hasVibrator_ = true;
  callCount_ = cancelCount_ = 0;
  lastMs_ = totalMs_ = 0;
  lastPattern_.clear();
  lastRepeat_ = -1;
}

}  // namespace hl
