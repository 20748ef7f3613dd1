#pragma once
// Graphic: a widget that draws — the base of Image and Text. It builds its quads (UiMesh) in its
// own space when something about it changed and keeps them; colour changes of the whole widget
// (button tints, canvas-group alpha) multiply in when the UI is submitted, without a rebuild.
//
// `raycastTarget`: whether presses hit it. A hit graphic takes the press: it goes to the nearest
// pointer handler at or above it, or nowhere when there is none, so a full-screen image with a
// raycast target blocks everything beneath.
#include "engine/base/color.h"
#include "engine/render/materials/texture.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_mesh.h"

namespace hl {

class Graphic : public Component {
 public:
  bool raycastTarget = true;

  const Color& color() const { return color_; }
  void SetColor(const Color& c);
  // Multiplies the colour when drawn (a button's state tint).
  const Color& tint() const { return tint_; }
  void SetTint(const Color& c) { tint_ = c; }

  // What the quads sample; null draws them in plain colour.
  virtual TexturePtr mainTexture() const { return nullptr; }

  // The widget's quads for `rect` at `pixelsPerUnit` screen pixels per canvas unit (text
  // rasterises its glyphs at that size); rebuilt only when dirty or either changed.
  const UiMesh& Mesh(const LocalRect& rect, float pixelsPerUnit);
  void SetVerticesDirty() { dirty_ = true; }
  // Whether the quads of the last Mesh() use a texture that changed since (glyph atlas reset).
  virtual bool MeshStale() const { return false; }

  // Whether its quads are laid out on whole screen pixels (text), so the UI keeps them there.
  virtual bool SnapsToPixels() const { return false; }

  // Whether a point in the widget's own space hits it.
  virtual bool Raycast(Vector2 localPoint, const LocalRect& rect) const { return rect.Contains(localPoint); }

  RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }

 protected:
  virtual void PopulateMesh(UiMesh& mesh, const LocalRect& rect, float pixelsPerUnit) = 0;
  void OnEnable() override { dirty_ = true; }

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  UiMesh mesh_;
  LocalRect builtRect_{};
  float builtScale_ = 0;
  bool dirty_ = true;
};

// Gives a Graphic type its template copy.
template <class T>
class GraphicBehaviour : public Graphic {
 public:
  std::unique_ptr<Component> Clone() const override { return CloneOf(static_cast<const T&>(*this)); }
};

}  // namespace hl
