// The level builder on the game's own data: where the props stand, which road a level gets,
// what a rebuild leaves behind, and the weighted scenery draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/path/road_path.h"
#include "engine/render/materials/material.h"
#include "game/core/level/world_manager.h"
#include "tests/game/hazards/level_scene.h"

using namespace hl;

namespace {

// Absolute slack on each axis, in world units. It is a tenth of the finish line's 0.01 lift, so a
// finish line left at road height still fails its check.
constexpr float Tolerance = 1e-3f;

// Each axis gets its own non-fatal check, so a misplaced prop reports all the axes that are off
// and the test goes on to the next prop.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, Tolerance) << what;
  EXPECT_NEAR(a.y, b.y, Tolerance) << what;
  EXPECT_NEAR(a.z, b.z, Tolerance) << what;
}

// The props (and scenery) hang under the road path's object.
std::vector<GameObject*> PropsNamed(RoadPath& path, const std::string& name) {
  // Direct children are searched, not deeper descendants, and an object waiting for destruction
  // does not count as a standing prop.
  std::vector<GameObject*> out;
  GameObject& holder = path.gameObject();
  for (size_t i = 0; i < holder.childCount(); ++i)
    if (holder.child(i)->name() == name && !holder.child(i)->IsDestroyQueued()) out.push_back(holder.child(i));
  return out;
}

// Where a prop placed on the path with `offset` (in the path object's frame) must stand.
Vector3 Placed(RoadPath& path, const Vector3& onPath, const Vector3& offset) {
  Transform& t = path.transform();
  // The offset is added between the two conversions, so it follows the path object's own axes.
  // Adding it to the world point would agree only while those axes match the world's.
  return t.TransformPoint(t.InverseTransformPoint(onPath) + offset);
}

class LevelBuildTest : public ::testing::Test {
 protected:
  test::LevelScene scene;
  LevelManager& lm() { return scene.lm(); }
  // Looked up anew on each call because a build replaces the road. A reference taken before
  // BeginRoad or OnLevelBegin must not be used after it.
  RoadPath& path() { return *lm().curRoadPath; }
  int roadCount() { return static_cast<int>(lm().roadsTemplates.size()); }
};

TEST_F(LevelBuildTest, PropsStandWhereTheLayoutSaysOnCommonAndBonusLevels) {
  struct Case {
    int road;
    bool bonus;
  };
  // The first and the last road, each built both ways in the same scene, so every case after the
  // first also runs as a rebuild over the one before.
  for (Case c : {Case{0, false}, Case{0, true}, Case{roadCount() - 1, false}, Case{roadCount() - 1, true}}) {
    SCOPED_TRACE("road " + std::to_string(c.road) + (c.bonus ? " bonus" : " common"));
    scene.BeginRoad(c.road, c.bonus);
    scene.Frame();
    RoadPath& p = path();
    const float L = p.length();
    // Time 1 has to give the road's last point, so the reads stop at the end instead of wrapping
    // round to the start.
    const auto stop = EndOfPathInstruction::Stop;

    auto finish = PropsNamed(p, "FinishLine");
    // Fatal, because the next line indexes the vector. The same holds for the other size checks
    // here, and a failure also skips the remaining cases.
    ASSERT_EQ(finish.size(), 1u);
    ExpectNear(finish[0]->transform().position(), Placed(p, p.GetPointAtDistance(L - 7, stop), {0, 0.01f, 0}),
               "finish line 7 before the end, raised 0.01");

    auto effects = PropsNamed(p, "ReachFinalEffect");
    ASSERT_EQ(effects.size(), 3u);
    // The index ties child order to position: the first effect must be the one farthest from the
    // end, L-5, and the third the nearest, L-1.
    for (int i = 0; i < 3; ++i)
      ExpectNear(effects[i]->transform().position(), p.GetPointAtDistance(L - 5 + 2 * i, stop),
                 "finish-zone effects at L-5, L-3, L-1");

    auto chest = PropsNamed(p, "RewardBox");
    ASSERT_EQ(chest.size(), 1u);
    EXPECT_EQ(lm().curRewardBox.get(), chest[0]);
    ExpectNear(chest[0]->transform().position(), Placed(p, p.GetPointAtTime(1, stop), {0, 0.35f, 0}),
               "chest at the end, raised 0.35");
    ExpectNear(chest[0]->transform().localScale(), Vec3::one, "chest scale");

    for (auto [name, t] : {std::pair<const char*, float>{"RoadStart", 0.0f}, {"RoadEnd", 1.0f}}) {
      auto piece = PropsNamed(p, name);
      ASSERT_EQ(piece.size(), 1u) << name;
      ExpectNear(piece[0]->transform().position(), Placed(p, p.GetPointAtTime(t, stop), {0, -0.25f, 0}), name);
      ExpectNear(piece[0]->transform().localScale(), Vector3(10), name);
      // The platform's top stands over the road it covers: two surfaces at one depth draw as
      // shards of both.
      const GameObject* model = piece[0]->FindChild("Model");
      ASSERT_NE(model, nullptr) << name;
      // Where the platform covers the road: the end platform from its model's back edge to the
      // road's end, the start platform only at the road's first point.
      const float top = model->transform().position().y;
      const float from = t == 0 ? 0 : p.GetClosestDistanceAlongPath(model->transform().position());
      // For the start platform both bounds are 0 and the body runs once, at d = 0. For the end
      // platform it samples every 0.1 from the model's origin up to the road's end.
      for (float d = from; d <= (t == 0 ? 0.0f : L); d += 0.1f)
        EXPECT_GT(top - p.GetPointAtDistance(d, stop).y, 0.015f) << name << ": the road shows through at " << d;
    }

    // Striped gates mark the hazards of a common level; a bonus level's harmless ones stand bare.
    int gates = 0;
    // A std::function, because the lambda has to call itself by name. The rfind at position 0 is a
    // prefix test, so names that add something after HazardGateName count too, while inactive
    // gates do not.
    std::function<void(GameObject&)> count = [&](GameObject& o) {
      if (o.activeInHierarchy() && o.name().rfind(LevelManager::HazardGateName, 0) == 0) ++gates;
      for (size_t i = 0; i < o.childCount(); ++i) count(*o.child(i));
    };
    count(*lm().curLevelObstacle);
    // Two truth values are compared, not a number of gates: any positive count passes on a common
    // level, and just zero passes on a bonus one.
    EXPECT_EQ(gates > 0, !c.bonus) << gates << " gates";

    auto piles = PropsNamed(p, "MoneyPile");
    if (!c.bonus) {
      EXPECT_TRUE(piles.empty()) << "coin piles only on bonus levels";
      continue;
    }
    // Steps 5 to 35 inclusive make 31 piles, the first at 5/40 = 0.125 of the road and the last at
    // 35/40 = 0.875, in child order.
    ASSERT_EQ(piles.size(), 31u);
    for (int i = 5; i <= 35; ++i)
      ExpectNear(piles[i - 5]->transform().position(), p.GetPointAtTime(i / 40.0f, stop), "coin pile at i / 40");
  }
}

