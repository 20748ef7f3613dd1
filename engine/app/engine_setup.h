#pragma once
// The engine's part of a program's set-up, shared by the game, its tests and its benchmarks so
// none of them copies the phase order or the loaders.
namespace hl {

class FrameLoop;

// Plugs the engine modules into the loop: contacts (physics) and tweens; and, once per process,
// makes the sound pause with the app and gives the Java bridge its Android stand-ins.
void AddEnginePhases(FrameLoop& loop);
// Loaders of textures (.png), sound clips (.wav) and materials (.json) by resource path.
void InstallResourceLoaders();

}  // namespace hl
