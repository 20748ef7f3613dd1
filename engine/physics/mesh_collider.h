#pragma once
// MeshCollider: the convex hull of a mesh's vertices (concave meshes collide as their hull).
// Without a `sharedMesh` it uses the mesh of the object's MeshFilter. Editing the mesh takes
// effect once the mesh is marked changed (Mesh::MarkChanged).
#include <vector>

#include "engine/base/mesh.h"
#include "engine/physics/collider.h"

namespace hl {

class MeshCollider : public ColliderOf<MeshCollider> {
 public:
  MeshPtr sharedMesh;
  // Kept for data files; the shape is always the convex hull.
  bool convex = true;

  // Swaps the mesh; the hull is rebuilt before the next contact test or query.
  void SetSharedMesh(MeshPtr mesh) { sharedMesh = std::move(mesh); }
  // The mesh the hull is built from: sharedMesh, or the MeshFilter's.
  const MeshPtr& EffectiveMesh() const;

 protected:
  // The mesh can be edited in place or the MeshFilter's swapped.
  bool ChecksEverySync() const override { return true; }
  ShapeKey CurrentShapeKey() const override;
  // A new scale rebuilds the hull from its cached corners, so that its faces stay where the
  // scaled mesh has them.
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;

 private:
  // The corners of the mesh's hull, unscaled, for the mesh it was made from.
  const std::vector<Vector3>& HullCorners() const;
  std::unique_ptr<btCollisionShape> BuildHull(const Vector3& scale) const;
  mutable std::vector<Vector3> corners_;
  mutable ShapeKey cornersKey_;
};

}  // namespace hl
