#pragma once
// MeshRenderer: draws the MeshFilter mesh of its object with its material, placed by the
// object's transform.
#include "engine/render/system/renderer.h"

namespace hl {

class MeshRenderer : public RendererBehaviour<MeshRenderer> {
 protected:
  void Record(RenderQueue& queue, const RenderView& view) override;
};

}  // namespace hl
