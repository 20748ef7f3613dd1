#include "game/scenes/game_scene_setup.h"

#include <atomic>
#include <filesystem>
#include <string>

#include "engine/app/engine_setup.h"
#include "engine/app/frame_loop.h"
#include "engine/base/log.h"
#include "engine/resources/data_loader.h"
#include "engine/resources/register_engine_components.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "game/ads/register_ads_components.h"
#include "game/analytics/register_analytics_components.h"
#include "game/scenes/register_game_components.h"
#include "sdk/sdk_runtime.h"

namespace hl {
namespace {

bool sceneRefused = false;

void BuildSceneFromData(Scene& scene, const std::string& resourcePath) {
  std::string error;
  std::filesystem::path file;
  auto data = Resources::LoadJson(resourcePath, &error, &file);
  if (!data) {
    Log::Error("cannot load scene '" + resourcePath + "': " + error);
    sceneRefused = true;
    return;
  }
  sceneRefused = !DataLoader::BuildScene(*data, file.string(), scene);
}

}  // namespace

bool GameSceneRefused() { return sceneRefused; }

void AddGamePhases(FrameLoop& loop) {
  AddEnginePhases(loop);
  loop.AddPlatformTick([](double seconds) { sdk::TickClients(seconds); });
}

void RegisterGameScenes() {
  static bool registered = false;
  if (!registered) {
    RegisterEngineComponents();
    RegisterGameComponents();
    RegisterAdsComponents();
    RegisterAnalyticsComponents();
    registered = true;
  }
  SceneManager::RegisterScene(
      GameSceneName, GameSceneIndex, [](Scene& scene) { BuildSceneFromData(scene, "scenes/Game"); },
      [](const std::atomic<bool>& cancelled) { return Resources::ReadAhead("scenes/Game", cancelled); });
}

}  // namespace hl
