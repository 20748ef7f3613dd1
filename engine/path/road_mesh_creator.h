#pragma once
// RoadMeshCreator: builds a road's visible mesh from the RoadPath on its object (or the
// nearest parent with one): a slab `roadWidth` wide and `thickness` deep along the path, with
// top surface, both sides and bottom, normals, and uvs that tile along the road by distance.
// The mesh is in the path object's local space and goes into the MeshFilter of the child
// "RoadMesh" (made with a MeshFilter when missing), or of this object when it has one and there
// is no such child. Regenerated only when asked (TriggerUpdate).
#include "engine/base/mesh.h"
#include "engine/path/bezier_path.h"
#include "engine/scene/component.h"

namespace hl {

class MeshFilter;

class RoadMeshCreator : public Behaviour<RoadMeshCreator> {
 public:
  float roadWidth = 1.6f;       // edge to edge
  float thickness = 0.15f;      // depth of the slab below the surface
  float textureTiling = 2.0f;   // one texture repeat every this many units along the road
  bool flattenSurface = false;  // the top faces straight up even on slopes (else it tilts with them)

  // Spacing of the cross sections along the road.
  static constexpr float kSectionSpacing = 0.5f;

  void TriggerUpdate();
  // The mesh for `path`, in the path's own space. An empty mesh for a path of no length.
  MeshPtr BuildMesh(const BezierPath& path) const;

 private:
  MeshFilter* TargetFilter();
};

}  // namespace hl
