/*
 * Derives vertex normals and bounds from a mesh's arrays.
 */
#include "engine/base/mesh.h"

#include <limits>

namespace hl {

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vector3{0, 0, 0});
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // Left unnormalised: its length is twice the triangle's area, so larger faces weigh more in a
    // shared vertex's normal.
    Vector3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (auto& n : normals) n = Math::Normalize(n);
  MarkChanged();
}

Vector3 Mesh::BoundsMin() const {
  if (positions.empty()) return {0, 0, 0};
  Vector3 m{std::numeric_limits<float>::max()};
  for (auto& p : positions) m = glm::min(m, p);
  return m;
}

Vector3 Mesh::BoundsMax() const {
  if (positions.empty()) return {0, 0, 0};
  // lowest() is the most negative float; min() would be a small positive one and beat negative
  // positions.
  Vector3 m{std::numeric_limits<float>::lowest()};
  for (auto& p : positions) m = glm::max(m, p);
  return m;
}

}  // namespace hl
