#pragma once
// A triangle mesh on the CPU: the one mesh type shared by rendering, physics, the road builder
// and model loading. Renderers upload it lazily and re-upload when `version` changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/math.h"

namespace hl {

struct Mesh {
  std::string name;
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;  // empty or one per position
  std::vector<Vector2> uvs;      // empty or one per position
  // Triangles, clockwise seen from the front (x right, y up, z forward), so the face normal
  // is cross(b - a, c - a).
  std::vector<uint32_t> indices;
  uint64_t version = 0;          // bump after editing so GPU copies refresh
  // Only ever drawn (a static batch): the renderer lets the arrays above go once the GPU holds
  // them, keeping `drawnIndexCount`. Nothing on the CPU may read such a mesh after its first draw.
  bool drawOnly = false;
  size_t drawnIndexCount = 0;

  void MarkChanged() { ++version; }
  // Whether there is anything to draw (also once a draw-only mesh's arrays went to the GPU).
  bool HasTriangles() const { return !indices.empty() || drawnIndexCount > 0; }
  void RecalculateNormals();
  // Axis-aligned bounds in the mesh's own space.
  Vector3 BoundsMin() const;
  Vector3 BoundsMax() const;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace hl
