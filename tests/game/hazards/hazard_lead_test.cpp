// Seeing a hazard coming: on every road, at every camera direction the level's begin can pick,
// each hazard (any of its parts, its frame included) is on the screen of a portrait phone, and
// not hidden behind scenery, for at least a second of driving at full speed before the car
// reaches it; and the finish framing swings the camera round from its own side of the car.
// The camera is the game's: CameraCtrl's framings with the scene's camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/path/road_path.h"
#include "engine/render/queue/screen.h"
#include "engine/render/system/camera.h"
#include "engine/render/system/mesh_renderer.h"
#include "engine/scene/mesh_filter.h"
#include "game/core/level/level_manager.h"
#include "game/core/level/world_manager.h"
#include "game/core/run/camera_ctrl.h"
#include "game/core/run/player_manager.h"
#include "tests/game/hazards/level_scene.h"

using namespace hl;

namespace {

constexpr float FullSpeed = PlayerManager::CommonMaxSpeed;
constexpr float NeededLead = 1.0f;  // seconds
constexpr float Step = 0.25f;       // units of road between two looks
constexpr float Window = 20.0f;     // how far ahead a hazard is looked for (leads are counted up to 2 s)
constexpr float Near = 30.0f;       // scenery further than this from the car hides nothing looked for
constexpr float CarHalfLength = 1.0f;
// Where on the screen a hazard counts as seen: below the in-run screen's top bar (coins,
// progress) and above the banner.
constexpr float SeenTop = 0.09f, SeenBottom = 0.93f;

// The game's follow camera, driven by hand: one LateUpdate per look.
class FollowProbe : public CameraCtrl {
 public:
  void Follow() { LateUpdate(); }
};

struct Box {
  std::vector<Vector3> points;      // points of the part's surface, in the world
  Vector3 min{1e30f}, max{-1e30f};  // world-aligned bounds
};

constexpr size_t PointsPerPart = 64;

Box BoxOf(const GameObject& o, const Mesh& mesh) {
  Box b;
  const Transform& t = o.transform();
  const size_t n = mesh.positions.size(), every = std::max<size_t>(1, n / PointsPerPart);
  for (size_t i = 0; i < n; ++i) {
    const Vector3 p = t.TransformPoint(mesh.positions[i]);
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
    if (i % every == 0) b.points.push_back(p);
  }
  return b;
}

void Boxes(GameObject& o, std::vector<Box>& out) {
  if (!o.activeInHierarchy()) return;
  auto* filter = o.GetComponent<MeshFilter>();
  auto* renderer = o.GetComponent<MeshRenderer>();
  if (filter && renderer && renderer->enabled() && filter->sharedMesh) out.push_back(BoxOf(o, *filter->sharedMesh));
  for (size_t i = 0; i < o.childCount(); ++i) Boxes(*o.child(i), out);
}

// Whether the segment from `a` to `b` passes through the box (short of `b` itself).
bool Crosses(const Vector3& a, const Vector3& b, const Box& box) {
  float t0 = 0, t1 = 0.97f;
  const Vector3 d = b - a;
  for (int k = 0; k < 3; ++k) {
    if (std::abs(d[k]) < 1e-6f) {
      if (a[k] < box.min[k] || a[k] > box.max[k]) return false;
      continue;
    }
    float u = (box.min[k] - a[k]) / d[k], v = (box.max[k] - a[k]) / d[k];
    if (u > v) std::swap(u, v);
    t0 = std::max(t0, u);
    t1 = std::min(t1, v);
    if (t0 > t1) return false;
  }
  return true;
}

struct Hazard {
  std::string name;
  std::vector<Box> parts;
  float reach = 0;  // the distance along the road at which the car's nose meets it
};

struct Lead {
  float seconds = 1e9f;
  std::string where;
};

class HazardLeadTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::SetSize(1080, 2248); }
  void TearDown() override { Screen::SetSize(540, 1124); }
};

