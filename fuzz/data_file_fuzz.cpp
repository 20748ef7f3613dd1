// Scene and template files (roads and hazard layouts are templates too). The first byte picks
// the kind: even builds a detached template, odd a scene. References to other files reach the
// game's real assets, so a mutated file also walks the templates it names.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/resources/data_loader.h"
#include "engine/app/register_engine_components.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "game/scenes/register_game_components.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    hl::Log::SetSink([](hl::LogLevel, std::string_view) {});  // messages are the loaders' answers, not findings
    hl::Resources::SetRoots({HL_ASSETS_DIR});
    hl::RegisterEngineComponents();
    hl::RegisterGameComponents();
    return true;
  }();
  (void)ready;
  if (size < 1) return 0;
  auto json = nlohmann::json::parse(data + 1, data + size, nullptr, false);
  if (json.is_discarded()) return 0;
  if (data[0] % 2 == 0) {
    hl::DataLoader::BuildTemplate(json, "fuzz.json");
  } else {
    // Loaded and torn down as the game does it, so each object's OnDestroy runs.
    hl::SceneManager::RegisterScene("Fuzz", 0, [&json](hl::Scene& scene) { hl::DataLoader::BuildScene(json, "fuzz.json", scene); });
    hl::SceneManager::LoadScene("Fuzz");
    hl::SceneManager::Reset();
  }
  return 0;
}
