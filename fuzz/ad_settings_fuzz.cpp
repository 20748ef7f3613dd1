// The ad settings file (assets/config/ads.json).
#include <cstdint>
#include <string>
#include <string_view>

#include "game/config/mopub_ad_unit.h"

// Parses arbitrary bytes as ad settings and drops the result, so only a crash or sanitizer report
// counts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  hl::ParseAdUnitConfig(std::string_view(reinterpret_cast<const char*>(data), size), "ads.json", error);
  return 0;
}
