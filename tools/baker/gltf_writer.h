#pragma once
// glTF 2.0 text files with the geometry in one embedded base64 buffer.
//
// Meshes are given in our space (x right, y up, z forward, clockwise front faces) and written as
// standard glTF (right-handed, the asset's right at -x, counter-clockwise fronts): x is mirrored
// and each triangle's winding reversed, which LoadGltfMesh undoes exactly.
#include <string>

#include "engine/base/mesh.h"

namespace hl::baker {

struct GltfOptions {
  std::string name;        // mesh and node name
  std::string textureUri;  // base colour image, relative to the .gltf file; empty for none
};

std::string EncodeGltf(const Mesh& mesh, const GltfOptions& options);

}  // namespace hl::baker
