#include "apps/hazard-lane/game_scenes.h"

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "game/ads/app_root.h"
#include "game/scenes/game_scene_setup.h"

namespace hl {

bool StartApp() {
  // Until a launch scene hands over, the game asks for every ad unit itself.
  CreateAppRoot(/*requestAllUnits=*/true);
  SceneManager::LoadScene(GameSceneName);
  SceneManager::EndOfFrame();
  if (GameSceneRefused()) return false;  // the loader has said why, naming file and field
  if (SceneManager::ActiveScene().rootCount() == 0) {
    Log::Error("the game scene is empty; check assets/scenes/Game.json");
    return false;
  }
  return true;
}

}  // namespace hl
