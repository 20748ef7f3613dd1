#pragma once
// Registers every engine component type (paths, colliders, renderers, audio) for data files.
namespace hl {
void RegisterEngineComponents();
}
