#pragma once
// The asset pack: every asset of the game in one file, as an APK or a web page serves it. The
// build writes it (tools/pack) from the designer's assets/ and the baker's output; the desktop
// game, the installed game, the browser build and a phone all read this one format.
//
// Layout (all integers little-endian):
//   magic        8 bytes  "HLPACK1\n"
//   count        u32      number of entries
//   entries      count ×  { u16 nameLength, nameLength bytes of name (UTF-8, relative, '/'
//                           between folders, extension included), u64 offset, u64 size }
//   blobs        the files' bytes, at the offsets the entries give (from the start of the file)
// Names are unique and sorted; a name may not be absolute or contain "..", '\' or ':'. Every
// blob lies inside the file. A pack that breaks any of this is refused whole, with one line
// naming the file and the entry.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/platform/asset_files.h"

namespace hl {

inline constexpr char kAssetPackMagic[8] = {'H', 'L', 'P', 'A', 'C', 'K', '1', '\n'};

class AssetPack : public AssetSource {
 public:
  // Reads the index of the pack at `path` (through SDL's file streams); null with `error` saying
  // what is wrong. `notAPack` is set when the file does not start with the magic at all.
  static std::shared_ptr<const AssetPack> Open(const std::string& path, std::string& error, bool* notAPack = nullptr);

  bool Has(const std::string& name) const override { return entries_.count(name) != 0; }
  bool Read(const std::string& name, std::vector<uint8_t>& bytes, std::string& error) const override;
  std::string Where(const std::string& name) const override { return path() + ":" + name; }
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    uint64_t offset = 0, size = 0;
  };
  explicit AssetPack(std::string path) : AssetSource(std::move(path)) {}
  std::map<std::string, Entry> entries_;
};

// True when `name` may stand in a pack or be looked up in a source.
bool IsPlainAssetName(const std::string& name);

}  // namespace hl
