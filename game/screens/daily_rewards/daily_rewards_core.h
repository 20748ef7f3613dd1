#pragma once
// DailyRewardsCore<T>: the calendar's clock and single instance. `now` is taken from the device's
// local clock at the first frame and on every resume, and advanced by frame time in between,
// so a device clock changed while the app runs is seen at the next resume.
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/events/event.h"
#include "engine/platform/device_clock.h"
#include "engine/platform/round_trip_time.h"
#include "engine/scene/component.h"

namespace GameModule {

template <class T>
class DailyRewardsCore : public hl::Behaviour<T> {
 public:
  bool isSingleton = true;  // survive scene loads (only a root object can)
  std::string errorMessage;
  bool isErrorConnect = false;  // report an initialization error instead of checking rewards
  hl::LocalDateTime now{};
  int maxRetries = 3;
  hl::Event<bool, std::string> onInitialize;  // (error, errorMessage)
  bool isInitialized = false;

  // The development log lines (claims, resets, clock refreshes) go to the log only when asked
  // for (--debug-calendar); a damaged save is reported either way.
  static inline bool developmentLog = false;
  static void DevLog(std::string_view line, bool error = false) {
    if (!developmentLog) return;
    if (error) hl::Log::Error(line);
    else hl::Log::Info(line);
  }

  // The one live instance; null once it is destroyed (a scene reload builds the next one).
  static T* Instance() { return _instance; }

  void InitializeDate() {
    now = DeviceNow();
    isInitialized = true;
  }
  void RefreshTime() {
    DevLog("Refresh Time");
    now = DeviceNow();
  }
  virtual void TickTime() {
    if (isInitialized)
      now += std::chrono::round<hl::Ticks>(std::chrono::duration<double>(hl::Time::unscaledDeltaTime()));
  }
  // "hh:mm:ss" of the span's hours part (0-23), minutes part and seconds part.
  static std::string GetFormattedTime(hl::Ticks span) {
    const long long total = std::chrono::duration_cast<std::chrono::seconds>(span).count();
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600 % 24, total / 60 % 60, total % 60);
    return text;
  }

 protected:
  static hl::LocalDateTime DeviceNow() { return std::chrono::floor<hl::Ticks>(hl::DeviceClock::Now()); }

  void Awake() override {
    if (isSingleton) hl::DontDestroyOnLoad(&this->gameObject());
    if (_instance && _instance != this) {
      hl::Destroy(&this->gameObject());
      return;
    }
    _instance = static_cast<T*>(this);
  }
  // Clears the instance so a reloaded scene's calendar takes over instead of destroying itself.
  void OnDestroy() override {
    if (_instance == this) _instance = nullptr;
  }
  void OnApplicationPause(bool paused) override {
    pauseStatus = paused;
    if (!paused) RefreshTime();
  }

  bool pauseStatus = false;

 private:
  static inline T* _instance = nullptr;
};

}  // namespace GameModule
