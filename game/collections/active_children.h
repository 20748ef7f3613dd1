#pragma once
// Components of a type among the descendants of an object that are switched on in the scene
// data (each object from the root down is active itself), in hierarchy order. Usable while the
// root is still being woken, before its children's active state is settled.
#include <vector>

#include "engine/scene/game_object.h"

namespace hl {

template <class T>
void CollectActiveDescendants(const GameObject& root, std::vector<T*>& out) {
  root.GetComponents(out);
  for (size_t i = 0; i < root.childCount(); ++i)
    if (const GameObject* child = root.child(i); child->activeSelf()) CollectActiveDescendants(*child, out);
}

}  // namespace hl
