#pragma once
// The Umeng analytics client: the app's start with its key and channel, a profile sign-in and
// the app's pause, resume and end. Every call is written to the analytics log (client
// "umeng"). Calls before the start are logged too, as the client would queue them.
#include <string>
#include <string_view>

namespace hl::sdk::umeng {

class GA {
 public:
  // A key not of 24 lower-case hexadecimal characters is still used, with one warning.
  static void StartWithAppKeyAndChannelId(std::string_view appKey, std::string_view channelId);
  static void SetLogEnabled(bool enabled);
  static void ProfileSignIn(std::string_view userId);
  static void OnPause();
  static void OnResume();
  static void OnKillProcess();

  static bool IsStarted();
  static const std::string& AppKey();
  static const std::string& Channel();
  static bool IsLogEnabled();
  static const std::string& SignedInUser();
  static void Reset();  // tests

  static bool IsAppKeyShaped(std::string_view key);
};

}  // namespace hl::sdk::umeng
