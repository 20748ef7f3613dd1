#include "game/ads/assets_folder.h"

#include <cstdlib>

namespace hl {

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

}  // namespace hl
