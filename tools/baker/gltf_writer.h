#pragma once
// glTF 2.0 files with the geometry in one buffer: a text file with it embedded as base64, or a
// binary .glb file.
//
// Meshes are given in our space (x right, y up, z forward, clockwise front faces) and written as
// standard glTF (right-handed, the asset's right at -x, counter-clockwise fronts): x is mirrored
// and each triangle's winding reversed, which LoadGltfMesh undoes exactly.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/mesh.h"

namespace hl::baker {

struct GltfOptions {
  std::string name;        // mesh and node name
  std::string textureUri;  // base colour image, relative to the .gltf file; empty for none
};

std::string EncodeGltf(const Mesh& mesh, const GltfOptions& options);
// The same as one binary .glb file (the JSON chunk, then the geometry as the binary chunk): a
// third smaller than the text form and read without decoding base64.
std::vector<uint8_t> EncodeGlb(const Mesh& mesh, const GltfOptions& options);

}  // namespace hl::baker
