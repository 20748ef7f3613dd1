#pragma once
// Where baked files go and what was written: resource paths (no extension) map to files under
// the output folder with the format's extension. Files whose bytes are unchanged are left
// untouched so their times stay put.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/mesh.h"
#include "tools/baker/image.h"

namespace hl::baker {

struct FamilyStats {
  std::string name;
  int count = 0;
  uint64_t bytes = 0;
};

class BakeContext {
 public:
  explicit BakeContext(std::filesystem::path root);

  // Everything written after this counts towards `name` in the summary.
  void BeginFamily(const std::string& name);

  void WritePng(const std::string& resourcePath, const Image& image);
  // `textureResource` (a resource path, or empty) is referenced from the file's material so
  // that ordinary glTF viewers show the model textured.
  void WriteGltf(const std::string& resourcePath, const Mesh& mesh,
                 const std::string& textureResource);
  void WriteWav(const std::string& resourcePath, const std::vector<float>& samples);
  // A text file such as a sprite table; `extension` with its dot (".json").
  void WriteText(const std::string& resourcePath, const std::string& extension, const std::string& text);

  const std::vector<FamilyStats>& Stats() const { return stats_; }
  // False once any write failed; `Errors` says which.
  bool Ok() const { return errors_.empty(); }
  const std::vector<std::string>& Errors() const { return errors_; }

 private:
  void WriteFile(const std::string& resourcePath, const std::string& extension,
                 const void* data, size_t size);

  std::filesystem::path root_;
  std::vector<FamilyStats> stats_;
  std::vector<std::string> errors_;
};

}  // namespace hl::baker
