#pragma once
// Small scene helpers for the render tests: a camera and unlit objects made in code.
#include <string>

#include "engine/render/system/camera.h"
#include "engine/render/materials/material.h"
#include "engine/scene/mesh_filter.h"
#include "engine/render/system/mesh_renderer.h"
#include "engine/render/materials/primitive_meshes.h"
#include "engine/scene/game_object.h"

namespace hl::test {

// A camera at `position` looking along +z (or turned by `euler`).
inline Camera& MakeCamera(Vector3 position = {0, 0, -5}, Vector3 euler = {0, 0, 0},
                          Color background = Color(0, 0, 1, 1)) {
  GameObject* o = GameObject::Create("Camera");
  o->SetTag("MainCamera");
  o->transform().SetPosition(position);
  o->transform().SetEulerAngles(euler);
  auto* cam = o->AddComponent<Camera>();
  cam->backgroundColor = background;
  return *cam;
}

inline MeshRenderer& MakeMeshObject(const std::string& name, MeshPtr mesh, MaterialPtr material,
                                    Vector3 position = {0, 0, 0}) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetPosition(position);
  o->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
  auto* r = o->AddComponent<MeshRenderer>();
  r->sharedMaterial = std::move(material);
  return *r;
}

inline MaterialPtr Unlit(const Color& c) {
  auto m = Material::Create("Unlit/Color");
  m->SetColor(c);
  return m;
}

}  // namespace hl::test
