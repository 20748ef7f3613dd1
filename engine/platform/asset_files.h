#pragma once
// AssetFiles: the one way the game reads its assets. Assets come from sources searched in
// order, each a folder or an asset pack (asset_pack.h), and every byte is read through SDL's
// file streams (SDL_RWFromFile), which on Android read inside the APK's assets and in the
// browser from the file system the page mounted. Nothing on the asset side opens files any
// other way; the save and data folder side (DataFolder, the store) is separate.
//
// Names are relative, with '/' between folders and the extension included ("Roads/3.json");
// callers check them first (Resources::IsSafePath). A name found in a folder must stay inside
// it, links included.
//
// Thread-safe: a background load may Find and Read while the main thread plays. Use() swaps the
// whole list; what was found before keeps reading from the source it was found in.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hl {

// One place assets are read from.
class AssetSource {
 public:
  virtual ~AssetSource() = default;
  // What it was mounted from: a folder or a pack file path.
  const std::string& path() const { return path_; }
  virtual bool Has(const std::string& name) const = 0;
  // The whole file; false with `error` naming it when it cannot be read.
  virtual bool Read(const std::string& name, std::vector<uint8_t>& bytes, std::string& error) const = 0;
  // How messages name the file: "<folder>/<name>" or "<pack>:<name>".
  virtual std::string Where(const std::string& name) const = 0;

 protected:
  explicit AssetSource(std::string path) : path_(std::move(path)) {}

 private:
  std::string path_;
};

// An asset found in a source.
struct AssetRef {
  std::shared_ptr<const AssetSource> source;
  std::string name;   // with its extension
  std::string where;  // for messages
};

// A read asset: its bytes and what messages call it.
struct AssetData {
  std::string name;
  std::string where;
  std::shared_ptr<const AssetSource> source;  // null for a file read by its own path
  std::vector<uint8_t> bytes;
  std::string_view text() const { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }
};

class AssetFiles {
 public:
  // Mounts `paths` in order: a path that names a pack file (by its header) is read as one, any
  // other as a folder. A pack that cannot be read is left out and reported in `problems` (one
  // line each, naming the file and what is wrong); a folder is taken as it is.
  static void Use(const std::vector<std::string>& paths, std::vector<std::string>* problems = nullptr);
  // The mounted paths, in search order.
  static std::vector<std::string> Paths();
  // The mounted sources as they are now: a loading thread searches its own copy.
  using SourceList = std::vector<std::shared_ptr<const AssetSource>>;
  static SourceList Sources();

  // The first source holding `stem` + one of `extensions` (sources first, then extensions).
  static std::optional<AssetRef> Find(std::string_view stem, const std::vector<std::string>& extensions);
  static std::optional<AssetRef> FindIn(const SourceList& sources, std::string_view stem,
                                        const std::vector<std::string>& extensions);
  static bool Read(const AssetRef& ref, AssetData& out, std::string& error);

  // A file read whole through SDL's streams by its own path (tools and tests that name a file
  // outside any source). False with `error` naming the file.
  static bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);
  // A file's name without folders or extension: "Audios/Win.wav" -> "Win".
  static std::string Stem(std::string_view name);
  // A folder or pack source on its own (for tools that inspect one).
  static std::shared_ptr<const AssetSource> Mount(const std::string& path, std::string& error);
};

}  // namespace hl
