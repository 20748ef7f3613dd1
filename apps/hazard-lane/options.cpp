#include "apps/hazard-lane/options.h"

#include <CLI/CLI.hpp>

#include "sdk/admob/test_network.h"

namespace hl {

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error, std::string& helpText) {
  Options o;
  CLI::App app{"Hazard Lane: hold to drive, release to brake, dodge the hazards."};
  app.set_help_flag("-h,--help", "Show this help and exit");
  app.add_flag("--headless", o.headless, "No window and no sound device; fixed frame time, as fast as it runs");
  app.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::PositiveNumber);
  app.add_option("--fps", o.fps, "Frame rate of the fixed frame time (default 60)")->check(CLI::Range(1.0f, 1000.0f));
  app.add_option("--seed", o.seed, "Seed every random draw");
  app.add_option("--data-dir", o.dataDir, "Where the save, analytics log and screenshots go");
  app.add_flag("--autoplay", o.autoplay, "A bot drives the car");
  app.add_option("--levels", o.levels, "Stop after N finished levels")->check(CLI::PositiveNumber);
  std::string report;
  app.add_option("--report", report, "Machine-readable report on stdout (jsonl)")->check(CLI::IsMember({"jsonl"}));
  app.add_flag("--dump-prefs", o.dumpPrefs, "Print the saved preferences as one JSON object and exit");
  app.add_flag("--validate-levels", o.validateLevels, "Play every road with the bot and print one row per road");
  app.add_option("--ads", o.ads, "Simulated ad network: fill=F,latency=A-B,fault=K");
  std::vector<std::string> shots;
  app.add_option("--screenshot", shots, "Save a PNG of frame FRAME at PATH (FRAME:PATH)");
  app.add_option("--width", o.width, "Window width in pixels")->check(CLI::Range(64, 16384));
  app.add_option("--height", o.height, "Window height in pixels")->check(CLI::Range(64, 16384));
  app.add_flag("--fullscreen", o.fullscreen, "Fullscreen window");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    helpText = app.help();
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    error = e.what();
    return std::nullopt;
  }
  o.seedGiven = app.count("--seed") > 0;
  if (!o.ads.empty() && !sdk::admob::ParseTestNetworkSettings(o.ads, error)) return std::nullopt;
  o.reportJsonl = report == "jsonl";
  for (const std::string& s : shots) {
    size_t colon = s.find(':');
    ScreenshotRequest r;
    try {
      if (colon == std::string::npos || colon == 0 || colon + 1 == s.size()) throw std::invalid_argument("form");
      size_t used = 0;
      r.frame = std::stol(s.substr(0, colon), &used);
      if (used != colon || r.frame < 0) throw std::invalid_argument("frame");
    } catch (const std::exception&) {
      error = "--screenshot: expected FRAME:PATH with a frame number of 0 or more, got \"" + s + "\"";
      return std::nullopt;
    }
    r.path = s.substr(colon + 1);
    o.screenshots.push_back(r);
  }
  return o;
}

}  // namespace hl
