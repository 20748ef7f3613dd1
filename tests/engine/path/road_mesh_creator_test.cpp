// RoadMeshCreator: the slab it builds (width, faces, winding, uvs) and where the mesh goes.
#include "engine/path/road_mesh_creator.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/path/road_path.h"
#include "engine/scene/mesh_filter.h"
#include "engine/scene/scene.h"
#include "tests/engine/path/path_test_support.h"
#include "tests/support/frame_driver.h"

namespace hl {
namespace {

struct Road {
  GameObject* object;
  RoadPath* path;
  RoadMeshCreator* builder;
};

Road MakeRoad(std::vector<Vector3> anchors) {
  GameObject* o = GameObject::Create("RoadPath");
  auto* path = o->AddComponent<RoadPath>();
  path->SetAnchors(std::move(anchors));
  return {o, path, o->AddComponent<RoadMeshCreator>()};
}

const Mesh* RoadMeshOf(const GameObject& o) {
  GameObject* child = o.FindChild("RoadMesh");
  if (!child) return nullptr;
  auto* filter = child->GetComponent<MeshFilter>();
  return filter ? filter->sharedMesh.get() : nullptr;
}

Vector3 FaceNormal(const Mesh& m, size_t tri) {
  const Vector3& a = m.positions[m.indices[tri]];
  const Vector3& b = m.positions[m.indices[tri + 1]];
  const Vector3& c = m.positions[m.indices[tri + 2]];
  return Math::Normalize(glm::cross(b - a, c - a));
}

TEST(RoadMeshCreator, AFlatRoadHasAnUpFacingTopOfTheRightWidthOverItsWholeLength) {
  test::FrameDriver frames;
  Road road = MakeRoad({{0, 0, 0}, {0, 0, 10}, {5, 0, 20}, {12, 0, 24}, {20, 0, 24}});
  road.builder->TriggerUpdate();
  const Mesh* mesh = RoadMeshOf(*road.object);
  ASSERT_NE(mesh, nullptr);
  ASSERT_GT(mesh->positions.size(), 0u);
  ASSERT_EQ(mesh->normals.size(), mesh->positions.size());
  ASSERT_EQ(mesh->uvs.size(), mesh->positions.size());
  ASSERT_EQ(mesh->indices.size() % 3, 0u);

  const BezierPath& path = road.path->path();
  float topArea = 0;
  int topTriangles = 0;
  for (size_t t = 0; t < mesh->indices.size(); t += 3) {
    Vector3 face = FaceNormal(*mesh, t);
    // Winding agrees with the vertex normals: every face is clockwise seen from outside.
    for (int k = 0; k < 3; ++k) ASSERT_GT(glm::dot(face, mesh->normals[mesh->indices[t + k]]), 0.9f) << "triangle " << t / 3;
    if (face.y > 0.5f) {
      ++topTriangles;
      const Vector3& a = mesh->positions[mesh->indices[t]];
      topArea += 0.5f * glm::length(glm::cross(mesh->positions[mesh->indices[t + 1]] - a,
                                               mesh->positions[mesh->indices[t + 2]] - a));
    }
  }
  ASSERT_GT(topTriangles, 0);
  // Top area ~ width x length (the inside of each bend is a little shorter, the outside longer).
  EXPECT_NEAR(topArea, 1.6f * path.length(), 0.02f * 1.6f * path.length());

  int topVertices = 0, bottomVertices = 0;
  for (size_t i = 0; i < mesh->positions.size(); ++i) {
    const Vector3& v = mesh->positions[i];
    const Vector3& n = mesh->normals[i];
    if (n.y > 0.5f) {
      ++topVertices;
      test::ExpectNear(n, Vec3::up, 1e-4f);
      EXPECT_NEAR(v.y, 0.0f, 1e-4f);
      // Each top edge sits half the width from the centre line, level with it.
      float d = path.GetClosestDistanceAlongPath(v);
      EXPECT_NEAR(glm::length(v - path.GetPointAtDistance(d, EndOfPathInstruction::Stop)), 0.8f, 1e-2f);
      // Texture: one repeat every 2 units along the road.
      EXPECT_NEAR(mesh->uvs[i].y, d / 2.0f, 1e-2f);
    } else if (n.y < -0.5f) {
      ++bottomVertices;
      EXPECT_NEAR(v.y, -0.15f, 1e-4f);
    }
  }
  EXPECT_GT(topVertices, 2 * static_cast<int>(path.length() / 0.5f));  // a section every ~0.5 units
  EXPECT_EQ(bottomVertices, topVertices);
}

TEST(RoadMeshCreator, FieldsShapeTheSlab) {
  test::FrameDriver frames;
  // A straight ramp rising 5 over 10.
  Road road = MakeRoad({{0, 0, 0}, {0, 5, 10}});
  road.builder->roadWidth = 3;
  road.builder->thickness = 0.5f;
  road.builder->textureTiling = 4;
  const Vector3 slopeNormal = Math::Normalize(Vector3{0, 10, -5});
  struct Case {
    bool flatten;
    Vector3 topNormal;
    Vector3 boundsMin, boundsMax;  // the slab hangs 0.5 below the top along the top's normal
  } cases[] = {
      {false, slopeNormal, {-1.5f, -0.5f * slopeNormal.y, 0}, {1.5f, 5, 10 - 0.5f * slopeNormal.z}},
      {true, Vec3::up, {-1.5f, -0.5f, 0}, {1.5f, 5, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flatten ? "flattened" : "following the slope");
    road.builder->flattenSurface = c.flatten;
    road.builder->TriggerUpdate();
    const Mesh* mesh = RoadMeshOf(*road.object);
    ASSERT_NE(mesh, nullptr);
    test::ExpectNear(mesh->BoundsMin(), c.boundsMin);
    test::ExpectNear(mesh->BoundsMax(), c.boundsMax);
    float maxV = 0;
    for (size_t i = 0; i < mesh->positions.size(); ++i) {
      const Vector3& n = mesh->normals[i];
      bool top = glm::dot(n, c.topNormal) > 0.9999f, bottom = glm::dot(n, -c.topNormal) > 0.9999f;
      bool side = std::abs(std::abs(n.x) - 1) < 1e-4f;
      ASSERT_TRUE(top || bottom || side) << "vertex " << i << " is neither top, bottom nor side";
      maxV = std::max(maxV, mesh->uvs[i].y);
    }
    EXPECT_NEAR(maxV, road.path->length() / 4, 1e-3f);  // one repeat per 4 units
  }
}

TEST(RoadMeshCreator, TheMeshGoesToTheRoadMeshChildOrTheObjectsOwnFilter) {
  test::FrameDriver frames;
  const std::vector<Vector3> anchors = {{0, 0, 0}, {0, 0, 10}};

  // No filter anywhere: a "RoadMesh" child is made once and reused.
  Road made = MakeRoad(anchors);
  made.builder->TriggerUpdate();
  made.builder->TriggerUpdate();
  ASSERT_EQ(made.object->childCount(), 1u);
  EXPECT_EQ(made.object->child(0)->name(), "RoadMesh");
  EXPECT_NE(RoadMeshOf(*made.object), nullptr);

  // The object's own filter, when there is no "RoadMesh" child.
  Road own = MakeRoad(anchors);
  auto* ownFilter = own.object->AddComponent<MeshFilter>();
  own.builder->TriggerUpdate();
  EXPECT_EQ(own.object->childCount(), 0u);
  ASSERT_NE(ownFilter->sharedMesh, nullptr);
  EXPECT_GT(ownFilter->sharedMesh->positions.size(), 0u);

  // A builder on a child finds the path on its parent; the mesh stays in the path's space.
  GameObject* pathObject = GameObject::Create("Path");
  pathObject->AddComponent<RoadPath>()->SetAnchors(anchors);
  GameObject* holder = GameObject::Create("Holder", &pathObject->transform());
  auto* childFilter = GameObject::Create("RoadMesh", &holder->transform())->AddComponent<MeshFilter>();
  holder->AddComponent<RoadMeshCreator>()->TriggerUpdate();
  ASSERT_NE(childFilter->sharedMesh, nullptr);
  EXPECT_NEAR(childFilter->sharedMesh->BoundsMax().z, 10.0f, 1e-3f);

  // No path at all: one warning naming the object, nothing built.
  std::vector<std::string> warnings;
  Log::SetSink([&](LogLevel, std::string_view text) { warnings.emplace_back(text); });
  GameObject* lonely = GameObject::Create("Lonely");
  lonely->AddComponent<RoadMeshCreator>()->TriggerUpdate();
  Log::SetSink(nullptr);
  EXPECT_EQ(lonely->childCount(), 0u);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("\"Lonely\""), std::string::npos) << warnings[0];
}

TEST(RoadMeshCreator, ARebuildMakesANewMeshAndLeavesASharedOldOneAlone) {
  test::FrameDriver frames;
  Road road = MakeRoad({{0, 0, 0}, {0, 0, 10}});
  road.builder->TriggerUpdate();
  MeshPtr before = road.object->FindChild("RoadMesh")->GetComponent<MeshFilter>()->sharedMesh;
  ASSERT_NE(before, nullptr);
  const auto positionsBefore = before->positions;  // e.g. still shown by a copy of this road

  road.path->SetAnchors({{0, 0, 0}, {0, 0, 30}});
  road.builder->TriggerUpdate();
  const Mesh* after = RoadMeshOf(*road.object);
  EXPECT_NE(after, before.get());
  EXPECT_NEAR(after->BoundsMax().z, 30.0f, 1e-3f);
  EXPECT_EQ(before->positions, positionsBefore);
}

}  // namespace
}  // namespace hl
