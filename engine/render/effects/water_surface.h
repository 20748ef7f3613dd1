#pragma once
// WaterSurface: the background water — a large flat grid through its object's position, drawn
// with a "Custom/Water" material whose "_Color" the game sets (material() gives this surface's
// own instance). The waves move in the shader; nothing moves on the CPU.
#include "engine/render/system/renderer.h"

namespace hl {

class WaterSurface : public RendererBehaviour<WaterSurface> {
 public:
  float size = 400.0f;     // edge length in world units
  int subdivisions = 80;   // grid cells per edge (the waves need vertices to move)

 protected:
  void Record(RenderQueue& queue, const RenderView& view) override;
  MaterialPtr DefaultMaterial() const override;

 private:
  MeshPtr mesh_;
  float meshSize_ = 0;
  int meshSubdivisions_ = 0;
};

}  // namespace hl
