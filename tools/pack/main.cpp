// hl-pack OUTPUT.pack FOLDER...: writes the asset pack the game, the installed game and the browser
// build read (see asset_pack_writer.h).
#include <cstdio>

#include "tools/pack/asset_pack_writer.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: hl-pack OUTPUT.pack FOLDER...\n");
    return 2;
  }
  std::vector<std::filesystem::path> folders(argv + 2, argv + argc);
  hl::tools::PackSummary summary;
  std::string error;
  if (!hl::tools::WriteAssetPack(argv[1], folders, summary, error)) {
    std::fprintf(stderr, "hl-pack: %s\n", error.c_str());
    return 1;
  }
  std::printf("hl-pack: %s: %zu files, %ju bytes\n", argv[1], summary.files, summary.bytes);
  return 0;
}
