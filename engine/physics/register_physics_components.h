#pragma once
// Registers this module's components for data files: the colliders.
namespace hl {
void RegisterPhysicsComponents();
}
