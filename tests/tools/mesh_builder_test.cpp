// Mesh builder primitives: each is closed and faces outward (its signed volume matches the
// shape's volume), its normals agree with its winding, and its UVs stay in their rectangles.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tools/baker/mesh_builder.h"

namespace hl::baker {
namespace {

constexpr float kPi = 3.14159265f;

float PolygonArea(int n, float r) { return 0.5f * n * r * r * std::sin(2 * kPi / n); }

void ExpectWindingMatchesNormals(const Mesh& m) {
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    const Vector3 &a = m.positions[m.indices[t]], &b = m.positions[m.indices[t + 1]],
                  &c = m.positions[m.indices[t + 2]];
    Vector3 face = glm::cross(b - a, c - a);
    Vector3 n = m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
    ASSERT_GT(glm::dot(face, n), 0.0f) << "triangle " << t / 3;
  }
}

struct Case {
  const char* name;
  std::function<void(MeshBuilder&)> build;
  float volume;     // of the ideal shape the primitive approximates
  float tolerance;  // relative
};

TEST(MeshBuilder, PrimitivesAreClosedOutwardAndTrueToSize) {
  const UvRect r{{0.25f, 0.5f}, {0.5f, 0.75f}};
  // An L-shaped (concave) side profile, area 3, listed clockwise and counter-clockwise.
  const std::vector<Vector2> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  const std::vector<Vector2> ellReversed(ell.rbegin(), ell.rend());
  const Case cases[] = {
      {"box", [&](MeshBuilder& b) { b.Box({1, 2, 3}, {2, 3, 4}, BoxUv::All(r)); }, 24, 1e-5f},
      {"tapered box",
       [&](MeshBuilder& b) { b.TaperedBox({0, 0, 0}, {2, 1, 2}, {0.5f, 0.5f}, {0, 0}, BoxUv::All(r)); },
       (4 + 1 + 2) / 3.0f, 1e-4f},
      {"cylinder", [&](MeshBuilder& b) { b.Cylinder(1, 1, 2, 12, r, r); }, PolygonArea(12, 1) * 2, 1e-4f},
      {"smooth cylinder", [&](MeshBuilder& b) { b.Cylinder(1, 1, 2, 12, r, r, Shading::Smooth); },
       PolygonArea(12, 1) * 2, 1e-4f},
      {"cone", [&](MeshBuilder& b) { b.Cylinder(1, 0, 3, 10, r, r); }, PolygonArea(10, 1), 1e-4f},
      {"sphere", [&](MeshBuilder& b) { b.Sphere(1, 24, 16, r, Shading::Smooth); }, 4 * kPi / 3, 0.04f},
      {"capsule", [&](MeshBuilder& b) { b.Capsule({0, 0, 0}, {1, 1, 0}, 0.5f, 16, r); },
       kPi * 0.25f * std::sqrt(2.0f) + 4 * kPi / 3 * 0.125f, 0.08f},
      {"rock", [&](MeshBuilder& b) { b.Rock(1, 10, 7, 0.2f, 4, r); }, 4 * kPi / 3, 0.35f},
      {"lathe cup",
       [&](MeshBuilder& b) { b.Lathe({{0, 1}, {1, 1}, {1, 0}, {0, 0}}, 16, r); }, PolygonArea(16, 1), 1e-4f},
      {"extrusion", [&](MeshBuilder& b) { b.Extrude(ell, -0.5f, 0.5f, r, {r}); }, 3, 1e-5f},
      {"reversed extrusion", [&](MeshBuilder& b) { b.Extrude(ellReversed, 0.5f, -0.5f, r, {r}); }, 3, 1e-5f},
      {"mirrored box",
       [&](MeshBuilder& b) {
         b.Push({0, 0, 0}, {0, 30, 0}, {-1, 1, 1});
         b.Box({0, 0, 0}, {1, 2, 3}, BoxUv::All(r));
         b.Pop();
       },
       6, 1e-4f},
      {"scaled sphere",
       [&](MeshBuilder& b) {
         b.Push({5, 0, 0}, {20, 0, 10}, {2, 1, 1});
         b.Sphere(1, 24, 16, r);
         b.Pop();
       },
       8 * kPi / 3, 0.04f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeshBuilder b;
    c.build(b);
    Mesh m = b.Take(c.name);
    ASSERT_FALSE(m.indices.empty());
    EXPECT_NEAR(SignedVolume(m), c.volume, c.volume * c.tolerance);
    ExpectWindingMatchesNormals(m);
    for (const Vector2& uv : m.uvs) {
      EXPECT_GE(uv.x, r.min.x - 1e-6f);
      EXPECT_LE(uv.x, r.max.x + 1e-6f);
      EXPECT_GE(uv.y, r.min.y - 1e-6f);
      EXPECT_LE(uv.y, r.max.y + 1e-6f);
    }
  }
}

// Each edge of an extruded profile keeps the rectangle given for it, whichever way the profile
// was listed.
TEST(MeshBuilder, ExtrusionEdgesKeepTheirOwnUvs) {
  const std::vector<Vector2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};  // (z, y)
  // Edge 0 runs along the bottom, 1 up the front (+z), 2 along the top, 3 down the back.
  const std::vector<UvRect> edges{UvRect::Point({0.1f, 0.1f}), UvRect::Point({0.2f, 0.2f}),
                                  UvRect::Point({0.3f, 0.3f}), UvRect::Point({0.4f, 0.4f})};
  const Vector3 outward[] = {{0, -1, 0}, {0, 0, 1}, {0, 1, 0}, {0, 0, -1}};
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "reversed" : "as given");
    std::vector<Vector2> profile = square;
    std::vector<UvRect> rects = edges;
    if (reversed) {
      // The same square listed backwards: edge i now runs from point i to i + 1 of the new list.
      profile = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
      rects = {edges[2], edges[1], edges[0], edges[3]};
    }
    MeshBuilder b;
    b.Extrude(profile, 0, 1, UvRect::Point({0.9f, 0.9f}), rects);
    Mesh m = b.Take("square");
    for (int e = 0; e < 4; ++e) {
      int found = 0;
      for (size_t i = 0; i < m.positions.size(); ++i)
        if (glm::dot(m.normals[i], outward[e]) > 0.99f) {
          EXPECT_EQ(m.uvs[i], edges[e].min) << "edge " << e;
          ++found;
        }
      EXPECT_GT(found, 0) << "edge " << e;
    }
  }
}

TEST(MeshBuilder, SharesIdenticalVerticesAndResetsAfterTake) {
  MeshBuilder b;
  b.Box({0, 0, 0}, {1, 1, 1}, BoxUv::All(UvRect::Point({0.5f, 0.5f})));
  Mesh m = b.Take("box");
  EXPECT_EQ(m.indices.size(), 36u);
  EXPECT_EQ(m.positions.size(), 24u) << "four corners per flat face";
  EXPECT_TRUE(b.Take("empty").indices.empty());
}

}  // namespace
}  // namespace hl::baker
