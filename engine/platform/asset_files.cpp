/*
 * Looks assets up in an ordered list of folders and packs and reads them whole into memory. Use
 * mounts every path into a new list and swaps it in under a mutex; searches then run on a copy of
 * that list, without the lock. An AssetRef shares ownership of its source, so it stays readable
 * after a swap. Folder reads go through ReadFile, pack reads through AssetPack.
 */
#include "engine/platform/asset_files.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <mutex>

#include <SDL2/SDL_rwops.h>

#include "engine/platform/asset_pack.h"

namespace hl {
namespace {

// The real path (links followed); empty when it does not exist.
std::string RealPath(const std::string& path) {
  char buffer[PATH_MAX];
  return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

class FolderSource : public AssetSource {
 public:
  explicit FolderSource(std::string path) : AssetSource(std::move(path)) {}

  // The folder may appear after it was mounted (a tool writing it), so nothing is cached.
  bool Has(const std::string& name) const override {
    const std::string file = Where(name);
    struct stat info {};
    // stat follows links, so a link to a regular file passes here and is judged by its real path
    // below. Folders and devices do not count as assets.
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    // A link inside the folder must not lead out of it.
    const std::string root = RealPath(path().empty() ? "." : path());
    const std::string real = RealPath(file);
    // With root "/a/b", "/a/b/c.png" passes, but "/a/bc/x" fails because the character after the
    // shared prefix is 'c', not '/'. The root "/" already ends in the separator, hence its own
    // case. An empty root or real path means it could not be resolved, and the answer is no.
    return !root.empty() && real.size() > root.size() && real.compare(0, root.size(), root) == 0 &&
           (real[root.size()] == '/' || root == "/");
  }
  bool Read(const std::string& name, std::vector<uint8_t>& bytes, std::string& error) const override {
    return AssetFiles::ReadFile(Where(name), bytes, error);
  }
  std::string Where(const std::string& name) const override {
    // Both "art" and "art/" give "art/x.png"; an empty path gives "x.png", relative to the working
    // folder.
    return path().empty() || path().back() == '/' ? path() + name : path() + "/" + name;
  }
};

struct Mounted {
  std::mutex mutex;
  std::vector<std::shared_ptr<const AssetSource>> sources;
};
Mounted& M() {
  static auto* mounted = new Mounted;  // never destroyed: a loading thread may still read at exit
  return *mounted;
}

}  // namespace

bool AssetFiles::ReadFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) {
    error = path + ": cannot open the file (" + SDL_GetError() + ")";
    return false;
  }
  const Sint64 size = SDL_RWsize(rw);
  // A negative size means SDL cannot tell the length, which counts as a failed read.
  bool ok = size >= 0;
  if (ok) {
    bytes.resize(static_cast<size_t>(size));
    // An empty file succeeds without a read; otherwise anything short of the full size is a
    // failure.
    ok = size == 0 || SDL_RWread(rw, bytes.data(), 1, bytes.size()) == bytes.size();
  }
  SDL_RWclose(rw);
  if (!ok) {
    bytes.clear();
    error = path + ": cannot read the file (" + SDL_GetError() + ")";
  }
  return ok;
}

std::string AssetFiles::Stem(std::string_view name) {
  // Without a '/', npos + 1 wraps to 0 and the whole name is kept. Only the last extension goes:
  // "a/b.tar.gz" gives "b.tar".
  std::string_view base = name.substr(name.find_last_of('/') + 1);
  return std::string(base.substr(0, base.find_last_of('.')));
}

std::shared_ptr<const AssetSource> AssetFiles::Mount(const std::string& path, std::string& error) {
  bool notAPack = false;
  if (auto pack = AssetPack::Open(path, error, &notAPack)) return pack;
  // A file with the pack magic but a bad index ends here, keeping Open's error. Anything else, a
  // missing path included, becomes a folder source.
  if (!notAPack) return nullptr;
  // Open has already written its "expected an asset pack" message, which does not apply to a
  // folder.
  error.clear();
  return std::make_shared<FolderSource>(path);
}

void AssetFiles::Use(const std::vector<std::string>& paths, std::vector<std::string>* problems) {
  std::vector<std::shared_ptr<const AssetSource>> sources;
  for (const std::string& path : paths) {
    std::string error;
    if (auto source = Mount(path, error))
      sources.push_back(std::move(source));
    else if (problems)
      problems->push_back(error);
  }
  // Locked only for the swap, so reading pack indexes above does not hold up threads that are
  // searching.
  std::lock_guard lock(M().mutex);
  M().sources = std::move(sources);
}

AssetFiles::SourceList AssetFiles::Sources() {
  std::lock_guard lock(M().mutex);
  return M().sources;
}

std::vector<std::string> AssetFiles::Paths() {
  std::vector<std::string> paths;
  for (const auto& source : Sources()) paths.push_back(source->path());
  return paths;
}

std::optional<AssetRef> AssetFiles::Find(std::string_view stem, const std::vector<std::string>& extensions) {
  return FindIn(Sources(), stem, extensions);
}

std::optional<AssetRef> AssetFiles::FindIn(const SourceList& sources, std::string_view stem,
                                           const std::vector<std::string>& extensions) {
  for (const auto& source : sources)
    for (const std::string& ext : extensions) {
      // The source outranks the extension: for ".png" then ".jpg", x.jpg in the first source beats
      // x.png in the second.
      std::string name = std::string(stem) + ext;
      if (source->Has(name)) {
        std::string where = source->Where(name);
        return AssetRef{source, std::move(name), std::move(where)};
      }
    }
  return std::nullopt;
}

bool AssetFiles::Read(const AssetRef& ref, AssetData& out, std::string& error) {
  // Filled in before the check, so a failed read still says which asset it was, with no bytes left
  // from an earlier use.
  out.name = ref.name;
  out.where = ref.where;
  out.source = ref.source;
  out.bytes.clear();
  if (!ref.source) {
    error = ref.name + ": not found in any asset source";
    return false;
  }
  return ref.source->Read(ref.name, out.bytes, error);
}

}  // namespace hl
