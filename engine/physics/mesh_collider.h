#pragma once
// MeshCollider: the convex hull of a mesh's vertices (concave meshes collide as their hull).
// Without a `sharedMesh` it uses the mesh of the object's MeshFilter. Editing the mesh takes
// effect once the mesh is marked changed (Mesh::MarkChanged).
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
  const Mesh* EffectiveMesh() const;

 protected:
  ShapeKey CurrentShapeKey() const override;
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
  bool Rescale(btCollisionShape& shape, const Vector3& scale) const override;
};

}  // namespace hl
