#include "engine/platform/data_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <cstdlib>
#include <set>
#include <string>
#include <system_error>

#include "engine/base/log.h"

#if defined(__ANDROID__)
#include <SDL2/SDL_system.h>
#endif

namespace hl {
namespace fs = std::filesystem;
namespace {

fs::path& Chosen() {
  static fs::path chosen;
  return chosen;
}

// Absolute, "." and ".." folded, no trailing separator: "/a/b/" and "/a/./b" both give "/a/b".
fs::path Tidy(const fs::path& path) {
  std::error_code ec;
  fs::path p = fs::absolute(path, ec);
  if (ec) p = path;
  p = p.lexically_normal();
  // After folding, "/a/b/" has an empty last part, and its parent is "/a/b". The root "/" has no
  // relative part and is left alone.
  if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
  return p;
}

// Folders already reported as unusable, by MakeUsable or Get: one message each.
std::set<fs::path>& Reported() {
  static std::set<fs::path> reported;
  return reported;
}

fs::path HomeFolder() {
  // An empty HOME counts as unset. Next comes the user's entry in the password database, then the
  // temporary folder.
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  std::error_code ec;
  return fs::temp_directory_path(ec);
}

}  // namespace

fs::path DataFolder::Default() {
#if defined(__ANDROID__)
  // A phone has no XDG folders: SDL_GetPrefPath's rule there is the app's internal storage,
  // which the system made with the app. Asked for directly, since SDL_GetPrefPath would also
  // create folders, and --dump-prefs creates nothing.
  if (const char* internal = SDL_AndroidGetInternalStoragePath(); internal && *internal) return Tidy(internal);
#endif
  // The XDG rules (SDL_GetPrefPath's own on Linux, without its "org" level and without making
  // the folder) say a relative $XDG_DATA_HOME is invalid and is to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    return Tidy(fs::path(xdg) / kAppFolder);
  return Tidy(HomeFolder() / ".local" / "share" / kAppFolder);
}

// An empty path is stored as it is, because IsSet reads emptiness as "not set".
void DataFolder::Set(const fs::path& path) { Chosen() = path.empty() ? fs::path() : Tidy(path); }
bool DataFolder::IsSet() { return !Chosen().empty(); }

fs::path DataFolder::Get() {
  const fs::path folder = IsSet() ? Chosen() : Default();
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    fs::create_directories(folder, ec);
    // This check leaves `ec` alone, so the message can still give the error from
    // create_directories.
    if (!fs::is_directory(folder)) {
      if (Reported().insert(folder).second)
        Log::Error(folder.string() + ": cannot create the data folder (" +
                   (ec ? ec.message() : std::string("a file is in the way")) + "); expected a writable folder");
    }
  }
  return folder;
}

fs::path DataFolder::Parent() { return Get().parent_path(); }


bool DataFolder::MakeUsable(std::string& reason) {
  const fs::path folder = IsSet() ? Chosen() : Default();
  // Entered before trying, so a failure handed back in `reason` is not logged again by Get.
  // Success takes it out, and a later failure is then reported.
  Reported().insert(folder);
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder)) {
      reason = "cannot create the folder (" + (ec ? ec.message() : std::string("a file is in the way")) + ")";
      return false;
    }
  }
  // Writing a file is the only sure test: permissions, a read-only disk and a full disk all
  // show up here.
  const fs::path probe = folder / (".write-test-" + std::to_string(getpid()));
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0 || ::write(fd, "x", 1) != 1) {
    reason = std::string("cannot write in the folder (") + std::strerror(errno) + ")";
    if (fd >= 0) ::close(fd);
    ::unlink(probe.c_str());
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  Reported().erase(folder);
  return true;
}

FolderLock::Result FolderLock::Acquire(const fs::path& folder, std::unique_ptr<FolderLock>& lock) {
  const fs::path file = folder / ".lock";
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return Result::Unavailable;
  // LOCK_NB returns at once instead of waiting for the other holder. An flock belongs to the open
  // file, so a second Acquire on the same folder within this process also gives HeldByAnother.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since close may overwrite errno.
    int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? Result::HeldByAnother : Result::Unavailable;
  }
  lock.reset(new FolderLock(fd));
  return Result::Locked;
}

FolderLock::~FolderLock() { ::close(fd_); }

}  // namespace hl
