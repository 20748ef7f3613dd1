#pragma once
// Small value types shared by the AdMob client's ad formats: sizes, screen positions and the
// arguments its callbacks carry.
#include <string>

namespace hl::sdk::admob {

// An ad size in density-independent pixels (a phone 360 dp wide).
struct AdSize {
  int width = 320;
  int height = 50;

  static const AdSize Banner;           // 320 x 50, the standard banner
  static const AdSize MediumRectangle;  // 300 x 250
  static const AdSize Leaderboard;      // 728 x 90
  bool operator==(const AdSize&) const = default;
};

// Where a banner view sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// Plain callback arguments (nothing to read).
struct EventArgs {};

// Why a load or a presentation failed.
struct AdError {
  int code = 0;
  std::string message;
};

// Error codes the test network reports.
enum AdErrorCode : int {
  kErrorInternal = 0,
  kErrorInvalidRequest = 1,
  kErrorNetwork = 2,
  kErrorNoFill = 3,
  kErrorAdNotReady = 4,
  kErrorAdAlreadyUsed = 5,
};

struct AdFailedToLoadEventArgs {
  AdError error;
};

struct AdErrorEventArgs {
  AdError error;
};

// What the player earned from a rewarded ad.
struct Reward {
  std::string type;
  double amount = 0;
};

}  // namespace hl::sdk::admob
