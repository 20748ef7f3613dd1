#pragma once
// Writes an asset pack (format in engine/platform/asset_pack.h) from asset folders: every file
// under them by its relative name, the first folder's file winning when two hold the same name
// (the designer's assets/ before the baker's output, as the game searches them). Hidden files
// and folders (".baked") stay out. The output is the same bytes for the same inputs.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace hl::tools {

struct PackSummary {
  size_t files = 0;
  uintmax_t bytes = 0;  // of the pack
};

// False with `error` naming the file that could not be read or written.
bool WriteAssetPack(const std::filesystem::path& output, const std::vector<std::filesystem::path>& folders,
                    PackSummary& summary, std::string& error);

}  // namespace hl::tools
