// hazard-lane: the game executable.
#include <cstdio>
#include <string>

#include "apps/hazard-lane/game_app.h"
#include "apps/hazard-lane/level_validator.h"
#include "apps/hazard-lane/options.h"

int main(int argc, char** argv) {
  std::string error, help;
  auto options = hl::ParseOptions(argc, argv, error, help);
  // ParseOptions returns nothing for both help and errors; only a non-empty help text tells them
  // apart, so it is tested first.
  if (!options) {
    if (!help.empty()) {
      std::fputs(help.c_str(), stdout);
      return 0;
    }
    std::fprintf(stderr, "hazard-lane: %s (see --help)\n", error.c_str());
    return 2;
  }
  // With both flags given, --dump-prefs wins and no level is played.
  if (options->dumpPrefs) return hl::DumpPrefs(*options);
  if (options->validateLevels) return hl::ValidateLevels(*options, argv[0]);
  return hl::RunGame(*options, argv[0]);
}
