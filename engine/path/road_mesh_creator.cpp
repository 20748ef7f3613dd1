#include "engine/path/road_mesh_creator.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/path/road_path.h"
#include "engine/scene/mesh_filter.h"

namespace hl {

namespace {

// Vertices of one cross section, in order: the top surface's two edges, the bottom's, then
// each side's top and bottom (sides and faces get their own vertices for sharp normals).
enum Corner : uint32_t { TopL, TopR, BottomL, BottomR, SideLTop, SideLBottom, SideRTop, SideRBottom, kCorners };

}  // namespace

MeshPtr RoadMeshCreator::BuildMesh(const BezierPath& path) const {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "RoadMesh";
  const float length = path.length();
  if (!(length > 0)) return mesh;

  const float half = std::abs(roadWidth) * 0.5f;
  const float depth = std::abs(thickness);
  float tiling = textureTiling;
  if (!(tiling > 0)) {
    Log::Warning("RoadMeshCreator on \"" + gameObject().name() + "\": textureTiling must be above 0, using 2");
    tiling = 2.0f;
  }

  const int sections = std::max(1, static_cast<int>(std::ceil(length / kSectionSpacing)));
  mesh->positions.reserve((sections + 1) * kCorners);
  mesh->normals.reserve((sections + 1) * kCorners);
  mesh->uvs.reserve((sections + 1) * kCorners);
  for (int i = 0; i <= sections; ++i) {
    const float d = length * static_cast<float>(i) / static_cast<float>(sections);
    const Vector3 p = path.GetPointAtDistance(d, EndOfPathInstruction::Stop);
    const Quaternion q = path.GetRotationAtDistance(d, EndOfPathInstruction::Stop);
    const Vector3 right = q * Vec3::right;  // horizontal: the rotation never banks
    const Vector3 up = flattenSurface ? Vec3::up : q * Vec3::up;
    const Vector3 topL = p - right * half, topR = p + right * half;
    const Vector3 bottomL = topL - up * depth, bottomR = topR - up * depth;
    const float v = d / tiling;

    const Vector3 positions[kCorners] = {topL, topR, bottomL, bottomR, topL, bottomL, topR, bottomR};
    const Vector3 normals[kCorners] = {up, up, -up, -up, -right, -right, right, right};
    const float us[kCorners] = {0, 1, 0, 1, 1, 0, 0, 1};
    for (uint32_t c = 0; c < kCorners; ++c) {
      mesh->positions.push_back(positions[c]);
      mesh->normals.push_back(normals[c]);
      mesh->uvs.push_back({us[c], v});
    }
  }

  // Quads between consecutive sections, clockwise seen from outside (face normal =
  // cross(b - a, c - a) points away from the slab).
  mesh->indices.reserve(sections * 24);
  for (int i = 0; i < sections; ++i) {
    const uint32_t a = static_cast<uint32_t>(i) * kCorners, b = a + kCorners;
    const uint32_t quads[] = {
        a + TopL,        b + TopL,        a + TopR,        a + TopR,        b + TopL,        b + TopR,
        a + BottomL,     a + BottomR,     b + BottomL,     a + BottomR,     b + BottomR,     b + BottomL,
        a + SideLTop,    a + SideLBottom, b + SideLTop,    a + SideLBottom, b + SideLBottom, b + SideLTop,
        a + SideRTop,    b + SideRTop,    a + SideRBottom, a + SideRBottom, b + SideRTop,    b + SideRBottom,
    };
    mesh->indices.insert(mesh->indices.end(), std::begin(quads), std::end(quads));
  }
  mesh->MarkChanged();
  return mesh;
}

MeshFilter* RoadMeshCreator::TargetFilter() {
  if (GameObject* child = gameObject().FindChild("RoadMesh")) {
    if (auto* filter = child->GetComponent<MeshFilter>()) return filter;
    return child->AddComponent<MeshFilter>();
  }
  if (auto* own = GetComponent<MeshFilter>()) return own;
  GameObject* child = GameObject::Create("RoadMesh", &transform());
  return child->AddComponent<MeshFilter>();
}

void RoadMeshCreator::TriggerUpdate() {
  const RoadPath* creator = GetComponentInParent<RoadPath>();
  if (!creator) {
    Log::Warning("RoadMeshCreator on \"" + gameObject().name() +
                 "\": no RoadPath on the object or its parents; the road mesh is not built");
    return;
  }
  // A fresh mesh every time: the old one may be shared with the template this road came from.
  TargetFilter()->sharedMesh = BuildMesh(creator->path());
}

}  // namespace hl
