#pragma once
// DataFolder: where the save, the analytics log and (beside it) screenshots go. It is the folder
// given with --data-dir, else $XDG_DATA_HOME/hazard-lane, else ~/.local/share/hazard-lane.
// Paths are made absolute and free of trailing separators, so Parent() is always a real folder.
#include <filesystem>

namespace hl {

class DataFolder {
 public:
  static constexpr const char* kAppFolder = "hazard-lane";

  // The data folder, created if missing (a failure is logged once; the path is returned anyway,
  // and whoever writes there reports its own error).
  static std::filesystem::path Get();
  // The folder that holds the data folder (not created).
  static std::filesystem::path Parent();

  // Uses `path` from now on (relative paths are taken from the current folder); an empty path
  // goes back to the default.
  static void Set(const std::filesystem::path& path);
  static bool IsSet();
  // The default from the environment, ignoring Set.
  static std::filesystem::path Default();
};

}  // namespace hl
