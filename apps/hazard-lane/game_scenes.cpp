#include "apps/hazard-lane/game_scenes.h"

#include <fstream>

#include "engine/audio/audio_clip.h"
#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/render/material_data.h"
#include "engine/render/texture.h"
#include "engine/resources/data_loader.h"
#include "engine/resources/register_engine_components.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "game/ads/game_ad.h"
#include "game/ads/register_ads_components.h"
#include "game/ads/app_root.h"
#include "game/analytics/register_analytics_components.h"
#include "game/scenes/register_game_components.h"

namespace hl {

namespace {
constexpr const char* GameSceneName = "Game";
constexpr int GameSceneIndex = 1;

void BuildSceneFromData(Scene& scene, const std::string& resourcePath) {
  std::string error;
  std::filesystem::path file;
  auto data = Resources::LoadJson(resourcePath, &error, &file);
  if (!data) {
    Log::Error("cannot load scene '" + resourcePath + "': " + error);
    return;
  }
  DataLoader::BuildScene(*data, file.string(), scene);
}
}  // namespace

void InstallResourceLoaders() {
  Resources::InstallLoader<Texture>({".png"}, [](const std::filesystem::path& file, std::string& error) {
    return Texture::LoadPng(file, error);
  });
  Resources::InstallLoader<const AudioClip>({".wav"}, [](const std::filesystem::path& file, std::string& error) {
    return std::shared_ptr<const AudioClip>(AudioClip::Load(file, error));
  });
  // Material files are the same descriptions the data files write inline; one file, one shared material.
  Resources::InstallLoader<Material>({".json"}, [](const std::filesystem::path& file, std::string& error) -> MaterialPtr {
    std::ifstream in(file);
    auto data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded()) {
      error = file.string() + ": expected a material description in JSON";
      return nullptr;
    }
    std::vector<MaterialProblem> problems;
    MaterialPtr m = MaterialFromJson(data, problems);
    for (const MaterialProblem& p : problems) Log::Error(file.string() + ": " + p.field + ": expected " + p.expected);
    if (!m) error = file.string() + ": not a usable material";
    if (m) m->name = file.stem().string();
    return m;
  });
  // Decoding a PNG touches nothing shared, so background scene loads may do it.
  Resources::MarkThreadSafe<Texture>();
  SetTextureLoader([](const std::string& path) { return Resources::Load<Texture>(path); });
  SetMaterialLoader([](const std::string& path) { return Resources::Load<Material>(path); });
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

bool StartApp() {
  // Until a launch scene hands over, the game asks for every ad unit itself.
  CreateAppRoot(/*requestAllUnits=*/true);
  SceneManager::LoadScene(GameSceneName);
  SceneManager::EndOfFrame();
  if (SceneManager::ActiveScene().rootCount() == 0) {
    Log::Error("the game scene is empty; check assets/scenes/Game.json");
    return false;
  }
  return true;
}

}  // namespace hl
