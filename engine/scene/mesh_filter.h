#pragma once
// MeshFilter: which mesh an object shows (drawn by its MeshRenderer) or collides with.
#include "engine/base/mesh.h"
#include "engine/scene/component.h"

namespace hl {

class MeshFilter : public Behaviour<MeshFilter> {
 public:
  MeshPtr sharedMesh;
};

}  // namespace hl
