#pragma once
// Where the game's data files are found at run time, until the resource loader offers this:
// the HL_ASSETS_DIR environment variable when set, else "assets" beside the folder holding
// the executable (build/bin/.. -> build/assets), else "./assets".
#include <filesystem>

namespace hl {

std::filesystem::path FindAssetsFolder();

}  // namespace hl
