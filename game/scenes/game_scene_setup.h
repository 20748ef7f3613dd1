#pragma once
// The game's part of a program's set-up, shared by the game and its tests and benchmarks:
// every component type the data files name, and the game scene built from assets/scenes/Game.
namespace hl {

class FrameLoop;

inline constexpr const char* GameSceneName = "Game";
inline constexpr int GameSceneIndex = 1;

// Registers the component types (once per process) and the game scene's builder.
void RegisterGameScenes();
// The last build of the game scene was refused: its file could not be read or names a template
// or object that does not exist. The reason has been logged; the scene was left empty.
bool GameSceneRefused();
// The engine's phases plus the outside clients (ads, analytics) on the platform's clock.
void AddGamePhases(FrameLoop& loop);

}  // namespace hl
