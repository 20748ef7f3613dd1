#pragma once
// Where a particle starts and which way it goes, for each emission shape (in the shape's local
// space, before the system's transform).
#include <random>

#include "engine/render/effects/particle_system.h"

namespace hl {

struct ShapeSample {
  Vector3 position{0, 0, 0};
  Vector3 direction{0, 0, 1};  // unit
};

ShapeSample SampleShape(const ParticleSystem::ShapeModule& shape, std::mt19937& random);

// A random point on a mesh's surface (uniform by area) with its face normal; the origin and +z
// for a mesh without triangles.
ShapeSample SampleMeshSurface(const Mesh& mesh, std::mt19937& random);

}  // namespace hl
