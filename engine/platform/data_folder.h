#pragma once
// DataFolder: where the save, the analytics log and (beside it) screenshots go. It is the folder
// given with --data-dir, else $XDG_DATA_HOME/hazard-lane, else ~/.local/share/hazard-lane; where
// there are no XDG folders (a phone) it is SDL's per-user folder for the app (SDL_GetPrefPath's
// rule: the app's internal storage), computed without creating anything.
// Paths are made absolute and free of trailing separators, so Parent() is always a real folder.
#include <filesystem>
#include <memory>
#include <string>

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

  // Creates the data folder if missing and checks that a file can be made in it. False with the
  // reason ("cannot write in the folder (Read-only file system)", ...); Get() then reports
  // nothing more about it.
  static bool MakeUsable(std::string& reason);
};

// FolderLock: one running copy of the game per data folder. It holds an flock on ".lock" in the
// folder; the kernel drops it when the process ends, however it ends, so a killed game never
// leaves the folder locked.
class FolderLock {
 public:
  enum class Result { Locked, HeldByAnother, Unavailable };
  // Unavailable: the lock file cannot be made (a read-only folder); nothing can be written
  // there by anyone then, so the caller plays on without it.
  static Result Acquire(const std::filesystem::path& folder, std::unique_ptr<FolderLock>& lock);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace hl
