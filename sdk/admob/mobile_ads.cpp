/*
 * Checks the app id's shape and keeps it with the initialized flag in one process-wide state.
 */
#include "sdk/admob/mobile_ads.h"

#include <cctype>

#include "engine/base/log.h"

namespace hl::sdk::admob {
namespace {
struct State {
  bool initialized = false;
  std::string appId;
};
State& S() {
  static State state;
  return state;
}
// True for an empty view; the caller's length check rules that out.
bool Digits(std::string_view s) {
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}
}  // namespace

// The length is tested first, since substr throws past the end: 11 prefix characters, 16 digits at
// 11 to 26, the tilde at 27, 10 digits at 28 to 37.
bool MobileAds::IsAppIdShaped(std::string_view id) {
  constexpr std::string_view prefix = "ca-app-pub-";
  return id.size() == 38 && id.substr(0, 11) == prefix && Digits(id.substr(11, 16)) && id[27] == '~' &&
         Digits(id.substr(28, 10));
}

void MobileAds::Initialize(std::string_view appId) {
  if (!IsAppIdShaped(appId)) {
    Log::Error("MobileAds.Initialize: expected an AdMob app id (ca-app-pub-<16 digits>~<10 digits>), got \"" +
               std::string(appId) + "\"");
    return;
  }
  S().initialized = true;
  S().appId = std::string(appId);
}

bool MobileAds::IsInitialized() { return S().initialized; }
const std::string& MobileAds::AppId() { return S().appId; }
void MobileAds::Reset() { S() = State{}; }

}  // namespace hl::sdk::admob
