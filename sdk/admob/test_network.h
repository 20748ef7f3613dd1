#pragma once
// Settings of the simulated AdMob test network that serves every ad of this client.
//
// The command line gives them as "--ads fill=F,latency=A-B,fault=K"; the app parses that with
// ParseTestNetworkSettings, adds the run's seed and whether it is headless, and hands the
// result to SetTestNetworkSettings before the first ad is loaded.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hl::sdk::admob {

// A fault the network can be told to show, to prove the game survives it.
enum class NetworkFault {
  None,
  NeverAnswer,         // loads report nothing at all, neither loaded nor failed
  FailToShow,          // loaded full-screen ads fail when shown
  DuplicateCallbacks,  // every callback is delivered twice
  LateCallbacks,       // every callback comes after an extra delay (often after the ad is gone)
};

struct TestNetworkSettings {
  double fill = 1.0;         // chance in 0..1 that a load is filled
  double latencyMin = 0.5;   // seconds from LoadAd to its answer, drawn in [min, max]
  double latencyMax = 2.0;
  NetworkFault fault = NetworkFault::None;
  uint64_t seed = 0;         // the network draws from its own generator, never the game's

  // Headless runs have nobody to tap the close button: full-screen ads then close by
  // themselves after these times.
  bool autoCloseFullScreen = false;
  double interstitialAutoCloseSeconds = 2.0;
  double rewardedCountdownSeconds = 5.0;   // the reward is granted when it runs out
  double rewardedAutoCloseSeconds = 1.0;   // after the countdown

  double bannerRefreshSeconds = 60.0;      // a shown banner loads a new creative; 0 = never
  double lateDelayMin = 5.0;               // extra delay of LateCallbacks, drawn per callback
  double lateDelayMax = 30.0;
};

// Parses "fill=F,latency=A-B,fault=K" (any subset, any order; "latency=A" means A-A).
// Keys left out keep their defaults. On a bad value returns nothing and sets `error` to one
// line naming the key and what was expected, e.g.
//   --ads: fill: expected a number from 0 to 1, got "x"
std::optional<TestNetworkSettings> ParseTestNetworkSettings(std::string_view text, std::string& error);

// Replaces the settings and reseeds the network's generator. Loads already under way keep
// the answer they drew.
void SetTestNetworkSettings(const TestNetworkSettings& settings);
const TestNetworkSettings& GetTestNetworkSettings();

std::string_view FaultName(NetworkFault fault);

}  // namespace hl::sdk::admob
