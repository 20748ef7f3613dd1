/*
 * Gives local wall time from the system clock, shifted by a settable offset, unless a pinned time
 * replaces it. Now is the single reading point, so LocalTicks follows the pin and the offset too.
 */
#include "engine/platform/device_clock.h"

#include <ctime>

namespace hl {
namespace {
std::optional<LocalTime>& Pinned() {
  static std::optional<LocalTime> pinned;
  return pinned;
}
std::chrono::system_clock::duration& Moved() {
  static std::chrono::system_clock::duration offset{};
  return offset;
}
}  // namespace

LocalTime DeviceClock::Now() {
  if (auto& pinned = Pinned()) return *pinned;
  const auto now = std::chrono::system_clock::now() + Moved();
  // The zone offset in force at this instant (summer time included), from the C library, which
  // follows TZ and the system zone alike.
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  long offset = 0;
  // At two hours ahead of UTC, 12:00 UTC becomes 14:00. If the conversion fails, the offset stays
  // 0 and the result is UTC.
  if (localtime_r(&t, &local)) offset = local.tm_gmtoff;
  return LocalTime(now.time_since_epoch() + std::chrono::seconds(offset));
}

int64_t DeviceClock::Ticks(LocalTime time) {
  using Tick = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
  // floor rounds towards the past on both sides of 1970: -150 ns is tick -2, not -1.
  return kTicksAtUnixEpoch + std::chrono::floor<Tick>(time.time_since_epoch()).count();
}

int64_t DeviceClock::LocalTicks() { return Ticks(Now()); }

void DeviceClock::SetOverride(LocalTime time) { Pinned() = time; }
void DeviceClock::ClearOverride() { Pinned().reset(); }
std::optional<LocalTime> DeviceClock::Override() { return Pinned(); }
// Replaces the earlier offset rather than adding to it.
void DeviceClock::SetOffset(std::chrono::system_clock::duration offset) { Moved() = offset; }
std::chrono::system_clock::duration DeviceClock::Offset() { return Moved(); }

}  // namespace hl
