// Shapes: where each kind of collider reaches, under scale, offsets and changes.
#include <memory>

#include "engine/scene/mesh_filter.h"
#include "tests/engine/physics/physics_fixture.h"

using namespace hl;
using namespace hl::test;

namespace {

// A box mesh of the given size around the origin, with extra points inside and on its faces
// (a hull keeps only the corners).
MeshPtr BoxMesh(const Vector3& size) {
  auto mesh = std::make_shared<Mesh>();
  const Vector3 h = size * 0.5f;
  for (int i = 0; i < 8; ++i)
    mesh->positions.push_back({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z});
  mesh->positions.push_back({0, 0, 0});
  mesh->positions.push_back({h.x, 0, 0});
  mesh->positions.push_back({0.2f * h.x, -h.y, 0.5f * h.z});
  mesh->positions.push_back({-h.x, -h.y, -h.z});  // a duplicate corner
  return mesh;
}

class ShapesTest : public PhysicsTest {
 protected:
  // Whether a probe sphere at `at` touches anything, judged by a contact step.
  bool ProbeTouches(const Vector3& at, float radius = 0.1f) {
    Contacts().clear();
    GameObject* probe = At("probe", at);
    probe->AddComponent<ContactProbe>();
    probe->AddComponent<SphereCollider>()->SetRadius(radius);
    frames.Frame();
    const bool touched = CountFor("probe") > 0;
    Destroy(probe);
    frames.Frame();
    return touched;
  }
};

TEST_F(ShapesTest, MeshHullCollidesLikeTheBoxItOutlines) {
  // One box as a BoxCollider and as a MeshCollider, on the same rotated and stretched
  // transform; probes just inside and just outside each face must agree, and be right.
  const Vector3 size{2, 1, 1};
  const Vector3 position{3, 1, -2};
  const Quaternion rotation = Math::Euler(0, 30, 0);
  const Vector3 scale{1, 1.5f, 1};
  struct Face {
    Vector3 localPoint, localNormal;
  };
  const Face faces[] = {{{1, 0, 0}, {1, 0, 0}},
                        {{0, -0.5f, 0}, {0, -1, 0}},
                        {{0, 0, 0.5f}, {0, 0, 1}},
                        {{-0.6f, 0.3f, -0.5f}, {0, 0, -1}}};  // off the face's centre

  for (bool asMesh : {false, true}) {
    SCOPED_TRACE(asMesh ? "mesh collider" : "box collider");
    SceneManager::Reset();
    GameObject* o = At("shape", position);
    o->transform().SetRotation(rotation);
    o->transform().SetLocalScale(scale);
    if (asMesh)
      o->AddComponent<MeshCollider>()->SetSharedMesh(BoxMesh(size));
    else
      o->AddComponent<BoxCollider>()->SetSize(size);
    for (const Face& f : faces) {
      const Vector3 surface = o->transform().TransformPoint(f.localPoint);
      const Vector3 normal = rotation * f.localNormal;
      EXPECT_TRUE(ProbeTouches(surface + normal * (0.1f - 0.005f))) << f.localNormal.x << f.localNormal.y << f.localNormal.z;
      EXPECT_FALSE(ProbeTouches(surface + normal * (0.1f + 0.005f))) << f.localNormal.x << f.localNormal.y << f.localNormal.z;
    }
  }
}

TEST_F(ShapesTest, ConcaveMeshCollidesAsItsHull) {
  // An L in the x-y plane: the notch at (+x, +y) is outside the mesh but inside its hull.
  auto mesh = std::make_shared<Mesh>();
  for (float z : {-0.5f, 0.5f})
    for (Vector2 p : {Vector2{0, 0}, Vector2{2, 0}, Vector2{2, 0.5f}, Vector2{0.5f, 0.5f}, Vector2{0.5f, 2},
                      Vector2{0, 2}})
      mesh->positions.push_back({p.x, p.y, z});
  At("l", {0, 0, 0})->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
  EXPECT_TRUE(ProbeTouches({1.0f, 0.9f, 0}));
  EXPECT_FALSE(ProbeTouches({1.6f, 1.6f, 0}));
}

TEST_F(ShapesTest, MeshChangesRebuildTheHull) {
  GameObject* o = At("shape", {0, 0, 0});
  auto* collider = o->AddComponent<MeshCollider>();
  EXPECT_FALSE(ProbeTouches({0, 0, 0}));  // no mesh yet: nothing to touch, and no failure

  o->AddComponent<MeshFilter>()->sharedMesh = BoxMesh({1, 1, 1});
  EXPECT_TRUE(ProbeTouches({0.55f, 0, 0}));  // the filter's mesh stands in for a missing one
  EXPECT_FALSE(ProbeTouches({1.2f, 0, 0}));

  collider->SetSharedMesh(BoxMesh({2.2f, 1, 1}));
  EXPECT_TRUE(ProbeTouches({1.15f, 0, 0}));

  for (Vector3& p : collider->sharedMesh->positions) p *= 0.5f;
  collider->sharedMesh->MarkChanged();
  EXPECT_FALSE(ProbeTouches({1.15f, 0, 0}));
  EXPECT_TRUE(ProbeTouches({0.6f, 0, 0}));
}

TEST_F(ShapesTest, ScaleOfTheObjectAndItsParentsSizesEveryShape) {
  struct Case {
    const char* what;
    std::function<void(GameObject&)> add;
    Vector3 scale;
    Vector3 reachDir;  // from the centre
    float reach;       // how far the surface is along reachDir
  };
  auto box = [](GameObject& o) { o.AddComponent<BoxCollider>(); };
  auto sphere = [](GameObject& o) { o.AddComponent<SphereCollider>(); };
  auto capsule = [](int direction) {
    return [direction](GameObject& o) {
      auto* c = o.AddComponent<CapsuleCollider>();
      c->SetHeight(3);
      c->SetDirection(direction);
    };
  };
  auto hull = [](GameObject& o) { o.AddComponent<MeshCollider>()->SetSharedMesh(BoxMesh({1, 1, 1})); };
  const Case cases[] = {
      {"box along its stretched axis", box, {1, 1, 3}, {0, 0, 1}, 3.0f},  // parent doubles: 1 * 3 * 2 / 2
      {"box across", box, {1, 1, 3}, {1, 0, 0}, 1.0f},
      {"mirrored box", box, {-1, 1, 1}, {1, 0, 0}, 1.0f},
      {"sphere takes its largest scale", sphere, {1, 3, 1}, {1, 0, 0}, 3.0f},
      {"capsule x, tip", capsule(0), {1, 1, 1}, {1, 0, 0}, 3.0f},
      {"capsule y, tip", capsule(1), {1, 1, 1}, {0, 1, 0}, 3.0f},
      {"capsule z, side", capsule(2), {1, 1, 1}, {0, 1, 0}, 1.0f},
      {"capsule y, radius from the wider cross axis", capsule(1), {2, 1, 1}, {0, 0, 1}, 2.0f},
      {"capsule y, height from its axis", capsule(1), {1, 2, 1}, {0, 1, 0}, 6.0f},
      {"capsule y, never shorter than wide", capsule(1), {2, 0.5f, 1}, {0, 1, 0}, 2.0f},
      {"hull", hull, {1, 2, 1}, {0, 1, 0}, 2.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    SceneManager::Reset();
    GameObject* parent = At("parent", {1, 2, 3});
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* o = GameObject::Create("shape", &parent->transform());
    o->transform().SetLocalScale(k.scale);
    k.add(*o);
    const Vector3 centre = o->transform().position();
    EXPECT_TRUE(ProbeTouches(centre + k.reachDir * (k.reach + 0.1f - 0.04f)));
    EXPECT_FALSE(ProbeTouches(centre + k.reachDir * (k.reach + 0.1f + 0.04f)));
  }
}

TEST_F(ShapesTest, ScaleAndFieldChangesTakeEffectAtTheNextStep) {
  GameObject* o = At("shape", {0, 0, 0});
  auto* box = o->AddComponent<BoxCollider>();
  EXPECT_FALSE(ProbeTouches({1.5f, 0, 0}));
  o->transform().SetLocalScale({3, 1, 1});
  EXPECT_TRUE(ProbeTouches({1.5f, 0, 0}));
  o->transform().SetLocalScale({1, 1, 1});
  box->SetSize({3.2f, 1, 1});
  EXPECT_TRUE(ProbeTouches({1.65f, 0, 0}));
  box->SetCenter({0, 0, 5});  // moves the shape with no change of transform
  EXPECT_FALSE(ProbeTouches({1.5f, 0, 0}));
  EXPECT_TRUE(ProbeTouches({1.5f, 0, 5}));
}

TEST_F(ShapesTest, CenterIsInTheObjectsScaledRotatedSpace) {
  GameObject* o = At("shape", {0, 0, 0});
  o->transform().SetRotation(Math::Euler(0, 90, 0));  // local +z is world +x
  o->transform().SetLocalScale({2, 2, 2});
  auto* sphere = o->AddComponent<SphereCollider>();
  sphere->SetCenter({0, 0, 2});  // world (4, 0, 0), radius 1
  EXPECT_TRUE(ProbeTouches({5.05f, 0, 0}));
  Vector3 min, max;
  ASSERT_TRUE(sphere->GetWorldBounds(min, max));
  EXPECT_NEAR(min.x, 3, 1e-3f);
  EXPECT_NEAR(max.x, 5, 1e-3f);
  EXPECT_NEAR(max.z, 1, 1e-3f);
  EXPECT_FALSE(ProbeTouches({0, 0, 4}));
  EXPECT_FALSE(ProbeTouches({0, 0, 0}));
}

}  // namespace
