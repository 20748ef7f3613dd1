#pragma once
// Loads a glTF 2.0 model (.gltf with embedded or side-by-side buffers, or binary .glb) into one
// CPU mesh for the renderer and the mesh collider.
//
// What the loader does with the file:
// - Every triangle primitive (triangles, strips, fans) of every mesh reached from the default
//   scene's nodes is merged into one mesh, with the node transforms (TRS or matrix, down the
//   hierarchy) applied. Points and lines are skipped. A file whose nodes reference no mesh at
//   all contributes each of its meshes once, untransformed.
// - glTF is right-handed (+y up, +z the asset's front, -x its right) with counter-clockwise front
//   faces; our space is x right, y up, z forward with clockwise front faces. The loader mirrors x
//   (positions and normals) and reverses each triangle's winding, so a model authored facing +z
//   in glTF faces +z here, its right side at +x, and face normal = cross(b - a, c - a).
// - UVs are kept as glTF stores them: (0, 0) is the top-left corner of the image as written in
//   the file (the first row of a PNG). A renderer that uploads PNG rows top first samples them
//   unchanged.
// - Missing normals are computed from the faces; missing UVs read as (0, 0) when other
//   primitives carry UVs, and are left empty when none does.
// - Images, materials, skins and animations are ignored: textures are assigned by the game.
//
// - Side-by-side buffers are read from the model's own asset source, by names that may not
//   leave it ("../" or absolute URIs are refused).
//
// Errors (missing file, not glTF, accessors that point outside their buffers, indices out of
// range, no triangles) give an empty pointer and set `error` to one line naming the file and the
// problem. Nothing in a malformed file can make the loader read out of bounds.
#include <string>

#include "engine/base/mesh.h"
#include "engine/platform/asset_files.h"

namespace hl {

// A model read through AssetFiles (its side files come from `file.source`).
MeshPtr LoadGltfMesh(const AssetData& file, std::string& error);
// A model file by its own path, its side files from its folder (tools, tests).
MeshPtr LoadGltfMesh(const std::string& path, std::string& error);

}  // namespace hl
