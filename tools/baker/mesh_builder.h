#pragma once
// Low-poly mesh building: primitives placed through a transform stack, each face mapped onto a
// rectangle of a texture atlas. Every primitive is closed and wound clockwise seen from outside
// (our convention), so its face normal cross(b - a, c - a) points out.
#include <vector>

#include "engine/base/mesh.h"

namespace hl::baker {

// A rectangle of a texture in UV space, (0, 0) the top-left of the image. A face's s runs left
// to right and t top to bottom as the face is seen from outside, upright.
struct UvRect {
  Vector2 min{0}, max{0};
  Vector2 At(float s, float t) const { return {Math::Lerp(min.x, max.x, s), Math::Lerp(min.y, max.y, t)}; }
  static UvRect Point(Vector2 p) { return {p, p}; }
};

// One rectangle per box face.
struct BoxUv {
  UvRect right, left, top, bottom, front, back;  // +x, -x, +y, -y, +z, -z
  static BoxUv All(const UvRect& r) { return {r, r, r, r, r, r}; }
  // Sides share one rectangle; top and bottom another.
  static BoxUv SidesCaps(const UvRect& sides, const UvRect& caps) {
    return {sides, sides, caps, caps, sides, sides};
  }
};

enum class Shading { Flat, Smooth };

class MeshBuilder {
 public:
  MeshBuilder();

  // The transform applied to everything added until the matching Pop. Push multiplies onto the
  // current transform (so nested parts are placed in their parent's frame).
  void Push(const Matrix4& local);
  void Pop();
  // Shorthand for Push(Math::TRS(position, Math::Euler(eulerDegrees), scale)).
  void Push(const Vector3& position, const Vector3& eulerDegrees = Vector3(0),
            const Vector3& scale = Vector3(1));

  // One triangle, clockwise seen from the front, with its face normal.
  void Triangle(const Vector3& a, const Vector3& b, const Vector3& c, Vector2 ua, Vector2 ub,
                Vector2 uc);
  // One triangle with given vertex normals.
  void Triangle(const Vector3 p[3], const Vector3 n[3], const Vector2 uv[3]);
  // Quad a b c d clockwise seen from the front (a top-left, b top-right, c bottom-right,
  // d bottom-left), mapped onto `uv` upright.
  void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
            const UvRect& uv);

  // Axis-aligned box around `center`.
  void Box(const Vector3& center, const Vector3& size, const BoxUv& uv);
  // A box whose top face is `topScale` times the bottom in x and z and shifted by `topShift`
  // (in x, z): cabins, roofs, tapered limbs. Bottom centre at `base`.
  void TaperedBox(const Vector3& base, const Vector3& size, Vector2 topScale, Vector2 topShift,
                  const BoxUv& uv);
  // A box from eight corners; corner i has x from bit 0, y from bit 1, z from bit 2 (1 = plus).
  void Hexahedron(const Vector3 corners[8], const BoxUv& uv);

  // A frustum along +y from y = 0 (radius `bottom`) to y = `height` (radius `top`), centred on
  // the y axis; a zero radius closes it into a cone. `side` wraps around, `cap` is projected
  // from above (+z at the image top).
  void Cylinder(float bottom, float top, float height, int segments, const UvRect& side,
                const UvRect& cap, Shading shading = Shading::Flat);
  // A sphere centred on the origin of the current transform.
  void Sphere(float radius, int segments, int rings, const UvRect& uv,
              Shading shading = Shading::Flat);
  // A capsule from `a` to `b` (the centres of its end spheres).
  void Capsule(const Vector3& a, const Vector3& b, float radius, int segments,
               const UvRect& uv, Shading shading = Shading::Smooth);
  // Revolves a profile of (radius, y) points about the y axis. List the points from the top
  // down along the outer silhouette; start and end on the axis for a closed solid.
  void Lathe(const std::vector<Vector2>& profile, int segments, const UvRect& uv,
             Shading shading = Shading::Flat);
  // Extrudes a simple polygon of (z, y) points (a side profile, either orientation, concave
  // allowed) from x = x0 to x = x1. Both caps are projected onto `capUv` as seen from their
  // side; edge i (from point i to point i + 1) is wrapped with edgeUv[i], or edgeUv.back().
  void Extrude(const std::vector<Vector2>& profile, float x0, float x1, const UvRect& capUv,
               const std::vector<UvRect>& edgeUv);
  // A rough rock: a sphere with each vertex pushed in or out by up to `jitter` (fraction of
  // the radius), deterministic for `seed`, flat shaded.
  void Rock(float radius, int segments, int rings, float jitter, unsigned seed,
            const UvRect& uv);

  // Appends another mesh (already in this mesh's space) under the current transform.
  void Append(const Mesh& mesh);

  const Mesh& Result() const { return mesh_; }
  Mesh Take(const std::string& name);

 private:
  void Emit(const Vector3& p, const Vector3& n, Vector2 uv);
  void LatheImpl(const std::vector<Vector2>& profile, int segments, const UvRect& uv,
                 Shading shading, const std::vector<float>* radialJitter);

  Mesh mesh_;
  std::vector<Matrix4> stack_;
};

// Area-weighted signed volume of a closed mesh: positive when its faces point outwards.
float SignedVolume(const Mesh& mesh);

}  // namespace hl::baker
