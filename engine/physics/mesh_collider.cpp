#include "engine/physics/mesh_collider.h"

#include <LinearMath/btConvexHullComputer.h>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/shape_limits.h"
#include "engine/render/mesh_filter.h"

namespace hl {
namespace {

// Bullet rounds a hull by its margin. The hull is built pulled in by this much so that the
// margin puts its faces back where the mesh has them.
constexpr float kHullMargin = 0.02f;
// A flat mesh has no inside to pull in; it gets this much thickness on each side instead.
constexpr float kFlatHullMargin = 0.005f;

class HullShape : public btConvexHullShape {
 public:
  float pulledIn = 0;  // how far the faces were moved in, in mesh units
};

}  // namespace

const Mesh* MeshCollider::EffectiveMesh() const {
  if (sharedMesh) return sharedMesh.get();
  if (auto* filter = GetComponent<MeshFilter>()) return filter->sharedMesh.get();
  return nullptr;
}

Collider::ShapeKey MeshCollider::CurrentShapeKey() const {
  ShapeKey key;
  if (const Mesh* mesh = EffectiveMesh()) {
    key.mesh = mesh;
    key.meshVersion = mesh->version;
    key.values[0] = static_cast<float>(mesh->positions.size());
  }
  return key;
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale) const {
  const Mesh* mesh = EffectiveMesh();
  if (!mesh || mesh->positions.empty()) return nullptr;
  const auto& points = mesh->positions;
  const int count = static_cast<int>(points.size());

  // The hull computer keeps only the hull's corners, dropping inner and in-face points.
  btConvexHullComputer hull;
  float pulledIn = hull.compute(&points[0].x, sizeof(Vector3), count, kHullMargin, 0.25f);
  if (pulledIn < 0 || hull.vertices.size() == 0) {
    pulledIn = 0;
    hull.compute(&points[0].x, sizeof(Vector3), count, 0, 0);
  }

  auto shape = std::make_unique<HullShape>();
  shape->pulledIn = std::max(pulledIn, 0.0f);
  if (hull.vertices.size() > 0) {
    for (int i = 0; i < hull.vertices.size(); ++i) shape->addPoint(hull.vertices[i], false);
  } else {
    for (const Vector3& p : points) shape->addPoint(ToBt(p), false);
  }
  Rescale(*shape, scale);
  return shape;
}

bool MeshCollider::Rescale(btCollisionShape& shape, const Vector3& scale) const {
  auto& hull = static_cast<HullShape&>(shape);
  const float least = std::min({scale.x, scale.y, scale.z});
  // The margin is in world units, the pull-in in mesh units.
  hull.setMargin(hull.pulledIn > 0 ? hull.pulledIn * least : kFlatHullMargin);
  hull.setLocalScaling(ToBt(scale));  // also recomputes the cached bounds
  return true;
}

}  // namespace hl
