/*
 * Draws a flat grid and keeps its mesh between frames. Record rebuilds the mesh only when `size`
 * or `subdivisions` differs from the values it was last built with, so a change to either shows at
 * the next draw.
 */
#include "engine/render/effects/water_surface.h"

#include "engine/render/materials/primitive_meshes.h"
#include "engine/scene/game_object.h"

namespace hl {

MaterialPtr WaterSurface::DefaultMaterial() const {
  auto m = Material::Create("Custom/Water");
  m->SetColor(Color(0.16f, 0.55f, 0.85f, 1));
  return m;
}

void WaterSurface::Record(RenderQueue& queue, const RenderView& view) {
  if (!mesh_ || meshSize_ != size || meshSubdivisions_ != subdivisions) {
    mesh_ = PrimitiveMeshes::Plane(size, subdivisions);
    meshSize_ = size;
    meshSubdivisions_ = subdivisions;
  }
  if (!sharedMaterial) material();
  const Matrix4& model = transform().localToWorldMatrix();
  queue.AddMesh(mesh_, *sharedMaterial, model, view.Depth(Vector3(model[3])), sortingOrder);
}

}  // namespace hl
