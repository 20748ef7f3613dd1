#pragma once
// Where the ad settings file is found at run time. The app's resource folders come first
// (hl::Resources::Roots, once the app has set them); without them: the HL_ASSETS_DIR
// environment variable when set, else "assets" beside the folder holding the executable
// (build/bin/.. -> build/assets), else "./assets".
#include <filesystem>
#include <string_view>

namespace hl {

std::filesystem::path FindAssetsFolder();

// The first of those folders that holds `relativePath`; else the path under FindAssetsFolder()
// (which then names, in the message, where the file was looked for).
std::filesystem::path FindAssetFile(std::string_view relativePath);

}  // namespace hl
