#pragma once
// Simple meshes made in code (clockwise triangles seen from the front, with normals and UVs).
#include "engine/base/mesh.h"

namespace hl::PrimitiveMeshes {

// A cube of edge `size` centred on the origin; each face with its own normals and full UVs.
MeshPtr Cube(float size = 1.0f);
// A `width` × `height` quad in the xy plane centred on the origin, facing -z (seen from a
// camera that looks along +z); UV (0, 0) at its top-left.
MeshPtr Quad(float width = 1.0f, float height = 1.0f);
// A `size` × `size` grid in the xz plane centred on the origin, facing up, `subdivisions` cells
// per edge.
MeshPtr Plane(float size = 10.0f, int subdivisions = 1);

}  // namespace hl::PrimitiveMeshes
