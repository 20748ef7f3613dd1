#pragma once
// MeshRenderer: draws the MeshFilter mesh of its object with its material, placed by the
// object's transform.
#include "engine/render/system/renderer.h"
#include "engine/scene/mesh_filter.h"

namespace hl {

class MeshRenderer : public RendererBehaviour<MeshRenderer> {
 protected:
  void Record(RenderQueue& queue, const RenderView& view) override;

 private:
  Ref<MeshFilter> filter_;  // this object's, found at the first draw
};

}  // namespace hl
