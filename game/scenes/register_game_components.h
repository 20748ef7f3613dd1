#pragma once
// Registers the game's components and their scene-set fields for data files.
namespace hl {
void RegisterGameComponents();
}