TEST_F(LevelBuildTest, EachLevelHasItsRoadUntilTheRoadsRunOutThenAnyRoad) {
  for (int level = 1; level <= roadCount(); ++level) {
    // OnLevelBegin is called without the forced index that BeginRoad sets, so the saved level
    // picks the road. Levels count from 1 and roads from 0: level 1 gives index 0 and the object
    // "Road01".
    PlayerData::GetInstance()->SetCurLevel(level);
    lm().OnLevelBegin();
    EXPECT_EQ(lm().currentLevelIndex, level - 1);
    char name[16];
    std::snprintf(name, sizeof name, "Road%02d", level);
    EXPECT_EQ(path().gameObject().parent()->name(), name);
    EXPECT_EQ(lm().mat_Obstacle->GetColor("_Color"), *Color::ParseHtml("#292929"));
    scene.Frame();
  }
  // Past the last road a random road, drawn again on a rebuild; every bonus level draws its
  // road once, and building it again (back from the customize screen) keeps it.
  for (bool bonus : {false, true}) {
    std::set<int> seen;
    scene.gm().isBonusLevel = bonus;
    PlayerData::GetInstance()->SetCurLevel(bonus ? 3 : roadCount() + 7);
    for (int i = 0; i < 40; ++i) {
      // Moves on to a new bonus level each round, 3, 5, 7 and so on up to 81. Staying on one level
      // would keep its road, and the set would hold a single entry.
      if (bonus) PlayerData::GetInstance()->SetCurLevel(3 + 2 * i);
      lm().OnLevelBegin();
      ASSERT_GE(lm().currentLevelIndex, 0);
      ASSERT_LT(lm().currentLevelIndex, roadCount());
      seen.insert(lm().currentLevelIndex);
      if (bonus) {
        const int road = lm().currentLevelIndex;
        lm().OnLevelBegin();
        EXPECT_EQ(lm().currentLevelIndex, road) << "a bonus level's rebuild keeps its road";
      }
      scene.Frame();
    }
    // A loose bound against a draw that is stuck or nearly so: 40 even draws among 20 roads would
    // show about 17 different ones.
    EXPECT_GT(seen.size(), 5u) << (bonus ? "bonus levels" : "levels past the last road") << " draw their road";
    EXPECT_EQ(lm().mat_Obstacle->GetColor("_Color"), *Color::ParseHtml(bonus ? "#FF4580" : "#292929"));
  }
}

