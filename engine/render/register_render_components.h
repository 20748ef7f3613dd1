#pragma once
// Registers this module's components for data files: meshes, renderers, camera, light, trails, particles and water.
namespace hl {
void RegisterRenderComponents();
}
