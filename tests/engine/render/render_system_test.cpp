/*
 * Checks what a frame draws, which camera is used, how points project to the screen, and how the
 * render queue orders and merges draws. The scene tests build objects, call RenderSystem::Render
 * and read the counters of the last frame. The queue tests need no scene: they fill a RenderQueue,
 * call Sort, then read order(), which holds indices into items(). The screen size and the overlay
 * are global, so fixtures set them before each test; the expected pixel positions follow from 540
 * by 1124.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/system/camera.h"
#include "engine/render/overlay/overlay.h"
#include "engine/render/queue/render_queue.h"
#include "engine/render/system/render_system.h"
#include "engine/render/queue/screen.h"
#include "render_test_scene.h"
#include "tests/support/frame_driver.h"

using namespace hl;

class RenderSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RenderSystem::UseNullBackend();
    Screen::SetSize(540, 1124);
    // Overlay batches are part of lastFrameDrawCalls, so quads left by another test would upset
    // the counts here.
    Overlay::Reset();
  }
  void TearDown() override { Overlay::Reset(); }
  test::FrameDriver frames;
};

TEST_F(RenderSystemTest, DrawsWhatIsEnabledOnActiveObjectsOnly) {
  test::MakeCamera();
  auto mat = test::Unlit(Color(1, 0, 0, 1));
  auto& a = test::MakeMeshObject("A", PrimitiveMeshes::Cube(), mat);
  auto& b = test::MakeMeshObject("B", PrimitiveMeshes::Cube(), mat);
  auto& c = test::MakeMeshObject("C", PrimitiveMeshes::Cube(), mat);
  RenderSystem::Render();
  // Each call to Cube() makes a separate mesh, so the three objects need three calls although they
  // share a material.
  EXPECT_EQ(RenderSystem::lastFrameDrawCalls(), 3);

  b.gameObject().SetActive(false);
  // The two ways of hiding, an inactive object and a disabled component, both take the renderer
  // out of rendererCount as well as out of the frame.
  c.SetEnabled(false);
  RenderSystem::Render();
  EXPECT_EQ(RenderSystem::lastFrameDrawCalls(), 1);
  EXPECT_EQ(RenderSystem::rendererCount(), 1u);

  b.gameObject().SetActive(true);
  c.SetEnabled(true);
  Destroy(&a.gameObject());
  frames.Frame();  // destruction happens at the end of the frame
  RenderSystem::Render();
  // The two that were switched back on remain: B and C.
  EXPECT_EQ(RenderSystem::lastFrameDrawCalls(), 2);
}

TEST_F(RenderSystemTest, ObjectsUnderAHiddenParentAreNotDrawnAndComeBackWithIt) {
  test::MakeCamera();
  GameObject* parent = GameObject::Create("Parent");
  auto& child = test::MakeMeshObject("Child", PrimitiveMeshes::Cube(), test::Unlit(Color::White()));
  child.transform().SetParent(&parent->transform());
  // Just the parent is switched; the child's own active flag is not touched, so it must follow the
  // parent both ways.
  parent->SetActive(false);
  RenderSystem::Render();
  EXPECT_EQ(RenderSystem::lastFrameDrawCalls(), 0);
  parent->SetActive(true);
  RenderSystem::Render();
  EXPECT_EQ(RenderSystem::lastFrameDrawCalls(), 1);
}

TEST_F(RenderSystemTest, WithoutACameraOnlyTheOverlayCounts) {
  test::MakeMeshObject("A", PrimitiveMeshes::Cube(), test::Unlit(Color::White()));
  Overlay::DrawRect({0, 0, 10, 10}, Color::White());
  RenderSystem::Render();
  // The cube is not drawn for want of a camera, so the one call is the overlay's batch.
  EXPECT_EQ(RenderSystem::lastFrameDrawCalls(), 1);
  EXPECT_EQ(RenderSystem::lastFrameOverlayBatches(), 1);
}

TEST_F(RenderSystemTest, EachCameraDrawsTheSceneInDepthOrder) {
  Camera& first = test::MakeCamera();
  Camera& second = test::MakeCamera({0, 0, -10});
  // The depths run against the order of creation, so finding the second camera first proves that
  // the list is sorted by depth.
  first.depth = 5;
  second.depth = -1;
  test::MakeMeshObject("A", PrimitiveMeshes::Cube(), test::Unlit(Color::White()));
  auto cams = Camera::allCameras();
  ASSERT_EQ(cams.size(), 2u);
  EXPECT_EQ(cams[0], &second);
  RenderSystem::Render();
  // One cube seen by two cameras makes two calls.
  EXPECT_EQ(RenderSystem::lastFrameDrawCalls(), 2);
}

TEST_F(RenderSystemTest, MainCameraPrefersTheTaggedOne) {
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject* o = GameObject::Create("Side");
  auto* side = o->AddComponent<Camera>();
  // With no tagged camera, any enabled one will do. The tagged camera takes over once it exists,
  // and a disabled one is passed over even if tagged.
  EXPECT_EQ(Camera::main(), side);
  Camera& tagged = test::MakeCamera();
  EXPECT_EQ(Camera::main(), &tagged);
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::main(), side);
}

// Queue order: opaque grouped by shader, then material, then mesh; transparent far to near.
TEST(RenderQueueTest, SortsOpaqueByStateAndTransparentBackToFront) {
  // Queue items point to their materials, so these locals must outlive the use of the queue.
  Material unlitA(Shader::Find("Unlit/Color")), unlitB(Shader::Find("Unlit/Color"));
  Material standard(Shader::Find("Standard"));
  Material glow(Shader::Find("Particles/Additive"));
  MeshPtr cube = PrimitiveMeshes::Cube(), quad = PrimitiveMeshes::Quad();
  RenderQueue q;
  q.AddMesh(cube, glow, Matrix4(1.0f), 2.0f);      // 0: transparent near
  q.AddMesh(cube, unlitA, Matrix4(1.0f), 5.0f);    // 1
  q.AddMesh(quad, standard, Matrix4(1.0f), 1.0f);  // 2
  q.AddMesh(cube, unlitB, Matrix4(1.0f), 3.0f);    // 3
  q.AddMesh(cube, glow, Matrix4(1.0f), 9.0f);      // 4: transparent far
  q.AddMesh(quad, unlitA, Matrix4(1.0f), 4.0f);    // 5
  q.Sort();
  const auto& order = q.order();
  ASSERT_EQ(order.size(), 6u);
  EXPECT_EQ(order[0], 2u);  // "Standard" groups first
  // The three unlit draws: the two of material A side by side.
  auto matOf = [&](size_t i) { return q.items()[order[i]].material; };
  // The unlit draws fill places 1 to 3: two with A and one with B. If B came between the two, both
  // comparisons would fail.
  EXPECT_TRUE((matOf(1) == matOf(2)) || (matOf(2) == matOf(3)));
  EXPECT_EQ(order[4], 4u);  // far transparent first
  EXPECT_EQ(order[5], 0u);
}

// A big mixed queue comes out in exactly the order of the rule: opaque by shader, material
// (when it was made), mesh and then the order they came; transparent by sorting order, far to near, then the order
// they came.
TEST(RenderQueueTest, AManyDrawQueueFollowsTheOrderRuleExactly) {
  std::vector<std::unique_ptr<Material>> materials;
  for (const char* shader : {"Unlit/Color", "Standard", "Unlit/Texture", "Particles/Additive", "Particles/Alpha"})
    for (int i = 0; i < 3; ++i) materials.push_back(std::make_unique<Material>(Shader::Find(shader)));
  // The two cubes have the same shape but are separate meshes, so they must sort apart by address.
  const std::vector<MeshPtr> meshes{PrimitiveMeshes::Cube(), PrimitiveMeshes::Quad(), PrimitiveMeshes::Cube()};
  RenderQueue q;
  uint32_t seed = 7;
  auto next = [&seed](uint32_t n) {
    // A fixed seed makes the sequence repeatable, and unsigned arithmetic wraps by definition. The
    // shift drops the low bits, which in this kind of generator repeat after short cycles.
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  // With just 5 depths and 2 sorting orders among 300 items, ties are frequent and the later rules
  // get exercised. C++ leaves open in which order the calls to next in one argument list run, so
  // the items may differ between compilers; the expected order is worked out from the items
  // themselves.
  for (int i = 0; i < 300; ++i)
    q.AddMesh(meshes[next(3)], *materials[next(static_cast<uint32_t>(materials.size()))], Matrix4(1.0f),
              static_cast<float>(next(5)), static_cast<int>(next(2)));
  q.Sort();
  std::vector<uint32_t> expected(q.items().size());
  for (uint32_t i = 0; i < expected.size(); ++i) expected[i] = i;
  // The comparison ends with the item index, so no two entries are equal. That leaves one possible
  // result, and std::sort needs no stability to reach it.
  std::sort(expected.begin(), expected.end(), [&](uint32_t ia, uint32_t ib) {
    const DrawItem& a = q.items()[ia];
    const DrawItem& b = q.items()[ib];
    const Shader& sa = a.material->shader();
    const Shader& sb = b.material->shader();
    if (sa.transparent() != sb.transparent()) return !sa.transparent();
    // Transparent items ignore material and mesh, because blending depends on what is already
    // drawn. Sorting order outranks depth: order 0 at depth 1 comes before order 1 at depth 4.
    if (sa.transparent()) {
      if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
      if (a.depth != b.depth) return a.depth > b.depth;
      return ia < ib;
    }
    if (sa.sortIndex() != sb.sortIndex()) return sa.sortIndex() < sb.sortIndex();
    // std::less gives a consistent order for pointers to unrelated objects, which the plain <
    // operator does not promise. The mesh order may change from run to run, but both sides of the
    // test compare the same addresses.
    std::less<const void*> before;
    if (a.material != b.material) return a.material->serial() < b.material->serial();
    if (a.mesh.get() != b.mesh.get()) return before(a.mesh.get(), b.mesh.get());
    return ia < ib;
  });
  EXPECT_EQ(q.order(), expected);
}

// One call draws up to kMaxInstances copies of a mesh with one material; another material, a
// transparent copy or dynamic geometry is a call of its own.
TEST(RenderQueueTest, CopiesOfAMeshShareCallsUpToTheInstanceLimit) {
  Material unlit(Shader::Find("Unlit/Color")), other(Shader::Find("Unlit/Color"));
  Material glow(Shader::Find("Particles/Additive"));
  MeshPtr cube = PrimitiveMeshes::Cube();
  RenderQueue q;
  // Six more than one call can hold, so the copies need one full call and one call of 6.
  const uint32_t copies = RenderQueue::kMaxInstances + 6;
  for (uint32_t i = 0; i < copies; ++i) q.AddMesh(cube, unlit, Matrix4(1.0f), static_cast<float>(i));
  q.AddMesh(cube, other, Matrix4(1.0f), 1.0f);
  q.AddMesh(PrimitiveMeshes::Cube(), unlit, Matrix4(1.0f), 1.0f);  // same shape, another mesh
  q.BeginDynamic(glow, 1.0f);
  uint32_t a = q.PushVertex({0, 0, 0}, {0, 0}, Color::White());
  // A triangle with no area is enough: it gives the batch indices, and a batch without any would
  // be dropped.
  q.PushTriangle(a, a, a);
  q.EndDynamic();
  q.Sort();
  // Two calls for the copies, then one each for the other material, the other mesh and the dynamic
  // batch.
  EXPECT_EQ(q.drawCalls(), 2 + 1 + 1 + 1);
  uint32_t drawn = 0;
  // RunLength(at) is how many items, from that place in the sorted order, go into one call.
  // Stepping by it visits each run once, and the sum shows that no item is skipped or drawn twice.
  for (size_t at = 0; at < q.order().size(); at += q.RunLength(at)) drawn += q.RunLength(at);
  EXPECT_EQ(drawn, q.items().size());
}

TEST(RenderQueueTest, EmptyDynamicBatchesAndEmptyMeshesAreDropped) {
  Material m(Shader::Find("Particles/Alpha"));
  RenderQueue q;
  q.BeginDynamic(m, 1.0f);
  // Nothing was pushed since BeginDynamic, so no item is added. The mesh without geometry on the
  // next line adds none either.
  q.EndDynamic();
  q.AddMesh(std::make_shared<Mesh>(), m, Matrix4(1.0f), 0);
  q.BeginDynamic(m, 1.0f);
  // PushVertex returns the index that PushTriangle takes.
  uint32_t a = q.PushVertex({0, 0, 0}, {0, 0}, Color::White());
  uint32_t b = q.PushVertex({1, 0, 0}, {1, 0}, Color::White());
  uint32_t c = q.PushVertex({1, 1, 0}, {1, 1}, Color::White());
  q.PushTriangle(a, b, c);
  q.EndDynamic();
  ASSERT_EQ(q.items().size(), 1u);
  EXPECT_EQ(q.items()[0].indexCount, 3u);
  EXPECT_EQ(q.vertices().size(), 3u);
}

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::SetSize(540, 1124); }
  test::FrameDriver frames;
};

TEST_F(CameraTest, WorldToScreenFollowsTheAxesTopLeftOrigin) {
  Camera& cam = test::MakeCamera({0, 0, -10});
  struct Case {
    Vector3 world;
    bool right, below;  // of the screen centre
  } cases[] = {{{3, 0, 0}, true, false}, {{-3, 0, 0}, false, false}, {{0, 3, 0}, false, false}, {{0, -3, 0}, false, true}};
  Vector3 centre = cam.WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(centre.x, 270, 1e-3);
  EXPECT_NEAR(centre.y, 562, 1e-3);
  // z is the distance in front of the camera: from -10 to 0 is 10.
  EXPECT_NEAR(centre.z, 10, 1e-4);
  for (const Case& c : cases) {
    Vector3 s = cam.WorldToScreenPoint(c.world);
    // A point with x = 0 lands on the centre line, where rounding could put it on either side of
    // 270, so that axis is skipped. The same goes for y.
    if (c.world.x != 0) {
      EXPECT_EQ(s.x > 270, c.right) << c.world.x;
    }
    if (c.world.y != 0) {
      // Screen y grows downwards: world y = 3 lands above the centre, at less than 562, and y = -3
      // below it.
      EXPECT_EQ(s.y > 562, c.below) << c.world.y;
    }
  }
}

TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreenWhenTurned) {
  Camera& cam = test::MakeCamera({1, 2, -3}, {20, -35, 0});
  for (Vector3 p : {Vector3(0, 0, 0), Vector3(2, -1, 4), Vector3(-3, 3, 1)}) {
    // The result keeps the depth in z. Without it a screen position would fit a whole line of
    // world points, and the way back would have no single answer.
    Vector3 s = cam.WorldToScreenPoint(p);
    Vector3 back = cam.ScreenToWorldPoint(s);
    EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f) << p.x << "," << p.y << "," << p.z;
  }
}
