#pragma once
// The game executable's command line.
#include <optional>
#include <string>
#include <vector>

namespace hl {

struct ScreenshotRequest {
  long frame = 0;
  std::string path;
};

struct Options {
  bool headless = false;
  long frames = -1;  // stop after this many frames; -1 = run until quit / levels reached
  float fps = 60.0f;  // headless: game time per rendered frame is 1/fps; in a window: the frame rate cap
  bool fpsGiven = false;
  unsigned long long seed = 0;
  bool seedGiven = false;
  std::string dataDir;
  bool autoplay = false;
  int levels = -1;  // stop once this many finished levels' rewards were paid
  float botErrors = 0;  // share of hazards the autoplay bot drives into on purpose
  bool reportJsonl = false;
  bool dumpPrefs = false;
  bool validateLevels = false;
  std::string ads;  // settings of the simulated ad network
  std::vector<ScreenshotRequest> screenshots;
  int width = 540;
  int height = 1124;
  bool fullscreen = false;
  double clockOffsetHours = 0;  // moves the device clock (trying the login calendar by hand)
  bool debugCalendar = false;   // the login calendar's debug buttons
  std::string record;  // write a replay of this run here
  std::string replay;  // play this replay file instead of a player
  std::string splash = "native";  // launch splash: "native", "interstitial" or "mopub"
  std::string scene = "game";     // the scene the launch hands over to: "game" or "ad-test"
  // Where the assets are read from, in search order (asset packs or folders); empty: the
  // build's folders or the installed pack.
  std::vector<std::string> assets;
  // Screen insets in pixels the UI keeps out of (a notch, rounded corners), as a phone reports them.
  float safeTop = 0, safeBottom = 0, safeLeft = 0, safeRight = 0;
  // Before this frame is drawn the GL context is taken away and made anew, as a phone does to a
  // game in the background (-1: never).
  long loseContextFrame = -1;
};

// Parses argv. On a bad command line returns nothing and sets `error` to one line; on --help
// sets `helpText` and returns nothing with an empty error.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error, std::string& helpText);

}  // namespace hl
