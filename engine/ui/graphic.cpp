/*
 * Rebuilds a widget's quads only when it is marked dirty, reports stale, or gets a new rectangle
 * or scale. The returned reference is to one mesh, refilled in place.
 */
#include "engine/ui/graphic.h"

namespace hl {

void Graphic::SetColor(const Color& c) {
  if (c == color_) return;
  color_ = c;
  dirty_ = true;
}

const UiMesh& Graphic::Mesh(const LocalRect& rect, float pixelsPerUnit) {
  if (dirty_ || MeshStale() || rect.x != builtRect_.x || rect.y != builtRect_.y || rect.width != builtRect_.width ||
      rect.height != builtRect_.height || pixelsPerUnit != builtScale_) {
    mesh_.Clear();
    PopulateMesh(mesh_, rect, pixelsPerUnit);
    builtRect_ = rect;
    builtScale_ = pixelsPerUnit;
    dirty_ = false;
  }
  return mesh_;
}

}  // namespace hl
