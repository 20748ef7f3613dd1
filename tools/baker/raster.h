#pragma once
// A small software renderer for the baker's pictures of its own models: orthographic, z-buffered,
// textured, with soft two-light shading and 2×2 supersampling.
#include "engine/base/mesh.h"
#include "tools/baker/image.h"

namespace hl::baker {

struct RasterView {
  float yawDegrees = 0;    // turns the model about y before viewing (0 = seen from the front)
  float pitchDegrees = 0;  // then tips it towards the viewer
  Vector3 lookAt{0};       // model point drawn at the centre of the picture
  float worldHeight = 1;   // model units shown from the picture's top to bottom
};

// Draws `mesh` (UVs into `texture`) over `target`.
void RasterMesh(Image& target, const Mesh& mesh, const Image& texture, const RasterView& view);

}  // namespace hl::baker
