// Replay files (what a bug report attaches): ReplayReader::Read. Whatever it accepts must be
// safe to play: every header number inside the range the session computes with.
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <string>

#include "apps/hazard-lane/replay.h"
#include "engine/platform/device_clock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string error;
  auto replay = hl::ReplayReader::Read(in, "fuzz.replay", error);
  if (!replay) {
    if (error.rfind("fuzz.replay: ", 0) != 0) std::abort();  // the one line names the file
    return 0;
  }
  const hl::ReplayHeader& h = replay->header();
  // The session moves the device clock by (device_ticks - now) in nanoseconds.
  int64_t nanos = 0;
  if (__builtin_mul_overflow(h.deviceTicks - hl::DeviceClock::LocalTicks(), int64_t{100}, &nanos)) std::abort();
  if (!(h.fps >= 1 && h.fps <= 1000) || !(h.botErrors >= 0 && h.botErrors <= 1) || h.maxSteps < 1) std::abort();
  for (const auto& [key, value] : h.prefs.items())
    if (!value.is_string() && !(value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
                                value <= std::numeric_limits<int>::max()))
      std::abort();
  hl::ReplayFrame frame;
  for (size_t n = 0; n < 100000 && replay->Next(frame); ++n) {
  }
  return 0;
}
