// Contacts between the car and the hazards of a built level: when they fail the run, when they
// burst, what a revive removes, and the coin piles and finish-zone bursts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/path/road_path.h"
#include "engine/physics/collider.h"
#include "engine/platform/desktop_vibrator.h"
#include "engine/render/effects/particle_system.h"
#include "game/core/level/collision_layers.h"
#include "game/core/hazards/money_pile.h"
#include "game/core/hazards/obstacle.h"
#include "game/core/effects/reach_final_effect.h"
#include "game/core/hazards/path_follower.h"
#include "game/core/run/player.h"
#include "game/core/run/player_manager.h"
#include "game/screens/run/restart_panel.h"
#include "game/core/ui/ui_manager.h"
#include "tests/game/hazards/level_scene.h"

using namespace hl;

namespace {

class ObstacleContactTest : public ::testing::Test {
 protected:
  // Runs after the scene member is built and its first frame has passed, so sounds and vibrations
  // from start-up or from an earlier test do not enter the counts.
  void SetUp() override {
    AudioSystem::ClearHistory();
    DesktopVibrator::Instance().Reset();
  }

  test::LevelScene scene;
  GameManager& gm() { return scene.gm(); }
  Player& car() { return *gm().playerManager->curPlayer; }
  // The car's body: the box tagged "Player" that hazards recognise.
  Collider& body() {
    Transform* t = car().transform().Find("Body");
    return *t->gameObject().GetComponent<Collider>();
  }
  // The car's second collider, which the tests pass in as the wrong one to show that a handler
  // ignores it.
  Collider& model() { return *car().transform().Find("Model")->gameObject().GetComponent<Collider>(); }
  // A snapshot of raw pointers in layout order. They go stale when a group is destroyed or the
  // level is rebuilt, so tests that look later keep a Ref instead.
  std::vector<GameObject*> groups() {
    std::vector<GameObject*> out;
    GameObject* layout = scene.lm().curLevelObstacle.get();
    for (size_t i = 0; i < layout->childCount(); ++i) out.push_back(layout->child(i));
    return out;
  }
  // The first hazard part of a group (an object tagged "Obstacle" carrying an Obstacle).
  Obstacle& PartOf(GameObject& group) {
    std::vector<Obstacle*> parts;
    group.GetComponentsInChildren(parts);
    // The group must hold at least one Obstacle, since front() on an empty vector is undefined.
    return *parts.front();
  }
  // Calls the hazard's collision handler directly. Nothing moves and no frame runs, so whatever
  // the handler does at once can be checked on the next line.
  void Touch(Obstacle& o, Collider& with) { ComponentDispatch::CollisionEnter(o, with); }
  // The order matters: BeginRoad clears hasStart, so GameStart has to come after the build for
  // contacts to meet a running game.
  void StartRun(int road, bool bonus) {
    scene.BeginRoad(road, bonus);
    scene.Frame();
    gm().GameStart();
  }
};

TEST_F(ObstacleContactTest, EveryHazardPartIsReadyAndEveryGroupTagged) {
  StartRun(5, false);
  for (GameObject* g : groups()) {
    EXPECT_EQ(g->tag(), "ObstacleItem");
    std::vector<Obstacle*> parts;
    g->GetComponentsInChildren(parts);
    EXPECT_FALSE(parts.empty()) << g->name() << " has no deadly part";
  }
  for (GameObject* o : GameObject::FindGameObjectsWithTag("Obstacle")) {
    // Fatal, because the next line dereferences the same component.
    ASSERT_NE(o->GetComponent<Obstacle>(), nullptr) << o->name();
    EXPECT_FALSE(o->GetComponent<Obstacle>()->hasCollide);
  }
}

TEST_F(ObstacleContactTest, TheFirstContactFailsTheRunAndASecondOneDoesNothing) {
  StartRun(2, false);
  GameObject* group = groups()[1];
  Obstacle& part = PartOf(*group);
  // The counter is static and keeps its value from test to test, so the checks compare against
  // this reading and not against zero.
  const int fails = GameManager::failedRuns;
  Touch(part, model());  // the car's untagged model collider is not the body hazards react to
  EXPECT_FALSE(part.hasCollide);

  Touch(part, body());
  // No frame has run since the contact, so this check and those down to the vibration show what
  // the handler does immediately.
  EXPECT_TRUE(part.hasCollide);
  EXPECT_EQ(GameManager::failedRuns, fails + 1);
  EXPECT_FALSE(gm().hasStart);
  EXPECT_EQ(car().curObstacle.get(), group) << "the car remembers the whole group";
  EXPECT_FALSE(car().gameObject().activeSelf()) << "the car is hidden";
  ASSERT_FALSE(AudioSystem::PlayedNames().empty());
  EXPECT_EQ(AudioSystem::PlayedNames().back(), "PlayerDie");
  EXPECT_EQ(DesktopVibrator::Instance().LastMs(), 50);
  scene.Frame();
  EXPECT_NE(GameObject::Find("PlayerDie"), nullptr) << "the death effect plays";

  Touch(part, body());
  // The count of fails and the vibrator's call count must both stay put. SetUp cleared the
  // vibrator, so the single call is the first contact's.
  EXPECT_EQ(GameManager::failedRuns, fails + 1);
  EXPECT_EQ(DesktopVibrator::Instance().CallCount(), 1);
}

// Minimised (or covered by an ad) with the revive screen up: the countdown waits for the player.
TEST_F(ObstacleContactTest, TheReviveCountdownHoldsWhileTheGameIsMinimised) {
  StartRun(2, false);
  Touch(PartOf(*groups()[1]), body());
  // The revive screen comes up some time after the fail. This wait has to outlast that delay yet
  // end before the countdown does, or the panel would not be showing.
  scene.Seconds(2.5f);
  GameObject* revive = UIManager::Instance->GetPanel("RevivePanel");
  ASSERT_TRUE(revive && revive->activeSelf());
  const float clock = Time::time();
  AppLifecycle::SetMinimised(true);
  // Seconds turns the time into a number of frames, so it ends even though the game clock stands
  // still. A loop waiting for the clock to advance would hang here.
  scene.Seconds(RestartPanel::CountDownSeconds + 30);
  EXPECT_TRUE(revive->activeSelf()) << "no restart while away";
  EXPECT_EQ(Time::time(), clock);
  AppLifecycle::SetMinimised(false);
  // Part of the countdown had already run before the game was minimised, so its full length plus
  // half a second is enough whether it resumes or starts afresh.
  scene.Seconds(RestartPanel::CountDownSeconds + 0.5f);
  EXPECT_FALSE(revive->activeSelf()) << "the countdown runs out once back";
}

TEST_F(ObstacleContactTest, AfterTheFinishLineAContactDoesNothingAndTheHazardStaysReady) {
  StartRun(2, false);
  // Sets the flag by hand in place of driving to the finish, while hasStart stays true, so the
  // contact is ignored because of the finish alone.
  gm().hasReachFinal = true;
  Obstacle& part = PartOf(*groups()[0]);
  const int fails = GameManager::failedRuns;
  Touch(part, body());
  EXPECT_FALSE(part.hasCollide);
  EXPECT_EQ(GameManager::failedRuns, fails);
  EXPECT_TRUE(gm().hasStart);
  EXPECT_TRUE(car().gameObject().activeSelf());
}

TEST_F(ObstacleContactTest, OnABonusLevelAContactBurstsTheHazardAndTheRunGoesOn) {
  StartRun(4, true);
  // A known balance, so the check further down shows that bursting a hazard neither pays nor costs
  // coins.
  PlayerData::GetInstance()->SetCoin(70);
  Obstacle& part = PartOf(*groups()[0]);
  // The handle and the position are taken before the contact, because the part is destroyed by the
  // end of the next frame and must not be read after that.
  Ref<GameObject> partObject(part.gameObject());
  const Vector3 where = part.transform().position();
  Touch(part, body());
  scene.Frame();
  EXPECT_FALSE(partObject) << "the hazard part is gone";
  EXPECT_TRUE(gm().hasStart);
  EXPECT_TRUE(car().gameObject().activeSelf());
  EXPECT_EQ(PlayerData::GetInstance()->Coin(), 70);
  GameObject* burst = GameObject::Find("ObstacleDie");
  ASSERT_NE(burst, nullptr);
  EXPECT_LT(glm::length(burst->transform().position() - where), 1e-3f);
  // Just past the five seconds the burst lasts, on top of the frame already run.
  scene.Seconds(5.1f);
  EXPECT_EQ(GameObject::Find("ObstacleDie"), nullptr) << "the burst removes itself after 5 s";
}

TEST_F(ObstacleContactTest, AReviveRemovesTheKillingGroupAndNothingElse) {
  StartRun(6, false);
  auto all = groups();
  ASSERT_GE(all.size(), 3u);
  GameObject* killer = all[1];
  // Handles to every group but the killer, so that a revive clearing too much would show up as one
  // that has turned false.
  std::vector<Ref<GameObject>> others;
  for (GameObject* g : all)
    if (g != killer) others.emplace_back(g);
  Ref<GameObject> killerRef(killer);
  // Set before the contact, so the fail happens at a known place and the resumed distance can be
  // compared with it.
  car().GetPathFollower()->distanceTravelled = 31;
  Touch(PartOf(*killer), body());
  scene.Seconds(2.5f);
  gm().Revive();
  scene.Frame();
  EXPECT_FALSE(killerRef);
  for (auto& g : others) EXPECT_TRUE(g);
  EXPECT_TRUE(car().gameObject().activeSelf());
  EXPECT_TRUE(gm().hasStart);
  EXPECT_EQ(car().Speed(), 0.0f);
  // Speed is zero after the revive, so the frame in between must not have carried the car away
  // from 31.
  EXPECT_NEAR(car().GetPathFollower()->distanceTravelled, 31, 1e-4f) << "the run resumes where it stopped";
}

TEST_F(ObstacleContactTest, DrivingIntoAHazardFailsTheRunThroughThePhysics) {
  // The first hazard of the first road is a shuttle resting off the road, then crossing it:
  // park the car across its track and let it come.
  StartRun(0, false);
  GameObject* group = groups()[0];
  RoadPath& road = *scene.lm().curRoadPath;
  // Projects the hazard group's position onto the road. The resulting distance, given to the
  // follower, puts the car level with the group.
  const float at = road.GetClosestDistanceAlongPath(group->transform().position());
  PathFollower& follower = *car().GetPathFollower();
  follower.distanceTravelled = at;
  const int fails = GameManager::failedRuns;
  // Stops at the first fail, which lets the next check ask for exactly one more. The 300 frames
  // bound the wait if the shuttle misses the car.
  for (int i = 0; i < 300 && GameManager::failedRuns == fails; ++i) scene.Frame();
  EXPECT_EQ(GameManager::failedRuns, fails + 1);
  EXPECT_EQ(car().curObstacle.get(), group);
}

TEST_F(ObstacleContactTest, ACoinPilePaysTenOnceAndDisappears) {
  StartRun(1, true);
  PlayerData::GetInstance()->SetCoin(5);
  GameObject* pile = GameObject::Find("MoneyPile");
  ASSERT_NE(pile, nullptr);
  Ref<GameObject> pileRef(pile);
  // The coin component may sit on a child of the pile, so the handle above is taken on the pile's
  // root to show that all of it disappears.
  MoneyPile* coins = pile->GetComponentInChildren<MoneyPile>();
  ASSERT_NE(coins, nullptr);
  ComponentDispatch::CollisionEnter(*coins, model());
  EXPECT_EQ(PlayerData::GetInstance()->Coin(), 5) << "only the car's body collects";
  ComponentDispatch::CollisionEnter(*coins, body());
  // Sent before any frame has run, while the pile's object still exists, so the pile itself has to
  // refuse a second payment: 5 + 10 = 15, not 25.
  ComponentDispatch::CollisionEnter(*coins, body());
  EXPECT_EQ(PlayerData::GetInstance()->Coin(), 15);
  scene.Frame();
  EXPECT_FALSE(pileRef) << "the whole pile goes";
}

TEST_F(ObstacleContactTest, FinishZoneBurstsFireOnlyAfterTheFinishLine) {
  StartRun(0, false);
  GameObject* effect = GameObject::Find("ReachFinalEffect");
  ASSERT_NE(effect, nullptr);
  Ref<GameObject> ref(effect);
  ReachFinalEffect* burst = effect->GetComponent<ReachFinalEffect>();
  ASSERT_NE(burst, nullptr);
  ComponentDispatch::TriggerEnter(*burst, body());
  // Longer than the ten seconds an effect lasts once fired, so a burst set off too early would
  // already have removed itself.
  scene.Seconds(11);
  EXPECT_TRUE(ref) << "before the finish line it stays";
  EXPECT_EQ(DesktopVibrator::Instance().CallCount(), 0);

  gm().hasReachFinal = true;
  ComponentDispatch::TriggerEnter(*burst, model());
  EXPECT_EQ(DesktopVibrator::Instance().CallCount(), 0) << "only the car's body sets it off";
  ComponentDispatch::TriggerEnter(*burst, body());
  EXPECT_EQ(DesktopVibrator::Instance().LastMs(), 30);
  std::vector<ParticleSystem*> particles;
  effect->GetComponentsInChildren(particles);
  ASSERT_FALSE(particles.empty());
  for (ParticleSystem* ps : particles) EXPECT_TRUE(ps->isPlaying());
  // The two waits bracket the ten seconds: still there at 9.8, gone at 10.1.
  scene.Seconds(9.8f);
  EXPECT_TRUE(ref);
  scene.Seconds(0.3f);
  EXPECT_FALSE(ref) << "gone 10 s after its burst";
}

}  // namespace

