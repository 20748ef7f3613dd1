/*
 * Gathers the colliders of an object tree and gives each the same layer and touch mask.
 */
#include "game/core/level/collision_layers.h"

#include <vector>

#include "engine/scene/game_object.h"

namespace hl::CollisionLayers {

void Assign(GameObject& root, uint32_t layer, uint32_t touchMask) {
  std::vector<Collider*> colliders;
  root.GetComponentsInChildren(colliders, true);
  for (Collider* c : colliders) c->SetLayer(layer, touchMask);
}

}  // namespace hl::CollisionLayers
