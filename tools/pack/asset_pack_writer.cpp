/*
 * Packs the regular files of several folders into one file: an index, then the contents back to
 * back. A name-sorted map is filled first, and its order then drives both the index entries and
 * the contents, so the two stay in step. Everything is held in memory until the single write at
 * the end, so a failure while listing or reading leaves the output untouched.
 */
#include "tools/pack/asset_pack_writer.h"

#include <algorithm>
#include <fstream>
#include <map>

#include "engine/platform/asset_pack.h"

namespace hl::tools {
namespace fs = std::filesystem;
namespace {

// Appends the low `bytes` bytes of `v`, lowest first, whatever the host's byte order: 0x0102 in 2
// bytes becomes 02 01.
void PutUint(std::string& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// One dotted component is enough, so a file below ".baked" is hidden too. Only the part below the
// asset folder is tested.
bool Hidden(const fs::path& relative) {
  return std::any_of(relative.begin(), relative.end(), [](const fs::path& part) {
    return !part.empty() && part.native().front() == '.';
  });
}

}  // namespace

bool WriteAssetPack(const fs::path& output, const std::vector<fs::path>& folders, PackSummary& summary,
                    std::string& error) {
  std::map<std::string, fs::path> files;  // sorted by name, as the format wants
  for (const fs::path& folder : folders) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
      error = folder.string() + ": expected an asset folder";
      return false;
    }
    // A listing error also ends this loop, so `ec` is checked after it.
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (!it->is_regular_file()) continue;
      const fs::path relative = it->path().lexically_relative(folder);
      if (Hidden(relative)) continue;
      const std::string name = relative.generic_string();
      if (!IsPlainAssetName(name)) {
        error = it->path().string() + ": its name cannot stand in a pack (expected no '\\' or ':')";
        return false;
      }
      // try_emplace leaves an existing entry alone, which gives earlier folders precedence.
      files.try_emplace(name, it->path());
    }
    if (ec) {
      error = folder.string() + ": cannot list the folder (" + ec.message() + ")";
      return false;
    }
  }
  std::string index(kAssetPackMagic, sizeof kAssetPackMagic);
  PutUint(index, files.size(), 4);
  uint64_t indexSize = index.size();
  // Must match the fields written below: length (2), name, offset (8), size (8). "a.png" takes 2 +
  // 5 + 16 = 23 bytes.
  for (const auto& [name, path] : files) indexSize += 2 + name.size() + 16;
  std::vector<std::string> blobs;
  // Offsets count from the start of the pack: with a 40-byte index and files of 10 and 5 bytes
  // they are 40 and 50, and `offset` ends at 55, the pack's size.
  uint64_t offset = indexSize;
  for (const auto& [name, path] : files) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
      error = path.string() + ": cannot read the file";
      return false;
    }
    // The length field has two bytes.
    if (name.size() > 0xFFFF) {
      error = path.string() + ": name longer than a pack holds";
      return false;
    }
    PutUint(index, name.size(), 2);
    index += name;
    PutUint(index, offset, 8);
    PutUint(index, bytes.size(), 8);
    offset += bytes.size();
    blobs.push_back(std::move(bytes));
  }
  // Written through a temporary name so that a reader never sees half a pack.
  fs::path partial = output;
  partial += ".part";
  {
    // The inner scope closes the stream before the rename.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << index;
    for (const std::string& b : blobs) out << b;
    if (!out.flush()) {
      error = partial.string() + ": cannot write the pack";
      return false;
    }
  }
  std::error_code ec;
  fs::rename(partial, output, ec);
  if (ec) {
    error = output.string() + ": cannot write the pack (" + ec.message() + ")";
    return false;
  }
  summary.files = files.size();
  summary.bytes = offset;
  return true;
}

}  // namespace hl::tools
