#pragma once
// MobileAds: the AdMob client's start. Initialise it once with the app id before loading ads.
// Initialisation is synchronous on the test network.
#include <string>
#include <string_view>

namespace hl::sdk::admob {

class MobileAds {
 public:
  // An id not of the AdMob app-id shape ("ca-app-pub-" + 16 digits + "~" + 10 digits) is
  // refused with one log line; the client then stays uninitialised.
  static void Initialize(std::string_view appId);
  static bool IsInitialized();
  static const std::string& AppId();
  static void Reset();  // tests

  static bool IsAppIdShaped(std::string_view id);
};

}  // namespace hl::sdk::admob
