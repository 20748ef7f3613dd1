// Combining still objects that share a material into one draw.
#include <gtest/gtest.h>

#include "engine/render/system/render_system.h"
#include "engine/render/queue/screen.h"
#include "engine/render/system/static_batch.h"
#include "render_test_scene.h"
#include "tests/support/frame_driver.h"

using namespace hl;

namespace {

class StaticBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RenderSystem::UseNullBackend();
    Screen::SetSize(540, 1124);
  }
  test::FrameDriver frames;
};

const Mesh& BatchMesh(GameObject& root, size_t child) {
  return *root.child(child)->GetComponent<MeshFilter>()->sharedMesh;
}

TEST_F(StaticBatchTest, OneDrawPerOpaqueMaterialPlacedWhereThePartsStand) {
  test::MakeCamera();
  GameObject* root = GameObject::Create("Road");
  root->transform().SetPosition({0, 0, 10});
  auto red = test::Unlit(Color(1, 0, 0, 1)), blue = test::Unlit(Color(0, 0, 1, 1));
  auto glass = Material::Create("Particles/Alpha");
  std::vector<GameObject*> parts;
  auto add = [&](const char* name, MaterialPtr m, Vector3 at, Vector3 scale = {1, 1, 1}) {
    MeshRenderer& r = test::MakeMeshObject(name, PrimitiveMeshes::Cube(), std::move(m), at);
    r.transform().SetLocalScale(scale);
    r.transform().SetParent(&root->transform(), true);
    parts.push_back(&r.gameObject());
    return &r;
  };
  add("red 1", red, {2, 0, 10});
  add("red 2", red, {-2, 0, 10}, {-1, 1, 1});  // mirrored
  add("red 3", red, {0, 3, 10});
  MeshRenderer* lone = add("blue", blue, {0, -3, 10});
  MeshRenderer* see = add("glass 1", glass, {0, 0, 12});
  add("glass 2", glass, {0, 0, 14});
  RenderSystem::Render();
  ASSERT_EQ(RenderSystem::lastFrameDrawCalls(), 6);

  EXPECT_EQ(StaticBatch::Combine(*root, parts), 3);
  RenderSystem::Render();
  EXPECT_EQ(RenderSystem::lastFrameDrawCalls(), 4);  // the reds as one, the lone blue, each glass
  EXPECT_TRUE(lone->enabled());
  EXPECT_TRUE(see->enabled());
  EXPECT_TRUE(parts[0]->GetComponent<MeshRenderer>()->enabled() == false);

  // In the root's space: the parts' centres, relative to the root.
  const Mesh& mesh = BatchMesh(*root, root->childCount() - 1);
  const size_t n = PrimitiveMeshes::Cube()->positions.size();
  ASSERT_EQ(mesh.positions.size(), 3 * n);
  auto centre = [&](size_t part) {
    Vector3 sum{0};
    for (size_t i = part * n; i < (part + 1) * n; ++i) sum += mesh.positions[i];
    return sum / static_cast<float>(n);
  };
  EXPECT_NEAR(glm::length(centre(0) - Vector3(2, 0, 0)), 0, 1e-4f);
  EXPECT_NEAR(glm::length(centre(1) - Vector3(-2, 0, 0)), 0, 1e-4f);
  EXPECT_NEAR(glm::length(centre(2) - Vector3(0, 3, 0)), 0, 1e-4f);
  // Every face still faces the way its normals do, the mirrored part's too.
  for (size_t t = 0; t < mesh.indices.size(); t += 3) {
    const Vector3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                  c = mesh.positions[mesh.indices[t + 2]];
    const Vector3 face = glm::cross(b - a, c - a);
    if (glm::length(face) < 1e-9f) continue;
    ASSERT_GT(glm::dot(face, mesh.normals[mesh.indices[t]]), 0) << "triangle " << t / 3;
  }

  // The batch goes with its root.
  Destroy(root);
  SceneManager::EndOfFrame();
  RenderSystem::Render();
  EXPECT_EQ(RenderSystem::lastFrameDrawCalls(), 0);
}

// Copies of one mesh are not merged: each stays on its renderer and the queue draws them in
// one instanced call, so the level holds that mesh's vertices once.
TEST_F(StaticBatchTest, CopiesOfOneMeshStayInstancedBesideAMergedBatch) {
  test::MakeCamera();
  GameObject* root = GameObject::Create("Road");
  auto green = test::Unlit(Color(0, 1, 0, 1));
  MeshPtr tree = PrimitiveMeshes::Cube();
  std::vector<GameObject*> parts;
  for (float x : {-4.0f, -2.0f, 0.0f, 2.0f})
    parts.push_back(&test::MakeMeshObject("tree", tree, green, {x, 0, 10}).gameObject());
  for (float y : {3.0f, -3.0f})
    parts.push_back(&test::MakeMeshObject("rock", PrimitiveMeshes::Cube(), green, {0, y, 10}).gameObject());
  for (GameObject* o : parts) o->transform().SetParent(&root->transform(), true);

  EXPECT_EQ(StaticBatch::Combine(*root, parts), 2);
  for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(parts[i]->GetComponent<MeshRenderer>()->enabled()) << "tree " << i;
  EXPECT_EQ(BatchMesh(*root, root->childCount() - 1).positions.size(), 2 * tree->positions.size());
  RenderSystem::Render();
  EXPECT_EQ(RenderSystem::lastFrameDrawCalls(), 2);  // the trees instanced, the rocks merged
}

}  // namespace
