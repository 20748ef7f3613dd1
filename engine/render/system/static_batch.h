#pragma once
// StaticBatch: still objects that share a material drawn in one call.
//
// Combine() copies the MeshFilter meshes of the given objects' MeshRenderers, placed as they
// stand now, into one mesh per material (and sorting order) on a new child of `root`, and turns
// the originals' renderers off. The objects themselves stay as they are (their colliders, their
// components, their lifetime: the batch is destroyed with `root`). Only what stays put may be
// combined: a part that moves later is not followed. Left alone: transparent materials (they
// draw back to front one by one), renderers of inactive objects or without a mesh, a material
// only one part uses, and parts that share one mesh (the render queue draws their copies in one
// instanced call from the one mesh). A batch mesh is draw-only: its CPU arrays go once the GPU
// holds it, so it is made for the one window it is drawn in.
#include <string>
#include <vector>

namespace hl {

class GameObject;

namespace StaticBatch {

// Returns how many renderers now draw through a batch.
int Combine(GameObject& root, const std::vector<GameObject*>& parts, const std::string& name = "StaticBatch");

}  // namespace StaticBatch
}  // namespace hl