TEST_F(HazardLeadTest, EveryHazardShowsASecondAheadOnEveryRoadAtEveryFraming) {
  test::LevelScene scene;
  const size_t roads = scene.lm().roadsTemplates.size();
  ASSERT_GT(roads, 0u);
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  GameObject& probeObject = *GameObject::Create("LeadProbe");
  auto* probeCamera = probeObject.AddComponent<Camera>();
  probeCamera->fieldOfView = camera->fieldOfView;
  probeCamera->nearClipPlane = camera->nearClipPlane;
  probeCamera->farClipPlane = camera->farClipPlane;
  auto* probe = probeObject.AddComponent<FollowProbe>();
  GameObject& car = *GameObject::Create("LeadCar");

  Lead shortest;
  for (size_t road = 0; road < roads; ++road) {
    scene.BeginRoad(static_cast<int>(road), false);
    scene.Frame();
    RoadPath& path = *scene.lm().curRoadPath;
    // The hazards, and where the car meets each.
    std::vector<Hazard> hazards;
    GameObject& layout = *scene.lm().curLevelObstacle;
    for (size_t i = 0; i < layout.childCount(); ++i) {
      GameObject& group = *layout.child(i);
      Hazard h;
      h.name = group.name();
      Boxes(group, h.parts);
      if (h.parts.empty()) continue;
      const float at = path.GetClosestDistanceAlongPath(group.transform().position());
      const Vector3 along = path.GetDirectionAtDistance(at, EndOfPathInstruction::Stop);
      float nearest = 0;
      for (const Box& b : h.parts)
        for (const Vector3& p : b.points) nearest = std::min(nearest, glm::dot(p - group.transform().position(), along));
      h.reach = at + nearest - CarHalfLength;
      hazards.push_back(std::move(h));
    }
    // The scenery that could stand between the camera and the road.
    std::vector<std::string> sceneryNames;
    const WorldManager& world = *scene.lm().worldManager;
    for (const auto& group : world.worlds.at(world.curWorldIdIndex).worldItemGroups)
      for (TemplateRef t : group.groups) sceneryNames.push_back(t->name());
    std::vector<Box> scenery;
    for (size_t i = 0; i < path.gameObject().childCount(); ++i) {
      GameObject& o = *path.gameObject().child(i);
      if (std::find(sceneryNames.begin(), sceneryNames.end(), o.name()) != sceneryNames.end()) Boxes(o, scenery);
    }
    ASSERT_FALSE(scenery.empty()) << "road " << road + 1 << " has scenery";

    for (float r = 0; r <= 0.5001f; r += 0.05f) {
      probe->followDir = Math::Normalize(Vector3{r, 1, 0.5f - r});
      probe->SetTarget(&car.transform());
      probe->OnGameStart();
      // Each hazard's last unbroken stretch of being seen before the car reaches it.
      std::vector<float> seenSince(hazards.size(), -1);
      std::vector<const Box*> nearScenery;
      for (float s = 0; s <= path.length(); s += Step) {
        car.transform().SetPosition(path.GetPointAtDistance(s, EndOfPathInstruction::Stop));
        car.transform().SetRotation(path.GetRotationAtDistance(s, EndOfPathInstruction::Stop));
        probe->Follow();
        const Vector3 eye = probeObject.transform().position();
        const Vector3 at = car.transform().position();
        nearScenery.clear();
        for (const Box& o : scenery)
          if (glm::length((o.min + o.max) * 0.5f - at) < Near) nearScenery.push_back(&o);
        for (size_t k = 0; k < hazards.size(); ++k) {
          const Hazard& h = hazards[k];
          if (s > h.reach || s < h.reach - Window) continue;
          bool seen = false;
          for (const Box& b : h.parts) {
            for (const Vector3& p : b.points) {
              const Vector3 v = probeCamera->WorldToViewportPoint(p);
              if (v.z <= 0 || v.x < 0 || v.x > 1 || v.y < SeenTop || v.y > SeenBottom) continue;
              if (std::none_of(nearScenery.begin(), nearScenery.end(), [&](const Box* o) { return Crosses(eye, p, *o); })) {
                seen = true;
                break;
              }
            }
            if (seen) break;
          }
          if (!seen) seenSince[k] = -1;
          else if (seenSince[k] < 0) seenSince[k] = s;
        }
      }
      // Past the finish line the camera swings behind the car: from the camera's own side, never
      // across to the other (the whip of half a turn when roads came towards the camera).
      const Vector3 before = probe->followDir;
      car.transform().SetRotation(path.GetRotationAtDistance(path.length() - LevelManager::FinishLineFromEnd, EndOfPathInstruction::Stop));
      probe->OnReachFinal();
      const Vector2 from = glm::normalize(Vector2{before.x, before.z}), to = glm::normalize(Vector2{probe->followDir.x, probe->followDir.z});
      EXPECT_GT(glm::dot(from, to), 0.5f) << "road " << road + 1 << ", framing r=" << r << ": the finish framing turns "
                                          << glm::degrees(std::acos(glm::dot(from, to))) << " degrees round the car";
      for (size_t k = 0; k < hazards.size(); ++k) {
        const float lead = seenSince[k] < 0 ? 0 : (hazards[k].reach - seenSince[k]) / FullSpeed;
        char where[160];
        std::snprintf(where, sizeof where, "road %zu, %s at %.0f of %.0f, framing r=%.2f", road + 1, hazards[k].name.c_str(),
                      hazards[k].reach, path.length(), r);
        EXPECT_GE(lead, NeededLead) << where << ": seen only " << lead << " s ahead";
        if (lead < shortest.seconds) shortest = {lead, where};
      }
    }
  }
  std::printf("shortest hazard lead: %.2f s (%s)\n", shortest.seconds, shortest.where.c_str());
  RecordProperty("shortest_lead_seconds", std::to_string(shortest.seconds));
}

}  // namespace