TEST_F(LevelBuildTest, ARebuildRemovesEveryPropSceneryItemAndHazardOfThePreviousOne) {
  PlayerData::GetInstance()->SetCurLevel(4);  // a restart of level 4 builds road 3 again
  scene.BeginRoad(3, false);
  scene.Frame();
  // A Ref turns false once its object is destroyed, so it can be tested after the rebuild, when a
  // raw pointer would dangle.
  std::vector<Ref<GameObject>> old;
  GameObject& holder = path().gameObject();
  old.emplace_back(holder.parent());
  for (size_t i = 0; i < holder.childCount(); ++i) old.emplace_back(holder.child(i));
  old.emplace_back(lm().curLevelObstacle.get());
  const auto hazards = GameObject::FindGameObjectsWithTag("Obstacle");
  for (GameObject* h : hazards) old.emplace_back(h);
  ASSERT_GT(holder.childCount(), 40u) << "props and scenery under the road path";
  ASSERT_FALSE(hazards.empty());

  // BeginRoad has put the forced index back to -1, so this build finds road 3 through the saved
  // level 4.
  scene.gm().Restart();
  scene.Frame();
  for (const Ref<GameObject>& o : old) EXPECT_FALSE(o) << "left over from the previous build";
  EXPECT_EQ(lm().currentLevelIndex, 3);
  // The pointers in hazards are dead by now; just the vector's size may be used.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Obstacle").size(), hazards.size()) << "one set of hazards";
  int roads = 0;
  SceneManager::ForEachLoadedObject([&](GameObject& o) { roads += o.GetComponent<RoadPath>() && o.parent() && o.parent()->name().rfind("Road", 0) == 0; });
  EXPECT_EQ(roads, 1) << "one road";
}

TEST_F(LevelBuildTest, SceneryStandsBesideTheRoadTurnedOnlyAboutTheVertical) {
  RoadPath& p = path();
  GameObject& holder = p.gameObject();
  int items = 0;
  for (size_t i = 0; i < holder.childCount(); ++i) {
    GameObject* item = holder.child(i);
    // Whatever is not a known prop counts as scenery. Coin piles are missing from the list because
    // this test uses the common level the fixture starts with.
    if (item->name().find("Road") == 0 || item->name() == "Ground" || item->name() == "FinishLine" ||
        item->name() == "ReachFinalEffect" || item->name() == "RewardBox")
      continue;
    ++items;
    const Vector3 pos = item->transform().position();
    const float d = p.GetClosestDistanceAlongPath(pos);
    const Vector3 centre = p.GetPointAtDistance(d, EndOfPathInstruction::Loop);
    // This is the full 3D distance from the centre line, so an item raised or sunk beside the road
    // uses up the slack as well.
    EXPECT_NEAR(glm::length(pos - centre), 0.8f, 0.02f) << item->name();
    const Vector3 e = item->transform().eulerAngles();
    // Angles run round at 360, so a tiny negative tilt reads as nearly a full turn: 359.995 gives
    // min(359.995, 0.005) = 0.005 and passes.
    EXPECT_NEAR(std::min(e.x, 360 - e.x), 0, 0.01f) << item->name();
    EXPECT_NEAR(std::min(e.z, 360 - e.z), 0, 0.01f) << item->name();
  }
  // At least one item per Interval, less one for the ends: a length of 120 with an Interval of 2
  // would need 59.
  EXPECT_GE(items, static_cast<int>(p.length() / scene.gm().levelManager->worldManager->Interval) - 1);
}

TEST(WorldDraw, TheWeightTestIsLessOrEqualAndFollowsTheWeights) {
  GameObject* a = nullptr;
  GameObject* b = nullptr;
  // ta and tb own the templates, while a and b merely borrow them, so the owners must live as long
  // as the groups are used.
  auto ta = GameObject::CreateTemplate("A");
  auto tb = GameObject::CreateTemplate("B");
  a = ta.get();
  b = tb.get();
  World world;
  EXPECT_EQ(world.GetRandomItemGroupByWeight(), nullptr) << "no groups, nothing drawn";

  // Weights of nothing: S × r is 0 whatever r is, and 0 <= 0 takes the first group.
  world.worldItemGroups = {{0, {a}}, {0, {b}}};
  for (int i = 0; i < 50; ++i) ASSERT_EQ((*world.GetRandomItemGroupByWeight())[0], a);

  world.worldItemGroups = {{1, {a}}, {3, {b}}};
  // A fixed seed makes the 4000 draws the same on every run, so the share below cannot pass once
  // and fail the next time.
  Random::InitState(5);
  int firsts = 0;
  const int draws = 4000;
  for (int i = 0; i < draws; ++i) firsts += (*world.GetRandomItemGroupByWeight())[0] == a;
  // The first group should win 1 / (1 + 3) = 0.25 of the draws. One standard deviation at 4000
  // draws is about 0.007, so 0.03 leaves more than four of them.
  EXPECT_NEAR(firsts / static_cast<double>(draws), 0.25, 0.03);
}

}  // namespace
