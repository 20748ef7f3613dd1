/*
 * Registers the app's scenes with their data files and brings up the launch scene. A registered
 * scene is a function that builds from JSON when the scene is loaded and leaves its outcome in
 * sceneRefused. StartApp relies on RegisterGameScenes having run, since it loads scenes by name,
 * and it reads that outcome before it picks a splash or goes to the ad test.
 */
#include "game/scenes/game_scene_setup.h"

#include <atomic>
#include <filesystem>
#include <string>

#include "engine/app/engine_setup.h"
#include "engine/app/frame_loop.h"
#include "engine/base/log.h"
#include "engine/resources/data_loader.h"
#include "engine/app/register_engine_components.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/ads/mediation/game_ad.h"
#include "game/scenes/register_ads_components.h"
#include "game/scenes/register_analytics_components.h"
#include "game/scenes/register_game_components.h"
#include "sdk/runtime/sdk_runtime.h"

namespace hl {
namespace {

// Holds the outcome of the latest build only, so a scene that builds well clears an earlier
// refusal.
bool sceneRefused = false;

void BuildSceneFromData(Scene& scene, const std::string& resourcePath) {
  std::string error;
  std::string file;
  auto data = Resources::LoadJson(resourcePath, &error, &file);
  if (!data) {
    Log::Error("cannot load scene '" + resourcePath + "': " + error);
    sceneRefused = true;
    return;
  }
  sceneRefused = !DataLoader::BuildScene(*data, file, scene);
}

}  // namespace

bool GameSceneRefused() { return sceneRefused; }

void AddGamePhases(FrameLoop& loop) {
  AddEnginePhases(loop);
  loop.AddPlatformTick([](double seconds) { sdk::TickClients(seconds); });
}

void RegisterGameScenes() {
  // Guards the component types alone; the scenes below are registered again on each call.
  static bool registered = false;
  if (!registered) {
    RegisterEngineComponents();
    RegisterGameComponents();
    RegisterAdsComponents();
    RegisterAnalyticsComponents();
    registered = true;
  }
  SceneManager::RegisterScene(LaunchSceneName, LaunchSceneIndex,
                              [](Scene& scene) { BuildSceneFromData(scene, "scenes/Launch"); });
  SceneManager::RegisterScene(AdTestSceneName, AdTestSceneIndex,
                              [](Scene& scene) { BuildSceneFromData(scene, "scenes/AdTest"); });
  // The game scene also gets a read-ahead function, so its data can be requested before the scene
  // is built.
  SceneManager::RegisterScene(
      GameSceneName, GameSceneIndex, [](Scene& scene) { BuildSceneFromData(scene, "scenes/Game"); },
      [] { return Resources::ReadAhead("scenes/Game"); });
}

bool StartApp(const LaunchChoice& choice) {
  SceneManager::LoadScene(LaunchSceneName);
  // The end-of-frame step is run by hand so that the launch scene is in place for the checks
  // below.
  SceneManager::EndOfFrame();
  if (GameSceneRefused()) return false;  // the loader has said why, naming file and field
  // Data can load without an error and still place no objects, which would leave nothing to show.
  if (SceneManager::ActiveScene().rootCount() == 0) {
    Log::Error("the launch scene is empty; check assets/scenes/Launch.json");
    return false;
  }
  if (choice.adTest) {
    // The persistent root stays; the test scene replaces the launch scene at once.
    if (GameAd::ins) GameAd::ins->LoadAll();
    SceneManager::LoadScene(AdTestSceneName);
    return true;
  }
  // Any choice other than "interstitial" or "mopub", an empty one included, takes the native
  // splash.
  const char* splash = choice.splash == "interstitial" ? "Interstitial" : choice.splash == "mopub" ? "MoPub" : "Native";
  GameObject* holder = GameObject::Find("Splash");
  Transform* found = holder ? holder->transform().Find(splash) : nullptr;
  GameObject* chosen = found ? &found->gameObject() : nullptr;
  if (!chosen) {
    Log::Error(std::string("the launch scene has no splash \"Splash/") + splash + "\"; check assets/scenes/Launch.json");
    return false;
  }
  // The other splashes stay as the scene data set them; only the chosen one is switched on here.
  chosen->SetActive(true);
  return true;
}

}  // namespace hl
