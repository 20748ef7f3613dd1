// hl-baker OUTPUT_DIR: writes the game's generated art and sound under OUTPUT_DIR, laid out by
// resource path ("PlayerSkinTextures/3" becomes OUTPUT_DIR/PlayerSkinTextures/3.png).
#include <chrono>
#include <iostream>
#include <string>

#include "tools/baker/bake_all.h"

int main(int argc, char** argv) {
  if (argc != 2 || std::string(argv[1]).empty() || argv[1][0] == '-') {
    std::cerr << "usage: hl-baker OUTPUT_DIR\n";
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
  hl::baker::BakeContext ctx = hl::baker::BakeAll(argv[1]);
  for (const std::string& e : ctx.Errors()) std::cerr << "hl-baker: " << e << "\n";
  if (!ctx.Ok()) return 1;
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::cout << "hl-baker: baked into " << argv[1] << " in " << static_cast<int>(ms) << " ms\n";
  hl::baker::PrintSummary(ctx, std::cout);
  return 0;
}
