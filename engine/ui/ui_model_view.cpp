#include "engine/ui/ui_model_view.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/mesh_filter.h"
#include "engine/render/system/mesh_renderer.h"
#include "engine/render/queue/screen.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_system.h"

namespace hl {

namespace {

// The area both share, into `out`; false where they do not meet.
bool Intersect(const Rect& a, const Rect& b, Rect& out) {
  out = Intersection(a, b);
  return !out.empty();
}

// Whether any part of the widget is visible: on screen and inside every clipping parent.
bool OnScreen(const GameObject& object) {
  Rect rect;
  if (!UiSystem::ScreenRectOf(object, rect)) return false;
  Rect visible;
  if (!Intersect(rect, {0, 0, float(Screen::width()), float(Screen::height())}, visible)) return false;
  for (const GameObject* p = object.parent(); p; p = p->parent()) {
    if (!p->GetComponent<RectMask2D>()) continue;
    Rect clip;
    if (!UiSystem::ScreenRectOf(*p, clip) || !Intersect(visible, clip, visible)) return false;
  }
  return true;
}

}  // namespace

UiModelView::~UiModelView() { RenderSystem::Unregister(*this); }

void UiModelView::OnEnable() {
  Graphic::OnEnable();
  RenderSystem::Register(*this);
}

void UiModelView::OnDisable() { RenderSystem::Unregister(*this); }

void UiModelView::PopulateMesh(UiMesh& mesh, const LocalRect& rect, float pixelsPerUnit) {
  rect_ = rect;
  int w = std::clamp(static_cast<int>(std::lround(rect.width * pixelsPerUnit)), 1, MaxTextureSize);
  int h = std::clamp(static_cast<int>(std::lround(rect.height * pixelsPerUnit)), 1, MaxTextureSize);
  if (!target_ || target_->width() != w || target_->height() != h) {
    target_ = Texture::MakeRenderTarget(w, h);
    target_->name = gameObject().name() + " (model view)";
    target_->mipmaps = false;
    target_->wrapMode = TextureWrapMode::Clamp;
  }
  // The texture's rows are bottom-up: its first row is the quad's lower edge.
  mesh.AddRect(rect.min(), rect.max(), {0, 0}, {1, 1}, color());
}

bool UiModelView::RecordOffscreen(CameraPass& pass, RenderQueue& queue, TexturePtr& target) {
  GameObject* m = model.get();
  if (!target_ || !m || !m->activeInHierarchy() || rect_.width <= 0 || rect_.height <= 0) return false;
  auto* filter = m->GetComponent<MeshFilter>();
  auto* renderer = m->GetComponent<MeshRenderer>();
  if (!filter || !filter->sharedMesh || !renderer || !renderer->sharedMaterial) return false;
  if (!OnScreen(gameObject())) return false;

  // The model in the widget's space; the box in front of the view is deep enough for any model
  // as large as the widget.
  const Transform& t = m->transform();
  const Matrix4 modelMatrix = Math::TRS(t.localPosition(), t.localRotation(), t.localScale());
  const float depth = 4 * std::max({rect_.width, rect_.height, 1.0f}) + 4 * std::max({t.localScale().x, t.localScale().y, t.localScale().z});
  pass.clearFlags = CameraClearFlags::SolidColor;
  pass.clearColor = Color::Clear();
  pass.view.position = {0, 0, -depth};
  // Looking along +z; GL looks along -z.
  pass.view.view = glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * glm::translate(Matrix4(1.0f), Vector3(0, 0, depth));
  pass.view.projection = glm::ortho(rect_.x, rect_.x + rect_.width, rect_.y, rect_.y + rect_.height, 0.0f, 2 * depth);
  pass.view.viewProjection = pass.view.projection * pass.view.view;
  pass.view.width = target_->width();
  pass.view.height = target_->height();
  pass.lighting.toLight = Math::Normalize(Vector3(-0.35f, 0.6f, -0.72f));
  pass.lighting.lightColor = Color(0.85f, 0.85f, 0.85f, 1);
  pass.lighting.ambient = Color(0.5f, 0.5f, 0.5f, 1);
  queue.AddMesh(filter->sharedMesh, *renderer->sharedMaterial, modelMatrix, depth);
  target = target_;
  return true;
}

}  // namespace hl
