#include "engine/render/materials/primitive_meshes.h"

#include <algorithm>

namespace hl::PrimitiveMeshes {
namespace {

// One quad face: centre `c`, half extents `r` (screen right) and `u` (screen up) as seen from
// in front. Corners top-left, top-right, bottom-right, bottom-left make clockwise triangles.
void AddFace(Mesh& m, const Vector3& c, const Vector3& r, const Vector3& u) {
  Vector3 n = Math::Normalize(glm::cross(u, r));
  uint32_t base = static_cast<uint32_t>(m.positions.size());
  const Vector3 corners[4] = {c - r + u, c + r + u, c + r - u, c - r - u};
  const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    m.positions.push_back(corners[i]);
    m.normals.push_back(n);
    m.uvs.push_back(uvs[i]);
  }
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

}  // namespace

MeshPtr Cube(float size) {
  auto m = std::make_shared<Mesh>();
  m->name = "Cube";
  float h = size * 0.5f;
  const Vector3 x(h, 0, 0), y(0, h, 0), z(0, 0, h);
  AddFace(*m, -z, x, y);   // front (-z)
  AddFace(*m, z, -x, y);   // back (+z)
  AddFace(*m, x, z, y);    // right (+x)
  AddFace(*m, -x, -z, y);  // left (-x)
  AddFace(*m, y, x, z);    // top (+y)
  AddFace(*m, -y, x, -z);  // bottom (-y)
  return m;
}

MeshPtr Quad(float width, float height) {
  auto m = std::make_shared<Mesh>();
  m->name = "Quad";
  AddFace(*m, Vector3(0), Vector3(width * 0.5f, 0, 0), Vector3(0, height * 0.5f, 0));
  return m;
}

MeshPtr Plane(float size, int subdivisions) {
  auto m = std::make_shared<Mesh>();
  m->name = "Plane";
  int n = std::max(subdivisions, 1);
  float half = size * 0.5f;
  for (int iz = 0; iz <= n; ++iz)
    for (int ix = 0; ix <= n; ++ix) {
      float fx = static_cast<float>(ix) / n, fz = static_cast<float>(iz) / n;
      m->positions.emplace_back(-half + fx * size, 0, -half + fz * size);
      m->normals.emplace_back(0, 1, 0);
      m->uvs.emplace_back(fx, 1 - fz);
    }
  auto at = [n](int ix, int iz) { return static_cast<uint32_t>(iz * (n + 1) + ix); };
  for (int iz = 0; iz < n; ++iz)
    for (int ix = 0; ix < n; ++ix) {
      // Seen from above with +z up the screen: top-left is (ix, iz + 1).
      uint32_t tl = at(ix, iz + 1), tr = at(ix + 1, iz + 1), br = at(ix + 1, iz), bl = at(ix, iz);
      for (uint32_t i : {tl, tr, br, tl, br, bl}) m->indices.push_back(i);
    }
  return m;
}

}  // namespace hl::PrimitiveMeshes
