#pragma once
// DeviceClock: the phone's local wall clock (not the game clock), for calendars and file names.
// Tests and debug tools can pin it to a fixed time or move it by an offset.
#include <chrono>
#include <cstdint>
#include <optional>

namespace hl {

using LocalTime = std::chrono::local_time<std::chrono::system_clock::duration>;

class DeviceClock {
 public:
  // Ticks of 100 ns from 0001-01-01 00:00 to 1970-01-01 00:00 (proleptic Gregorian calendar).
  static constexpr int64_t kTicksAtUnixEpoch = 621'355'968'000'000'000;

  // Local time now (the system's time zone), or the pinned time.
  static LocalTime Now();
  // Now() as 100-ns ticks since 1 January of year 1, local time (screenshot names).
  static int64_t LocalTicks();
  static int64_t Ticks(LocalTime time);

  // Pins Now() to `time` until cleared.
  static void SetOverride(LocalTime time);
  static void ClearOverride();
  static std::optional<LocalTime> Override();

  // Moves the unpinned clock by `offset` (the --clock-offset flag: a calendar tried by hand
  // across launches without touching the system clock). Zero by default.
  static void SetOffset(std::chrono::system_clock::duration offset);
  static std::chrono::system_clock::duration Offset();
};

}  // namespace hl
