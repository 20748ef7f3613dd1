#pragma once
// Inside the resources module only: what the read-ahead step may do to the caches (main thread).
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/resources.h"

namespace hl {

struct ReadAheadAccess {
  static void AdoptJson(const std::string& key, nlohmann::json data, std::string where,
                        std::shared_ptr<const AssetSource> source);
  static void AdoptMesh(const std::string& key, MeshPtr mesh);
  static const std::vector<Resources::ThreadSafeKind>& Kinds();
};

}  // namespace hl
