/*
 * Turns in-memory assets into files under the root folder. The public writers encode where needed
 * and hand the bytes to WriteFile, the one place that counts, creates folders, compares and
 * writes. Failures are collected in errors_ instead of being thrown, so a bake carries on past a
 * bad file.
 */
#include "tools/baker/bake_context.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "tools/baker/gltf_writer.h"
#include "tools/baker/png_writer.h"
#include "tools/baker/wav_writer.h"

namespace hl::baker {

namespace fs = std::filesystem;

BakeContext::BakeContext(fs::path root) : root_(std::move(root)) {}

void BakeContext::BeginFamily(const std::string& name) { stats_.push_back({name, 0, 0}); }

void BakeContext::WriteFile(const std::string& resourcePath, const std::string& extension,
                            const void* data, size_t size) {
  // The next lines use back(), which needs at least one family in the list.
  if (stats_.empty()) BeginFamily("other");
  // Counted before any disk work, so unchanged files and failed writes are in the totals too.
  stats_.back().count += 1;
  stats_.back().bytes += size;
  fs::path file = root_ / (resourcePath + extension);
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) {
    errors_.push_back(file.parent_path().string() + ": cannot create folder (" + ec.message() + ")");
    return;
  }
  // Leave identical files alone.
  if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) == size) {
    // Reached only when the sizes match, so a file whose length changed is not read back.
    std::ifstream in(file, std::ios::binary);
    std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (old.size() == size && std::memcmp(old.data(), data, size) == 0) return;
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) errors_.push_back(file.string() + ": cannot write file");
}

void BakeContext::WriteText(const std::string& path, const std::string& extension, const std::string& text) {
  WriteFile(path, extension, text.data(), text.size());
}

void BakeContext::WritePng(const std::string& path, const Image& image) {
  std::vector<uint8_t> bytes = EncodePng(image);
  // Such a picture is not counted, because WriteFile is not reached.
  if (bytes.empty()) {
    errors_.push_back(path + ": PNG encoding failed");
    return;
  }
  WriteFile(path, ".png", bytes.data(), bytes.size());
}

void BakeContext::WriteGltf(const std::string& path, const Mesh& mesh,
                            const std::string& textureResource) {
  GltfOptions options;
  options.name = fs::path(path).filename().string();
  if (!textureResource.empty()) {
    // Relative to the model's own folder, as glTF wants.
    fs::path from = fs::path(path).parent_path();
    // A model "Models/Car" with the texture "Textures/Palette" gets "../Textures/Palette.png",
    // with forward slashes on every platform.
    options.textureUri = (fs::path(textureResource + ".png").lexically_relative(from.empty() ? "." : from))
                             .generic_string();
  }
  std::vector<uint8_t> bytes = EncodeGlb(mesh, options);
  WriteFile(path, ".glb", bytes.data(), bytes.size());
  // A text model left by an older bake would be found first.
  std::error_code ec;
  fs::remove(root_ / (path + ".gltf"), ec);
}

void BakeContext::WriteWav(const std::string& path, const std::vector<float>& samples) {
  std::vector<uint8_t> bytes = EncodeWav(samples);
  WriteFile(path, ".wav", bytes.data(), bytes.size());
}

}  // namespace hl::baker
