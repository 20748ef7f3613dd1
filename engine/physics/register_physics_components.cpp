/*
 * Ties the names of four collider types to readers that fill a collider from a FieldReader. Each
 * reader takes the shared fields through ReadCommon first, then its own. A field behind a setter
 * is read into a local that starts at the collider's current value, and a checked one reaches its
 * setter only after passing, so a rejected value never touches the collider.
 */
#include "engine/physics/register_physics_components.h"
// Data-file fields of the colliders. A size, radius or height below zero, or a capsule
// direction other than 0, 1 or 2, is reported and the field keeps its default.
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/resources/component_registry.h"

namespace hl {

void RegisterPhysicsComponents();

namespace {

void ReadCommon(Collider& c, FieldReader& r) {
  r.Read("isTrigger", c.isTrigger);
  Vector3 center = c.center();
  r.Read("center", center);
  c.SetCenter(center);
}

// Works on its own copy of the value: -0.5 is reported and `set` isn't called, while 0 passes.
template <class Set>
void ReadNonNegative(FieldReader& r, std::string_view key, float value, Set set) {
  r.Read(key, value);
  if (value < 0)
    r.Error(key, "a number of at least 0");
  else
    set(value);
}

}  // namespace

void RegisterPhysicsComponents() {
  ComponentRegistry::Register<BoxCollider>("BoxCollider", [](BoxCollider& box, FieldReader& r) {
    ReadCommon(box, r);
    Vector3 size = box.size();
    r.Read("size", size);
    // One bad part rejects the whole size: [2, -1, 3] leaves all three as they were.
    if (size.x < 0 || size.y < 0 || size.z < 0)
      r.Error("size", "[x, y, z] with no part below 0");
    else
      box.SetSize(size);
  });
  ComponentRegistry::Register<SphereCollider>("SphereCollider", [](SphereCollider& sphere, FieldReader& r) {
    ReadCommon(sphere, r);
    ReadNonNegative(r, "radius", sphere.radius(), [&](float v) { sphere.SetRadius(v); });
  });
  ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider", [](CapsuleCollider& capsule, FieldReader& r) {
    ReadCommon(capsule, r);
    ReadNonNegative(r, "radius", capsule.radius(), [&](float v) { capsule.SetRadius(v); });
    ReadNonNegative(r, "height", capsule.height(), [&](float v) { capsule.SetHeight(v); });
    int direction = capsule.direction();
    r.Read("direction", direction);
    if (direction < 0 || direction > 2)
      r.Error("direction", "0, 1 or 2 (the x, y or z axis)");
    else
      capsule.SetDirection(direction);
  });
  ComponentRegistry::Register<MeshCollider>("MeshCollider", [](MeshCollider& mesh, FieldReader& r) {
    ReadCommon(mesh, r);
    // "mesh" as on MeshFilter; either name works.
    r.Read("mesh", mesh.sharedMesh);
    // Read after "mesh" into the same field, so this name has the last word when both are given.
    r.Read("sharedMesh", mesh.sharedMesh);
    r.Read("convex", mesh.convex);
  });
}

}  // namespace hl
