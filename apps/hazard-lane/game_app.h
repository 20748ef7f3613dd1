#pragma once
// Runs the game: sets up the platform, loads the scenes and drives frames until quit, the frame
// limit or the level count.
#include "apps/hazard-lane/options.h"

namespace hl {

// Returns the process exit status.
int RunGame(Options options, const char* argv0);
// Prints every stored preference as one JSON object; returns the exit status.
int DumpPrefs(const Options& options);

}  // namespace hl
