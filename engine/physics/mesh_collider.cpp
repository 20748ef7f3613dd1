#include "engine/physics/mesh_collider.h"

#include <LinearMath/btConvexHullComputer.h>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/shape_limits.h"
#include "engine/scene/mesh_filter.h"

namespace hl {
namespace {

// Bullet rounds a hull by its margin. The hull is built pulled in by this much (or less, for
// a thin one) so that the margin puts its faces back where the mesh has them.
constexpr float kHullMargin = 0.02f;
// A flat mesh has no inside to pull in; it gets this much thickness on each side instead.
constexpr float kFlatHullMargin = 0.005f;

// Hulls already built, by mesh, mesh version and scale: every level's fresh car has the same
// mesh, and a hull costs far more than a lookup. Entries of meshes that are gone are dropped.
struct BuiltHull {
  std::weak_ptr<const Mesh> mesh;
  uint64_t version;
  Vector3 scale;
  std::vector<btVector3> points;
  btScalar margin;
};
constexpr size_t kHullsKept = 16;

std::vector<BuiltHull>& BuiltHulls() {
  static std::vector<BuiltHull> hulls;
  return hulls;
}

}  // namespace

const MeshPtr& MeshCollider::EffectiveMesh() const {
  static const MeshPtr none;
  if (sharedMesh) return sharedMesh;
  if (auto* filter = GetComponent<MeshFilter>()) return filter->sharedMesh;
  return none;
}

Collider::ShapeKey MeshCollider::CurrentShapeKey() const {
  ShapeKey key;
  if (const MeshPtr& mesh = EffectiveMesh()) {
    key.mesh = mesh;
    key.meshVersion = mesh->version;
    key.values[0] = static_cast<float>(mesh->positions.size());
  }
  return key;
}

const std::vector<Vector3>& MeshCollider::HullCorners() const {
  const ShapeKey key = CurrentShapeKey();
  if (key == cornersKey_) return corners_;
  cornersKey_ = key;
  corners_.clear();
  const MeshPtr& mesh = EffectiveMesh();
  if (!mesh || mesh->positions.empty()) return corners_;
  // Only the hull's corners are kept: inner points and points inside its faces go.
  btConvexHullComputer hull;
  hull.compute(&mesh->positions[0].x, sizeof(Vector3), static_cast<int>(mesh->positions.size()), 0, 0);
  for (int i = 0; i < hull.vertices.size(); ++i) corners_.push_back(FromBt(hull.vertices[i]));
  if (corners_.empty()) corners_ = mesh->positions;  // degenerate input: keep it as it is
  return corners_;
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale) const {
  const MeshPtr& mesh = EffectiveMesh();
  std::vector<BuiltHull>& hulls = BuiltHulls();
  std::erase_if(hulls, [](const BuiltHull& h) { return h.mesh.expired(); });
  for (const BuiltHull& h : hulls) {
    if (h.mesh.lock() != mesh || h.version != mesh->version || h.scale != scale) continue;
    auto shape = std::make_unique<btConvexHullShape>();
    for (const btVector3& p : h.points) shape->addPoint(p, false);
    shape->setMargin(h.margin);
    shape->recalcLocalAabb();
    return shape;
  }
  auto shape = BuildHull(scale);
  if (shape && mesh) {
    if (hulls.size() >= kHullsKept) hulls.erase(hulls.begin());
    auto* hull = static_cast<btConvexHullShape*>(shape.get());
    const btVector3* points = hull->getUnscaledPoints();
    hulls.push_back({mesh, mesh->version, scale, std::vector<btVector3>(points, points + hull->getNumPoints()),
                     hull->getMargin()});
  }
  return shape;
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildHull(const Vector3& scale) const {
  const std::vector<Vector3>& corners = HullCorners();
  if (corners.empty()) return nullptr;
  std::vector<Vector3> scaled(corners);
  for (Vector3& p : scaled) p *= scale;

  btConvexHullComputer pulled;
  const float by =
      pulled.compute(&scaled[0].x, sizeof(Vector3), static_cast<int>(scaled.size()), kHullMargin, 0.25f);
  auto shape = std::make_unique<btConvexHullShape>();
  if (by > 0 && pulled.vertices.size() >= 4) {
    for (int i = 0; i < pulled.vertices.size(); ++i) shape->addPoint(pulled.vertices[i], false);
    shape->setMargin(by);
  } else {
    for (const Vector3& p : scaled) shape->addPoint(ToBt(p), false);
    shape->setMargin(kFlatHullMargin);
  }
  shape->recalcLocalAabb();
  return shape;
}

}  // namespace hl
