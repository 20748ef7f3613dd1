#pragma once
// UiMesh: the quads a widget draws, in its own space (pivot at the origin, y up), with texture
// coordinates in 0..1 of its texture (v = 0 at the top row). A triangle is a quad whose last two
// corners are the same point.
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"

namespace hl {

struct UiVertex {
  Vector2 position;
  Vector2 uv;
  Color color;
};

struct UiMesh {
  std::vector<UiVertex> vertices;  // four per quad: lower-left, upper-left, upper-right, lower-right

  void Clear() { vertices.clear(); }
  size_t quadCount() const { return vertices.size() / 4; }
  // An axis-aligned quad; `uvMin` / `uvMax` are the texture corners at the lower-left and
  // upper-right of the quad.
  void AddRect(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& color);
  void AddQuad(const Vector2 corners[4], const Vector2 uvs[4], const Color& color);
  void AddTriangle(Vector2 a, Vector2 b, Vector2 c, Vector2 uvA, Vector2 uvB, Vector2 uvC, const Color& color);
};

}  // namespace hl
