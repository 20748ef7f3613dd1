// glTF models, text (.gltf) or binary (.glb): the loader reads files, so each input is written
// to one scratch file named by its first bytes' kind.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/resources/gltf_mesh_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path folder = [] {
    auto f = std::filesystem::temp_directory_path() / ("hl-fuzz-gltf-" + std::to_string(getpid()));
    std::filesystem::create_directories(f);
    return f;
  }();
  const bool binary = size >= 4 && data[0] == 'g' && data[1] == 'l' && data[2] == 'T' && data[3] == 'F';
  const std::filesystem::path file = folder / (binary ? "model.glb" : "model.gltf");
  if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
    std::fwrite(data, 1, size, out);
    std::fclose(out);
  }
  std::string error;
  hl::LoadGltfMesh(file, error);
  return 0;
}
