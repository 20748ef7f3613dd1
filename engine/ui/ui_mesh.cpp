/*
 * Appends rectangles, free-form quads and triangles to one vertex list, with each call adding
 * exactly four vertices so that quadCount can divide by four.
 */
#include "engine/ui/ui_mesh.h"

namespace hl {

void UiMesh::AddRect(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& color) {
  vertices.push_back({{min.x, min.y}, {uvMin.x, uvMin.y}, color});
  vertices.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, color});
  vertices.push_back({{max.x, max.y}, {uvMax.x, uvMax.y}, color});
  vertices.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, color});
}

void UiMesh::AddQuad(const Vector2 corners[4], const Vector2 uvs[4], const Color& color) {
  for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], color});
}

void UiMesh::AddTriangle(Vector2 a, Vector2 b, Vector2 c, Vector2 uvA, Vector2 uvB, Vector2 uvC, const Color& color) {
  vertices.push_back({a, uvA, color});
  vertices.push_back({b, uvB, color});
  vertices.push_back({c, uvC, color});
  // Repeating the corner fills the fourth slot and leaves the quad's other half without area.
  vertices.push_back({c, uvC, color});
}

}  // namespace hl
