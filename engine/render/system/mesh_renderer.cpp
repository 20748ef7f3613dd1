#include "engine/render/system/mesh_renderer.h"

#include "engine/scene/mesh_filter.h"

namespace hl {

void MeshRenderer::Record(RenderQueue& queue, const RenderView& view) {
  // The filter is looked up once, not every frame (a component search is a cast per component).
  MeshFilter* filter = filter_.get();
  if (!filter || &filter->gameObject() != &gameObject()) {
    filter = GetComponent<MeshFilter>();
    filter_ = filter;
  }
  if (!filter || !filter->sharedMesh) return;
  if (!sharedMaterial) material();
  const Matrix4& model = transform().localToWorldMatrix();
  float depth = view.Depth(Vector3(model[3]));
  queue.AddMesh(filter->sharedMesh, *sharedMaterial, model, depth, sortingOrder);
}

}  // namespace hl
