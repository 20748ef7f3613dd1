#pragma once
// Inside the resources module only: what the read-ahead step may do to the caches (main thread).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/resources.h"

namespace hl {

// The file for a resource path under the given folders (touches no shared state: any thread).
// The path must already be known safe (Resources::IsSafePath).
std::optional<std::filesystem::path> FindUnder(const std::vector<std::filesystem::path>& roots, std::string_view resourcePath,
                                               const std::vector<std::string>& extensions, std::string* error = nullptr);

struct ReadAheadAccess {
  static void AdoptJson(const std::string& key, nlohmann::json data, std::filesystem::path file);
  static void AdoptMesh(const std::string& key, MeshPtr mesh);
  static const std::vector<Resources::ThreadSafeKind>& Kinds();
};

}  // namespace hl
