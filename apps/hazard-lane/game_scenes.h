#pragma once
// The app's scenes and start-up: component registration, the persistent root, the game scene.
namespace hl {

void RegisterGameScenes();
// Creates the persistent root (ads, analytics) and loads the game scene. False if the game
// scene cannot be built.
bool StartApp();
// Loaders of textures, sound clips and materials by resource path.
void InstallResourceLoaders();

}  // namespace hl
