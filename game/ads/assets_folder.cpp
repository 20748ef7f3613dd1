/*
 * Searches a list of candidate folders for an asset file and falls back to a single default folder
 * when none of them holds it. The candidates are rebuilt on each search, so folders set later are
 * seen.
 */
#include "game/ads/assets_folder.h"

#include <cstdlib>
#include <vector>

#include "engine/resources/resources.h"

namespace hl {
namespace {

std::vector<std::filesystem::path> Candidates() {
  std::vector<std::filesystem::path> out(Resources::Roots().begin(), Resources::Roots().end());
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("HL_ASSETS_DIR"); env && *env) out.emplace_back(env);
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Two steps up from the executable: /opt/app/bin/game gives /opt/app/assets.
  if (!ec) out.push_back(exe.parent_path().parent_path() / "assets");
  out.emplace_back("assets");
  return out;
}

}  // namespace

std::filesystem::path FindAssetsFolder() {
  if (const char* env = std::getenv("HL_ASSETS_DIR"); env && *env) return env;
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    auto beside = exe.parent_path().parent_path() / "assets";
    if (std::filesystem::is_directory(beside, ec)) return beside;
  }
  return "assets";
}

std::filesystem::path FindAssetFile(std::string_view relativePath) {
  std::error_code ec;
  for (const auto& folder : Candidates()) {
    auto file = folder / relativePath;
    if (std::filesystem::is_regular_file(file, ec)) return file;
  }
  return FindAssetsFolder() / relativePath;
}

}  // namespace hl
