// Round-trip date text as saves keep it ("2026-12-24T09:05:07.1234567+01:00"): whatever it
// reads must write back as text it reads again to the same moment.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/round_trip_time.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One fixed zone: in a zone with summer time a local time in the skipped hour has no text
  // that reads back to it, which is the zone's doing, not the parser's.
  static bool utc = [] { return setenv("TZ", "UTC", 1) == 0; }();
  (void)utc;
  auto moment = hl::ParseRoundTrip(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!moment) return 0;
  auto again = hl::ParseRoundTrip(hl::FormatRoundTrip(*moment));
  if (!again || *again != *moment) std::abort();
  return 0;
}
