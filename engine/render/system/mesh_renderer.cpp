#include "engine/render/system/mesh_renderer.h"

#include "engine/scene/mesh_filter.h"

namespace hl {

void MeshRenderer::Record(RenderQueue& queue, const RenderView& view) {
  MeshFilter* filter = GetComponent<MeshFilter>();
  if (!filter || !filter->sharedMesh) return;
  if (!sharedMaterial) material();
  const Matrix4& model = transform().localToWorldMatrix();
  float depth = view.Depth(Vector3(model[3]));
  queue.AddMesh(filter->sharedMesh, *sharedMaterial, model, depth, sortingOrder);
}

}  // namespace hl
