#pragma once
// UiModelView: a 3D model shown inside a widget (a skin in its cell, a large preview). The model
// is the mesh and material of `model`, an object below the widget with a MeshFilter and a
// MeshRenderer; leave that renderer disabled so that no world camera draws it. Every frame the
// widget is on screen the model is lit and drawn into a texture of the widget's own pixel size,
// which the UI then draws like an image: in hierarchy order, faded and clipped (RectMask2D) with
// everything else, so a model scrolled out of its page is cut off at the page's edge.
//
// The model's Transform places it in the widget's space: local position in canvas units from the
// widget's pivot, rotation, and scale in canvas units per model unit (a scale tween grows it).
// The view looks along +z, orthographic, lit from the upper left in front.
#include "engine/render/materials/material.h"
#include "engine/render/system/render_system.h"
#include "engine/ui/graphic.h"

namespace hl {

class UiModelView : public GraphicBehaviour<UiModelView>, public OffscreenView {
 public:
  static constexpr int MaxTextureSize = 512;

  Ref<GameObject> model;

  TexturePtr mainTexture() const override { return target_; }
  bool RecordOffscreen(CameraPass& pass, RenderQueue& queue, TexturePtr& target) override;

  UiModelView() { raycastTarget = false; }
  UiModelView(const UiModelView& o) : GraphicBehaviour<UiModelView>(o), OffscreenView(), model(o.model) {}
  ~UiModelView() override;

 protected:
  void PopulateMesh(UiMesh& mesh, const LocalRect& rect, float pixelsPerUnit) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  TexturePtr target_;
  LocalRect rect_{};
};

}  // namespace hl
