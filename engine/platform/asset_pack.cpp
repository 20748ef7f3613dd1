/*
 * Reads a pack's index once, checks it in full, and then serves files by seeking to their recorded
 * offsets. Open returns a pack only if every entry passes, and returns it as const, so the entry
 * map no longer changes and Has and Read need no lock. Read relies on the ranges checked by Open.
 */
#include "engine/platform/asset_pack.h"

#include <cstring>

#include <SDL2/SDL_rwops.h>

namespace hl {
namespace {

// Reads little-endian integers from the index, remembering the first short read.
struct IndexReader {
  SDL_RWops* rw;
  // Once false it stays false, and later reads do nothing and give 0. A caller can therefore read
  // several fields and test once.
  bool ok = true;
  bool Bytes(void* out, size_t n) {
    if (ok && n > 0 && SDL_RWread(rw, out, 1, n) != n) ok = false;
    return ok;
  }
  uint64_t Uint(int bytes) {
    uint8_t b[8] = {};
    if (!Bytes(b, static_cast<size_t>(bytes))) return 0;
    uint64_t v = 0;
    // Starts from the last byte, the most significant: 2C 01 gives 1, then 1 * 256 + 44 = 300. At
    // most 8 bytes fit.
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[i];
    return v;
  }
};

struct RwCloser {
  void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};

}  // namespace

bool IsPlainAssetName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  // The explicit length 3 keeps the zero byte in the set; a plain literal would end before it.
  if (name.find_first_of(std::string("\\:\0", 3)) != std::string::npos) return false;
  size_t start = 0;
  while (true) {
    size_t end = name.find('/', start);
    std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Only whole parts are compared: "a/../b" and "a//b" are refused, "a..b" is allowed.
    if (part.empty() || part == "." || part == "..") return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

std::shared_ptr<const AssetPack> AssetPack::Open(const std::string& path, std::string& error, bool* notAPack) {
  if (notAPack) *notAPack = false;
  std::unique_ptr<SDL_RWops, RwCloser> rw(SDL_RWFromFile(path.c_str(), "rb"));
  char magic[sizeof kAssetPackMagic] = {};
  if (!rw || SDL_RWread(rw.get(), magic, 1, sizeof magic) != sizeof magic ||
      std::memcmp(magic, kAssetPackMagic, sizeof magic) != 0) {
    // Also set when the file cannot be opened or is shorter than the magic; Mount then treats the
    // path as a folder.
    if (notAPack) *notAPack = true;
    error = path + ": expected an asset pack (a file starting with \"HLPACK1\")";
    return nullptr;
  }
  const Sint64 fileSize = SDL_RWsize(rw.get());
  auto fail = [&](const std::string& what) {
    error = path + ": " + what;
    return nullptr;
  };
  IndexReader in{rw.get()};
  // The smallest entry is 2 + 1 + 8 + 8 = 19 bytes, so a file of 1900 bytes may claim at most 100
  // entries. This bounds the loop before it starts.
  const uint64_t count = in.Uint(4);
  if (!in.ok) return fail("count: expected the number of entries after the magic");
  // Each entry takes at least 19 bytes of index: a count the file cannot hold is a damaged one.
  if (fileSize < 0 || count > static_cast<uint64_t>(fileSize) / 19)
    return fail("count: " + std::to_string(count) + " entries cannot fit in a file of " + std::to_string(fileSize) +
                " bytes");
  std::shared_ptr<AssetPack> pack(new AssetPack(path));
  std::string previous;
  for (uint64_t i = 0; i < count; ++i) {
    const std::string entry = "entry " + std::to_string(i);
    std::string name(in.Uint(2), '\0');
    in.Bytes(name.data(), name.size());
    Entry e;
    e.offset = in.Uint(8);
    e.size = in.Uint(8);
    // Tested before any field is used, since a short read leaves zeros in them.
    if (!in.ok) return fail(entry + ": expected a name, an offset and a size, but the file ends");
    if (!IsPlainAssetName(name))
      return fail(entry + ": name '" + name + "': expected a relative name without '..', '\\' or ':'");
    // Strictly ascending order rules out duplicates too, so the emplace below always inserts.
    if (!previous.empty() && name <= previous)
      return fail(entry + ": name '" + name + "': expected names sorted and unique");
    // Subtracts instead of adding, because offset + size could wrap: 100 plus 2^64 - 50 gives 50
    // and would pass. The first test keeps the subtraction from going below zero.
    if (e.offset > static_cast<uint64_t>(fileSize) || e.size > static_cast<uint64_t>(fileSize) - e.offset)
      return fail(entry + " ('" + name + "'): offset " + std::to_string(e.offset) + " and size " +
                  std::to_string(e.size) + " reach past the end of the file (" + std::to_string(fileSize) + " bytes)");
    previous = name;
    pack->entries_.emplace(std::move(name), e);
  }
  return pack;
}

bool AssetPack::Read(const std::string& name, std::vector<uint8_t>& bytes, std::string& error) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) {
    error = Where(name) + ": not in the pack";
    return false;
  }
  // Opened for each read, so that loading threads never share a stream.
  std::unique_ptr<SDL_RWops, RwCloser> rw(SDL_RWFromFile(path().c_str(), "rb"));
  // Open has held this size to the length of the file, which limits the allocation.
  bytes.resize(static_cast<size_t>(it->second.size));
  const bool ok = rw && SDL_RWseek(rw.get(), static_cast<Sint64>(it->second.offset), RW_SEEK_SET) >= 0 &&
                  (bytes.empty() || SDL_RWread(rw.get(), bytes.data(), 1, bytes.size()) == bytes.size());
  if (!ok) {
    // A failed read leaves no partial data behind.
    bytes.clear();
    error = Where(name) + ": cannot read it from the pack (" + SDL_GetError() + ")";
  }
  return ok;
}

}  // namespace hl
