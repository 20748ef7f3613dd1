#pragma once
// The app's start-up: the persistent root (ads, analytics) and the game scene.
namespace hl {

// Creates the persistent root and loads the game scene (registered by RegisterGameScenes).
// False if the game scene cannot be built.
bool StartApp();

}  // namespace hl
