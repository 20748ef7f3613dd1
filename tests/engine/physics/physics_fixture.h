/*
 * Sets up small physics scenes and records which objects hear which contacts. Box and Sphere give
 * each object a ContactProbe along with its collider, while At places a bare object. A test places
 * objects, advances frames, then reads the log through Contacts or CountFor. That log outlives
 * each test, so the PhysicsTest constructor has to empty it.
 */
#pragma once
// Frames with the contacts phase, and a probe that records every contact its object hears.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene.h"
#include "tests/support/frame_driver.h"

namespace hl::test {

// Names are stored as copies and stay readable after a hook destroys the object. The collider
// pointer does not keep its target alive, so compare it but don't follow it once the collider may
// be gone.
struct Contact {
  std::string self;   // object that heard it
  std::string kind;   // "collision" or "trigger"
  std::string other;  // object of the other collider
  Collider* otherCollider;
};

inline std::vector<Contact>& Contacts() {
  static std::vector<Contact> log;
  return log;
}

class ContactProbe : public Behaviour<ContactProbe> {
 public:
  // Runs after the contact is logged.
  std::function<void(ContactProbe&, Collider&)> then;

 protected:
  void OnCollisionEnter(Collider& other) override { Note("collision", other); }
  void OnTriggerEnter(Collider& other) override { Note("trigger", other); }

 private:
  // Logging comes first because then may deactivate or destroy either object; the contact that
  // triggered it is still counted.
  void Note(const char* kind, Collider& other) {
    Contacts().push_back({gameObject().name(), kind, other.gameObject().name(), &other});
    if (then) then(*this, other);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    PhysicsWorld::Reset();
    Contacts().clear();
  }
  // This body runs before the frames member is destroyed, so the scene is torn down while the
  // frame driver still exists.
  ~PhysicsTest() override {
    SceneManager::Reset();
    PhysicsWorld::Reset();
  }

  static GameObject* At(const char* name, const Vector3& position) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(position);
    return o;
  }
  static BoxCollider* Box(const char* name, const Vector3& position, const Vector3& size = Vec3::one) {
    GameObject* o = At(name, position);
    o->AddComponent<ContactProbe>();
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
  }
  static SphereCollider* Sphere(const char* name, const Vector3& position, float radius = 0.5f) {
    GameObject* o = At(name, position);
    o->AddComponent<ContactProbe>();
    auto* sphere = o->AddComponent<SphereCollider>();
    sphere->SetRadius(radius);
    return sphere;
  }
  // Matching is by name, so objects sharing one are counted together: two coins named "coin" that
  // each hear one contact give 2.
  static size_t CountFor(const std::string& self) {
    size_t n = 0;
    for (auto& c : Contacts()) n += c.self == self;
    return n;
  }

  FrameDriver frames;
};

}  // namespace hl::test