namespace {

// Every road, common and bonus: each collider the build made sits on the layer that lets it
// meet the car and nothing else (a default-layer collider would be tested against every hazard).
TEST(CollisionLayersTest, EveryColliderOfEveryBuildMeetsOnlyWhatMatters) {
  // One scene serves all the builds, so each road is also checked after the one before it has been
  // torn down.
  test::LevelScene scene;
  for (bool bonus : {false, true})
    for (int road = 0; road < static_cast<int>(scene.lm().roadsTemplates.size()); ++road) {
      SCOPED_TRACE(std::to_string(road) + (bonus ? " bonus" : ""));
      scene.BeginRoad(road, bonus);
      scene.Frame();
      GameObject& car = scene.gm().playerManager->curPlayer->gameObject();
      GameObject& layout = *scene.lm().curLevelObstacle;
      size_t seen = 0;
      SceneManager::ForEachLoadedObject([&](GameObject& o) {
        // Inactive objects, and any still waiting to be destroyed, are not part of the current
        // build and would spoil the check.
        if (!o.activeInHierarchy() || o.IsDestroyQueued()) return;
        std::vector<Collider*> colliders;
        o.GetComponents(colliders);
        for (Collider* c : colliders) {
          ++seen;
          if (o.transform().IsChildOf(car.transform())) {
            EXPECT_EQ(c->layer(), CollisionLayers::Car) << o.name();
            // The mask is a set of layer bits. With the Car bit clear, the car's own colliders do
            // not ask to touch one another.
            EXPECT_EQ(c->touchMask() & CollisionLayers::Car, 0u) << o.name();
          } else {
            // Anything under the obstacle layout has to be a Hazard; whatever else lies outside
            // the car, such as the props along the road, has to be a Prop.
            EXPECT_EQ(c->layer(), o.transform().IsChildOf(layout.transform()) ? CollisionLayers::Hazard : CollisionLayers::Prop)
                << o.name();
            // Equality, not a bit test: a single extra bit in the mask would have hazards and
            // props tested against more than the car.
            EXPECT_EQ(c->touchMask(), CollisionLayers::Car) << o.name();
          }
        }
      });
      // Guards against an empty pass: if the walk found no colliders, the checks inside it would
      // not run at all.
      EXPECT_GT(seen, 3u);
    }
}

}  // namespace
