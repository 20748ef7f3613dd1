#include "engine/platform/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>
#include <system_error>

#include "engine/base/log.h"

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
  if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
  return p;
}

fs::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  std::error_code ec;
  return fs::temp_directory_path(ec);
}

}  // namespace

fs::path DataFolder::Default() {
  // The XDG rules say a relative $XDG_DATA_HOME is invalid and is to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    return Tidy(fs::path(xdg) / kAppFolder);
  return Tidy(HomeFolder() / ".local" / "share" / kAppFolder);
}

void DataFolder::Set(const fs::path& path) { Chosen() = path.empty() ? fs::path() : Tidy(path); }
bool DataFolder::IsSet() { return !Chosen().empty(); }

fs::path DataFolder::Get() {
  const fs::path folder = IsSet() ? Chosen() : Default();
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder)) {
      static std::set<fs::path> reported;
      if (reported.insert(folder).second)
        Log::Error(folder.string() + ": cannot create the data folder (" +
                   (ec ? ec.message() : std::string("a file is in the way")) + "); expected a writable folder");
    }
  }
  return folder;
}

fs::path DataFolder::Parent() { return Get().parent_path(); }

}  // namespace hl
