// Which pairs are tested at all: layers, one object's own colliders, and which colliders a step
// brings in line.
#include "tests/engine/physics/physics_fixture.h"

using namespace hl;
using namespace hl::test;

namespace {

class FilterTest : public PhysicsTest {};

constexpr uint32_t Car = 1u << 1, Hazard = 1u << 2;

TEST_F(FilterTest, LayersMeetOnlyWhereBothMasksAgree) {
  struct Case {
    const char* what;
    uint32_t layerA, maskA, layerB, maskB;
    bool touch;
  };
  const Case cases[] = {
      {"defaults meet", Collider::kDefaultLayer, Collider::kEveryLayer, Collider::kDefaultLayer, Collider::kEveryLayer, true},
      {"car and hazard", Car, Hazard, Hazard, Car, true},
      {"hazard and hazard", Hazard, Car, Hazard, Car, false},
      {"one side's mask refuses", Car, Hazard, Hazard, Collider::kDefaultLayer, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    SceneManager::Reset();
    PhysicsWorld::Reset();
    Contacts().clear();
    Box("a", {0, 0, 0})->SetLayer(k.layerA, k.maskA);
    Box("b", {0.5f, 0, 0})->SetLayer(k.layerB, k.maskB);
    frames.Frame();
    EXPECT_EQ(PhysicsWorld::TouchingPairCount(), k.touch ? 1u : 0u);
    EXPECT_EQ(PhysicsWorld::LastStep().pairsTested, k.touch ? 1u : 0u);  // refused pairs never get that far
  }
}

TEST_F(FilterTest, ALayerChangeAppliesToPairsAlreadyTouching) {
  BoxCollider* a = Box("a", {0, 0, 0});
  Box("b", {0.5f, 0, 0});
  frames.Frame();
  ASSERT_EQ(PhysicsWorld::TouchingPairCount(), 1u);
  a->SetLayer(Hazard, Car);
  frames.Frame();
  EXPECT_EQ(PhysicsWorld::TouchingPairCount(), 0u);
  a->SetLayer(Collider::kDefaultLayer, Collider::kEveryLayer);  // nothing moved: found again all the same
  frames.Frame();
  EXPECT_EQ(PhysicsWorld::TouchingPairCount(), 1u);
  EXPECT_EQ(CountFor("a"), 2u);
}

TEST_F(FilterTest, AnObjectsOwnCollidersNeverMeetButItsChildrenDo) {
  BoxCollider* cross = Box("cross", {0, 0, 0}, {3, 0.2f, 0.3f});
  cross->gameObject().AddComponent<BoxCollider>()->SetSize({0.3f, 0.2f, 3});
  GameObject* child = GameObject::Create("child", &cross->transform());
  child->AddComponent<ContactProbe>();
  child->AddComponent<SphereCollider>();
  frames.Frame();
  EXPECT_EQ(PhysicsWorld::TouchingPairCount(), 2u);  // the child with each bar, the bars not with each other
  EXPECT_EQ(CountFor("child"), 2u);
}

TEST_F(FilterTest, AStepSyncsOnlyWhatMovedOrChanged) {
  std::vector<GameObject*> still;
  for (int i = 0; i < 10; ++i) still.push_back(&Box("still", {i * 3.0f, 0, 0})->gameObject());
  GameObject* parent = At("parent", {0, 10, 0});
  GameObject* moving = GameObject::Create("moving", &parent->transform());
  BoxCollider* box = moving->AddComponent<BoxCollider>();
  frames.Frame();
  EXPECT_EQ(PhysicsWorld::LastStep().synced, 11u);  // all new
  frames.Frame();
  EXPECT_EQ(PhysicsWorld::LastStep().synced, 0u);

  parent->transform().SetPosition({0, 0.5f, 0});  // an ancestor's move reaches the collider
  frames.Frame();
  EXPECT_EQ(PhysicsWorld::LastStep().synced, 1u);
  EXPECT_EQ(PhysicsWorld::TouchingPairCount(), 1u);

  box->SetSize({7, 1, 1});  // a field change, no move
  frames.Frame();
  EXPECT_EQ(PhysicsWorld::LastStep().synced, 1u);
  EXPECT_EQ(PhysicsWorld::TouchingPairCount(), 2u);

  moving->SetActive(false);
  moving->SetActive(true);  // comes back where it is
  frames.Frame();
  EXPECT_EQ(PhysicsWorld::TouchingPairCount(), 2u);
}

}  // namespace
