// When contacts begin, who hears them, and what hooks may do meanwhile.
#include "tests/engine/physics/physics_fixture.h"

using namespace hl;
using namespace hl::test;

namespace {

// Moves its object along +x at a fixed speed every frame.
class Mover : public Behaviour<Mover> {
 public:
  float speed = 6;

 protected:
  void Update() override { transform().Translate(Vector3(speed * Time::deltaTime(), 0, 0), Space::World); }
};

class ContactsTest : public PhysicsTest {};

TEST_F(ContactsTest, BeginFiresOnceWhileTouchingAndAgainAfterSeparating) {
  Box("a", {5, 0, 0});
  Box("b", {0, 0, 0});
  GameObject* a = GameObject::Find("a");
  frames.Frame();
  EXPECT_EQ(CountFor("a"), 0u);

  a->transform().SetPosition({0.5f, 0, 0});
  frames.Frames(5);  // overlapping, and moved within the overlap
  a->transform().SetPosition({0.7f, 0.1f, 0});
  frames.Frames(5);
  EXPECT_EQ(CountFor("a"), 1u);
  EXPECT_EQ(CountFor("b"), 1u);
  EXPECT_EQ(PhysicsWorld::TouchingPairCount(), 1u);

  a->transform().SetPosition({1.5f, 0, 0});
  frames.Frame();
  EXPECT_EQ(PhysicsWorld::TouchingPairCount(), 0u);
  a->transform().SetPosition({0.9f, 0, 0});
  frames.Frame();
  EXPECT_EQ(CountFor("a"), 2u);
  EXPECT_EQ(CountFor("b"), 2u);
}

TEST_F(ContactsTest, FacesThatMeetExactlyTouch) {
  Box("a", {1, 0, 0});
  Box("b", {0, 0, 0});
  Box("c", {0, 1.01f, 0});
  frames.Frame();
  ASSERT_EQ(Contacts().size(), 2u);  // a with b; c is a hundredth apart
  EXPECT_EQ(CountFor("c"), 0u);
}

TEST_F(ContactsTest, BothSidesHearItWithTheOthersCollider) {
  BoxCollider* a = Box("a", {0, 0, 0});
  SphereCollider* b = Sphere("b", {0.8f, 0, 0});
  b->gameObject().AddComponent<ContactProbe>();  // every component of the object hears it
  frames.Frame();
  ASSERT_EQ(Contacts().size(), 3u);
  for (auto& c : Contacts()) EXPECT_EQ(c.otherCollider, c.self == "a" ? static_cast<Collider*>(b) : a) << c.self;
  EXPECT_EQ(CountFor("b"), 2u);
}

TEST_F(ContactsTest, EitherSideBeingATriggerMakesItATriggerContactForBoth) {
  struct Case {
    bool aTrigger, bTrigger;
    const char* kind;
  };
  for (Case k : {Case{false, false, "collision"}, Case{true, false, "trigger"}, Case{false, true, "trigger"},
                 Case{true, true, "trigger"}}) {
    SCOPED_TRACE(std::string("a trigger ") + (k.aTrigger ? "yes" : "no") + ", b trigger " + (k.bTrigger ? "yes" : "no"));
    SceneManager::Reset();
    Contacts().clear();
    Box("a", {0, 0, 0})->isTrigger = k.aTrigger;
    Box("b", {0.5f, 0, 0})->isTrigger = k.bTrigger;
    frames.Frame();
    ASSERT_EQ(Contacts().size(), 2u);
    EXPECT_EQ(Contacts()[0].kind, k.kind);
    EXPECT_EQ(Contacts()[1].kind, k.kind);
  }
}

TEST_F(ContactsTest, ObjectMovedByItsUpdateHitsAStaticBoxOnTheFrameItArrives) {
  SphereCollider* ball = Sphere("ball", {-5, 0, 0});
  ball->gameObject().AddComponent<Mover>();  // 0.1 a frame
  Box("wall", {0, 0, 0});
  int hitFrame = -1;
  for (int f = 1; f <= 60 && hitFrame < 0; ++f) {
    frames.Frame();
    if (!Contacts().empty()) hitFrame = f;
  }
  // The ball's surface reaches the wall's face (x = -0.5) after 4 units, 40 frames.
  EXPECT_NEAR(hitFrame, 40, 1);
  frames.Frames(10);  // it passes through: still the one contact
  EXPECT_EQ(CountFor("ball"), 1u);
  EXPECT_EQ(CountFor("wall"), 1u);
}

TEST_F(ContactsTest, ChildColliderFollowsItsParentsMotion) {
  GameObject* car = At("car", {-3, 0, 0});
  GameObject* body = GameObject::Create("body", &car->transform());
  body->transform().SetLocalPosition({0, 0, 2});
  body->AddComponent<ContactProbe>();
  body->AddComponent<BoxCollider>();
  Box("hazard", {0, 0, 2});
  frames.Frame();
  EXPECT_TRUE(Contacts().empty());
  car->transform().SetPosition({0, 0, 0});  // only the parent moves
  frames.Frame();
  EXPECT_EQ(CountFor("body"), 1u);
}

TEST_F(ContactsTest, ColliderDisabledAndEnabledAgainStartsAfresh) {
  BoxCollider* a = Box("a", {0, 0, 0});
  Box("b", {0.5f, 0, 0});
  frames.Frame();
  a->SetEnabled(false);
  a->SetEnabled(true);  // in the same frame: still a new contact
  frames.Frame();
  EXPECT_EQ(CountFor("a"), 2u);
  a->gameObject().SetActive(false);
  frames.Frame();
  a->gameObject().SetActive(true);
  frames.Frame();
  EXPECT_EQ(CountFor("a"), 3u);
  EXPECT_EQ(PhysicsWorld::ColliderCount(), 2u);
}

TEST_F(ContactsTest, CollidersOfOneTreeTouchEachOther) {
  GameObject* root = At("root", {0, 0, 0});
  root->AddComponent<ContactProbe>();
  root->AddComponent<BoxCollider>();
  GameObject* child = GameObject::Create("child", &root->transform());
  child->AddComponent<ContactProbe>();
  child->AddComponent<SphereCollider>();
  frames.Frame();
  EXPECT_EQ(CountFor("root"), 1u);
  EXPECT_EQ(CountFor("child"), 1u);
}

TEST_F(ContactsTest, HookDeactivatingTheOtherObjectWithholdsTheContactFromIt) {
  // Like a hazard hiding the car it hit: the car never hears of that contact, nor of any
  // other contact found in the same step.
  Box("hazard", {0, 0, 0})->gameObject().GetComponent<ContactProbe>()->then = [](ContactProbe&, Collider& other) {
    other.gameObject().SetActive(false);
  };
  Box("car", {0.5f, 0, 0});
  Box("coin", {1.2f, 0, 0});
  frames.Frame();
  EXPECT_EQ(CountFor("hazard"), 1u);
  EXPECT_EQ(CountFor("car"), 0u);
  EXPECT_EQ(CountFor("coin"), 0u);
  EXPECT_EQ(PhysicsWorld::ColliderCount(), 2u);
}

TEST_F(ContactsTest, HookDeactivatingItsOwnObjectStopsTheRestOfItsComponents) {
  GameObject* a = &Box("a", {0, 0, 0})->gameObject();
  a->GetComponent<ContactProbe>()->then = [](ContactProbe& self, Collider&) { self.gameObject().SetActive(false); };
  a->AddComponent<ContactProbe>();
  Box("b", {0.5f, 0, 0});
  frames.Frame();
  EXPECT_EQ(CountFor("a"), 1u);
  EXPECT_EQ(CountFor("b"), 0u);
}

TEST_F(ContactsTest, HookDestroyingAParentSkipsItsOtherCollidersFoundInTheSameStep) {
  // A coin pile pays once even when the car touches two of its coins at once.
  GameObject* pile = At("pile", {0, 0, 0});
  for (float x : {-0.3f, 0.3f}) {
    GameObject* coin = GameObject::Create("coin", &pile->transform());
    coin->transform().SetLocalPosition({x, 0, 0});
    coin->AddComponent<SphereCollider>()->SetRadius(0.2f);
    coin->AddComponent<ContactProbe>()->then = [](ContactProbe& self, Collider&) {
      Destroy(self.gameObject().parent());
    };
  }
  Box("car", {0, 0.5f, 0}, {2, 0.6f, 1});
  frames.Frame();
  EXPECT_EQ(CountFor("coin"), 1u);
  EXPECT_EQ(GameObject::Find("pile"), nullptr);
}

TEST_F(ContactsTest, ObjectDestroyedEarlierInTheFrameTouchesNothing) {
  Box("a", {0, 0, 0});
  GameObject* b = &Box("b", {5, 0, 0})->gameObject();
  frames.Frame();
  b->transform().SetPosition({0.5f, 0, 0});
  Destroy(b);  // its colliders are freed at the end of the frame, after the contacts phase
  frames.Frame();
  EXPECT_TRUE(Contacts().empty());
}

TEST_F(ContactsTest, ColliderAddedByAHookJoinsAtTheNextStep) {
  Box("a", {0, 0, 0})->gameObject().GetComponent<ContactProbe>()->then = [](ContactProbe&, Collider&) {
    if (!GameObject::Find("late")) {
      GameObject* late = GameObject::Create("late");
      late->AddComponent<ContactProbe>();
      late->AddComponent<SphereCollider>();
    }
  };
  Box("b", {0.5f, 0, 0});
  frames.Frame();
  EXPECT_EQ(CountFor("late"), 0u);
  frames.Frame();
  EXPECT_EQ(CountFor("late"), 2u);  // with a and with b
}

TEST_F(ContactsTest, TemplateCopiesCollideAndTheTemplateDoesNot) {
  auto tmpl = GameObject::CreateTemplate("hazard");
  tmpl->AddComponent<ContactProbe>();
  auto* box = tmpl->AddComponent<BoxCollider>();
  box->SetSize({4, 1, 1});
  box->isTrigger = true;
  EXPECT_EQ(PhysicsWorld::ColliderCount(), 0u);
  Box("car", {1.8f, 0, 0});
  Instantiate(*tmpl, Vector3(0, 0, 0), Math::Identity());
  frames.Frame();
  ASSERT_EQ(CountFor("car"), 1u);  // reachable only with the copied size
  EXPECT_EQ(Contacts()[0].kind, "trigger");
  EXPECT_EQ(PhysicsWorld::ColliderCount(), 2u);
}

TEST_F(ContactsTest, ResetStartsContactsAfresh) {
  Box("a", {0, 0, 0});
  Box("b", {0.5f, 0, 0});
  frames.Frame();
  PhysicsWorld::Reset();
  frames.Frame();
  EXPECT_EQ(CountFor("a"), 2u);
}

}  // namespace

