#pragma once
// --validate-levels: plays every road as a common and as a bonus level with the autoplay bot
// and prints one row per road. The player's save is never touched (a scratch data folder).
#include "apps/hazard-lane/options.h"

namespace hl {

// Exit status: 0 when every road was finished both ways, 1 otherwise.
int ValidateLevels(Options options, const char* argv0);

}  // namespace hl
