#pragma once
// The game's part of a program's set-up, shared by the game and its tests and benchmarks:
// every component type the data files name, and the game scene built from assets/scenes/Game.
#include <string>

namespace hl {

class FrameLoop;

inline constexpr const char* LaunchSceneName = "Launch";
inline constexpr int LaunchSceneIndex = 0;
inline constexpr const char* GameSceneName = "Game";
inline constexpr int GameSceneIndex = 1;
inline constexpr const char* AdTestSceneName = "AdTest";
inline constexpr int AdTestSceneIndex = 2;

// Registers the component types (once per process) and the builders of the launch scene, the
// game scene and the ad test scene (assets/scenes/Launch, Game, AdTest). The game scene can be
// loaded in the background: its files are read and decoded ahead on the loading thread.
void RegisterGameScenes();
// The last scene build (the launch, game or ad test scene) was refused: its file could not be read or names a template
// or object that does not exist. The reason has been logged; the scene was left empty.
bool GameSceneRefused();
// What a launch hands over to.
struct LaunchChoice {
  std::string splash = "native";  // "native", "interstitial" or "mopub"
  bool adTest = false;            // open the ad test scene instead of the game scene
};
// Builds the launch scene (the persistent root with ads and analytics, and the splashes) and
// wakes the chosen splash, which hands over to the game scene; or, for trying ads out, opens the
// ad test scene at once. False, after one message, when the launch scene cannot be used.
bool StartApp(const LaunchChoice& choice);

// The engine's phases plus the outside clients (ads, analytics) on the platform's clock.
void AddGamePhases(FrameLoop& loop);

}  // namespace hl
