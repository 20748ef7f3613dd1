/*
 * Turns random numbers into a start point and a direction for one particle. SampleShape chooses
 * the formula by shape type, passes mesh shapes on to SampleMeshSurface, and last turns the result
 * by the shape's own rotation. Mesh sampling looks triangles up in a small static cache of running
 * area sums, which has no lock, so calls belong on one thread.
 */
#include "engine/render/effects/particle_shape.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace hl {
namespace {

float Unit(std::mt19937& r) { return std::uniform_real_distribution<float>(0.0f, 1.0f)(r); }
float Signed(std::mt19937& r) { return Unit(r) * 2 - 1; }

// Draws points in a cube and keeps those inside the unit ball, since normalising the corners too
// would crowd directions towards them. Very short vectors are refused before the division. About
// half the draws pass, so sixteen misses in a row, which give +z, are rare.
Vector3 RandomDirection(std::mt19937& r) {
  for (int i = 0; i < 16; ++i) {
    Vector3 v(Signed(r), Signed(r), Signed(r));
    float len2 = glm::dot(v, v);
    if (len2 > 1e-4f && len2 <= 1) return v / std::sqrt(len2);
  }
  return {0, 0, 1};
}

// Cumulative triangle areas of a mesh, remembered for the last few meshes (by identity and
// version) so that bursts on the same mesh do not redo the sums.
struct AreaTable {
  const Mesh* mesh = nullptr;
  uint64_t version = 0;
  size_t triangles = 0;
  std::vector<float> cumulative;
};

const AreaTable& Areas(const Mesh& mesh) {
  static AreaTable tables[4];
  static int next = 0;
  size_t tris = mesh.indices.size() / 3;
  // Code that edits a mesh's positions in place must change its version, or the old sums are used
  // again.
  for (auto& t : tables)
    if (t.mesh == &mesh && t.version == mesh.version && t.triangles == tris) return t;
  AreaTable& t = tables[next];
  // Slots are reused in turn, so a returned reference holds its mesh's sums only until the fourth
  // later miss.
  next = (next + 1) % 4;
  t.mesh = &mesh;
  t.version = mesh.version;
  t.triangles = tris;
  t.cumulative.resize(tris);
  float sum = 0;
  for (size_t i = 0; i < tris; ++i) {
    uint32_t a = mesh.indices[3 * i], b = mesh.indices[3 * i + 1], c = mesh.indices[3 * i + 2];
    size_t n = mesh.positions.size();
    // A triangle with a bad index adds no area but still gets an entry, so that entry numbers stay
    // equal to triangle numbers.
    if (a < n && b < n && c < n)
      sum += glm::length(glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a])) * 0.5f;
    t.cumulative[i] = sum;
  }
  return t;
}

}  // namespace

ShapeSample SampleMeshSurface(const Mesh& mesh, std::mt19937& random) {
  const AreaTable& table = Areas(mesh);
  // Index bounds are checked below: a mesh is data from a file and may be malformed.
  if (table.cumulative.empty() || table.cumulative.back() <= 0) return {};
  // Areas of 1 and 3 give sums 1 and 4: a pick of 2.5 finds triangle 1, which is thus chosen three
  // times in four.
  float pick = Unit(random) * table.cumulative.back();
  size_t tri = static_cast<size_t>(std::lower_bound(table.cumulative.begin(), table.cumulative.end(), pick) -
                                   table.cumulative.begin());
  tri = std::min(tri, table.cumulative.size() - 1);
  size_t n = mesh.positions.size();
  // A pick of exactly 0 lands on the first triangle even when that one was left out of the sums
  // for its bad indices.
  if (mesh.indices[3 * tri] >= n || mesh.indices[3 * tri + 1] >= n || mesh.indices[3 * tri + 2] >= n) return {};
  const Vector3& a = mesh.positions[mesh.indices[3 * tri]];
  const Vector3& b = mesh.positions[mesh.indices[3 * tri + 1]];
  const Vector3& c = mesh.positions[mesh.indices[3 * tri + 2]];
  float u = Unit(random), v = Unit(random);
  // Folds the far half of the parallelogram back onto the triangle, which keeps the spread even:
  // (0.9, 0.4) becomes (0.1, 0.6).
  if (u + v > 1) {
    u = 1 - u;
    v = 1 - v;
  }
  ShapeSample s;
  s.position = a + (b - a) * u + (c - a) * v;
  Vector3 normal = Math::Normalize(glm::cross(b - a, c - a));
  s.direction = normal == Vec3::zero ? RandomDirection(random) : normal;
  return s;
}

ShapeSample SampleShape(const ParticleSystem::ShapeModule& shape, std::mt19937& random) {
  ShapeSample s;
  if (!shape.enabled) {
    s.direction = {0, 0, 1};
    return s;
  }
  switch (shape.shapeType) {
    case ParticleSystemShapeType::Sphere:
    case ParticleSystemShapeType::Hemisphere: {
      Vector3 d = RandomDirection(random);
      if (shape.shapeType == ParticleSystemShapeType::Hemisphere) d.z = std::abs(d.z);
      s.direction = d;
      // The cube root spreads points evenly by volume: a draw of 0.125 gives half the radius,
      // which encloses an eighth of the ball.
      s.position = d * (shape.radius * std::cbrt(Unit(random)));
      break;
    }
    case ParticleSystemShapeType::Cone: {
      // The square root does the same for a disc's area: a draw of 0.25 gives half the radius.
      float r = std::sqrt(Unit(random));
      float phi = Unit(random) * 6.2831853f;
      Vector2 disc(std::cos(phi) * r, std::sin(phi) * r);
      // The tangent grows without bound near 90 degrees, hence the clamp. The same disc point sets
      // the tilt, so particles at the rim lean by the full angle and those at the centre go
      // straight.
      float spread = std::tan(std::clamp(shape.angle, 0.0f, 89.0f) * Math::Deg2Rad);
      s.position = Vector3(disc * shape.radius, 0);
      s.direction = Math::Normalize(Vector3(disc * spread, 1));
      break;
    }
    case ParticleSystemShapeType::Box:
      // `scale` is the full edge length: 4 spans -2 to 2.
      s.position = Vector3(Signed(random), Signed(random), Signed(random)) * shape.scale * 0.5f;
      s.direction = {0, 0, 1};
      break;
    case ParticleSystemShapeType::Mesh:
      if (shape.mesh) s = SampleMeshSurface(*shape.mesh, random);
      else s.direction = RandomDirection(random);
      break;
  }
  if (shape.rotation != Vec3::zero) {
    Quaternion q = Math::Euler(shape.rotation);
    s.position = q * s.position;
    s.direction = q * s.direction;
  }
  return s;
}

}  // namespace hl