namespace {

// A long road: props beside it, hazards that swing, spin and pulse across it, and a car that
// drives along it through them; props and hazards meet the car only. Returns, per step, the
// pairs touching and the contacts heard.
struct RoadRun {
  std::vector<size_t> touching;
  std::vector<std::string> heard;
  size_t synced = 0;
};

class FarMovesTest : public PhysicsTest {
 protected:
  RoadRun DriveTheRoad(bool placeEveryMove);
};

RoadRun FarMovesTest::DriveTheRoad(bool placeEveryMove) {
  SceneManager::Reset();
  PhysicsWorld::Reset();
  Contacts().clear();
  constexpr uint32_t kCar = 2, kHazard = 4, kProp = 8;
  for (int i = 0; i < 40; ++i) Box("prop", {i % 2 ? 3.0f : -3.0f, 0, i * 2.5f})->SetLayer(kProp, kCar);
  std::vector<Transform*> arms;
  for (int i = 0; i < 12; ++i) {
    GameObject* pivot = At("pivot", {0, 2, i * 8.0f + 4});
    GameObject* arm = GameObject::Create("hazard", &pivot->transform());
    arm->transform().SetLocalPosition({0, -1.5f, 0});
    arm->AddComponent<ContactProbe>();
    auto* box = arm->AddComponent<BoxCollider>();
    box->SetSize({3, 0.5f, 0.5f});
    box->SetLayer(kHazard, kCar);
    arms.push_back(&pivot->transform());
  }
  BoxCollider* car = Box("car", {0, 0, -4}, {1, 1, 2});
  car->SetLayer(kCar, kHazard | kProp);
  float t = 0;
  frames.afterUpdates = [&] {
    t += FrameLoop::kStep;
    car->transform().SetPosition({0, 0, -4 + t * 9});
    for (size_t i = 0; i < arms.size(); ++i) {
      arms[i]->SetLocalRotation(Math::Euler(0, 0, 70 * std::sin(t * 3 + i)));  // a swing
      if (i % 3 == 0) arms[i]->SetLocalScale(Vector3(1 + 0.3f * std::sin(t * 7)));  // a pulse
      if (i % 4 == 1) arms[i]->SetLocalPosition({3.5f * std::sin(t * 2 + i), 2, i * 8.0f + 4});  // a shuttle
    }
    // Queries place every collider where it is, waiting or not.
    if (placeEveryMove) PhysicsWorld::CheckSphere({0, -1000, 0}, 0.1f);
  };
  RoadRun run;
  for (int step = 0; step < 660; ++step) {
    frames.Frame();
    run.touching.push_back(PhysicsWorld::TouchingPairCount());
    run.synced += PhysicsWorld::LastStep().synced;
  }
  for (const Contact& c : Contacts()) run.heard.push_back(c.self + "/" + c.kind + "/" + c.other);
  frames.afterUpdates = nullptr;
  return run;
}

}  // namespace

// Far from anything it could touch, a moving collider is not placed in Bullet each step; it is
// placed once a room comes to meet its own. The contacts are the same, step by step, as when
// every move is placed.
TEST_F(FarMovesTest, MovesFarFromEverythingWaitWithoutChangingAnyContact) {
  const RoadRun placedEveryStep = DriveTheRoad(true);
  const RoadRun waiting = DriveTheRoad(false);
  EXPECT_EQ(waiting.touching, placedEveryStep.touching);
  EXPECT_EQ(waiting.heard, placedEveryStep.heard);
  EXPECT_GE(placedEveryStep.heard.size(), 10u) << "the car meets the hazards";
  EXPECT_LT(waiting.synced * 2, 660u * 13) << "most of the 13 moves a step waited";
}
