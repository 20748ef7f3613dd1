#pragma once
// Builds object trees from data files (see component_registry.h for the format).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace hl {

class DataLoader {
 public:
  // One detached tree from a template file's JSON; `file` names it in messages. Null when the
  // data is unusable or names a template or object that does not exist (the message says why).
  static std::unique_ptr<GameObject> BuildTemplate(const nlohmann::json& data, const std::string& file);
  // A scene file: { "roots": [ node, ... ] }. References may cross roots ("Managers/Level").
  // The roots are built detached, linked, then placed in `scene` and woken in order. False, and
  // nothing placed, when the file is unusable or names a template or object that does not exist.
  static bool BuildScene(const nlohmann::json& data, const std::string& file, Scene& scene);
};

}  // namespace hl
