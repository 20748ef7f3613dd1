// hl-baker OUTPUT_DIR: writes the game's generated art and sound under OUTPUT_DIR, laid out by
// resource path ("PlayerSkinTextures/3" becomes OUTPUT_DIR/PlayerSkinTextures/3.png).
#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>

#include "tools/baker/bake_all.h"

int main(int argc, char** argv) {
  if (argc != 2 || std::string(argv[1]).empty() || argv[1][0] == '-') {
    std::cerr << "usage: hl-baker OUTPUT_DIR\n";
    return 2;
  }
  // Refuse an unusable output folder before drawing anything.
  std::error_code ec;
  std::filesystem::path out(argv[1]);
  std::filesystem::create_directories(out, ec);
  if (!std::filesystem::is_directory(out)) {
    std::cerr << "hl-baker: " << out.string() << ": cannot use as output folder"
              << (ec ? " (" + ec.message() + ")" : std::string()) << "\n";
    return 1;
  }
  auto start = std::chrono::steady_clock::now();
  hl::baker::BakeContext ctx = hl::baker::BakeAll(argv[1]);
  const auto& errors = ctx.Errors();
  for (size_t i = 0; i < errors.size() && i < 5; ++i) std::cerr << "hl-baker: " << errors[i] << "\n";
  if (errors.size() > 5) std::cerr << "hl-baker: ... and " << errors.size() - 5 << " more errors\n";
  if (!ctx.Ok()) return 1;
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::cout << "hl-baker: baked into " << argv[1] << " in " << static_cast<int>(ms) << " ms\n";
  hl::baker::PrintSummary(ctx, std::cout);
  return 0;
}
