/*
 * These tests build small scenes of GameObjects, advance them by hand with a FrameDriver, and
 * check what the scene did. Probe, UpdateOnly and LateOnly append "label.Hook" strings to one
 * shared log, so a test can compare the exact sequence of hooks across several components. A test
 * that wants only a later stretch clears the log first. The remaining tests look at references,
 * searches, transforms and scene loads directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "tests/support/frame_driver.h"

using namespace hl;

namespace {

std::vector<std::string> calls;

class Probe : public Behaviour<Probe> {
 public:
  // Read at the moment a hook runs, so a label set after AddComponent shows up only in hooks that
  // run later.
  std::string label = "p";
  // A reference held in a component field, used to see where a copy's reference points after
  // Instantiate.
  Ref<GameObject> link;

 protected:
  void Awake() override { calls.push_back(label + ".Awake"); }
  void OnEnable() override { calls.push_back(label + ".OnEnable"); }
  void Start() override { calls.push_back(label + ".Start"); }
  void Update() override { calls.push_back(label + ".Update"); }
  void LateUpdate() override { calls.push_back(label + ".LateUpdate"); }
  void OnDisable() override { calls.push_back(label + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};

// Components with only one of the per-frame hooks (the scene stops calling the ones they lack).
class UpdateOnly : public Behaviour<UpdateOnly> {
 protected:
  void Update() override { calls.push_back("u.Update"); }
};
class LateOnly : public Behaviour<LateOnly> {
 protected:
  void LateUpdate() override { calls.push_back("l.LateUpdate"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  // The log lives outside the fixture, so entries from the previous test would otherwise count in
  // this one.
  void SetUp() override { calls.clear(); }
  test::FrameDriver frames;
};

TEST_F(LifecycleTest, HooksRunInOrderOverAComponentsLife) {
  GameObject* o = GameObject::Create("o");
  o->AddComponent<Probe>();
  frames.Frame();
  o->SetActive(false);
  o->SetActive(true);
  Destroy(o);
  // Five hooks from the first frame plus OnDisable and OnEnable from the two SetActive calls make
  // seven; Destroy has added nothing yet.
  EXPECT_EQ(calls.size(), 7u);  // nothing destroyed before the end of the frame
  frames.Frame();
  // Start appears once, since switching off and on does not repeat it. An object marked for
  // destruction still gets Update and LateUpdate in its last frame, and only then OnDisable and
  // OnDestroy.
  std::vector<std::string> expected = {"p.Awake",     "p.OnEnable", "p.Start",     "p.Update",   "p.LateUpdate",
                                       "p.OnDisable", "p.OnEnable", "p.Update",    "p.LateUpdate",
                                       "p.OnDisable", "p.OnDestroy"};
  EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, InactiveParentHoldsBackAwakeUntilActivated) {
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child", &parent->transform());
  // The label can be set this late because the inactive parent holds Awake back; on an active
  // object Awake would already have logged "p.Awake".
  child->AddComponent<Probe>()->label = "c";
  frames.Frame();
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  frames.Frame();
  std::vector<std::string> expected = {"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"};
  EXPECT_EQ(calls, expected);
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesAndStartsWhenEnabled) {
  GameObject* o = GameObject::Create("o");
  Probe* p = o->AddComponent<Probe>();
  // AddComponent on an active object runs Awake and OnEnable at once, so disabling adds OnDisable.
  // Start has not run by then, and it stays due until the first frame in which the component is
  // enabled.
  p->SetEnabled(false);
  frames.Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.OnDisable"}));
  calls.clear();
  p->SetEnabled(true);
  frames.Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, AComponentWithOneFrameHookKeepsItInOrderThroughDisablesAndCopies) {
  GameObject* o = GameObject::Create("o");
  o->AddComponent<UpdateOnly>();
  LateOnly* late = o->AddComponent<LateOnly>();
  o->AddComponent<Probe>();
  // Gets Awake, OnEnable and Start out of the way, so that the frame recorded next holds nothing
  // but the per-frame hooks.
  frames.Frames(2);
  calls.clear();
  frames.Frame();
  // Every Update comes before the first LateUpdate, and within each group the components follow
  // the order in which they were added.
  EXPECT_EQ(calls, (std::vector<std::string>{"u.Update", "p.Update", "l.LateUpdate", "p.LateUpdate"}));

  // Back in after a disable: the hook it has runs again, after the ones that stayed.
  late->SetEnabled(false);
  late->SetEnabled(true);
  // Switching the whole object takes all three components out and back in, so the expected order
  // is again that of the AddComponent calls, although late left and returned on its own before.
  o->SetActive(false);
  o->SetActive(true);
  frames.Frame();
  calls.clear();
  frames.Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"u.Update", "p.Update", "l.LateUpdate", "p.LateUpdate"}));

  // A copy made after the hooks were found missing still runs the ones it has.
  GameObject& copy = Instantiate(*o, Vector3{0, 0, 0}, Math::Identity());
  Destroy(o);
  // Carries out the destruction of the original; its log is dropped so that the next frame shows
  // the copy alone.
  frames.Frame();
  calls.clear();
  frames.Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"u.Update", "p.Update", "l.LateUpdate", "p.LateUpdate"}));
  // Equality here means that nothing of the destroyed original is still counted.
  EXPECT_EQ(SceneManager::UpdateCount(), copy.components().size());
}

TEST_F(LifecycleTest, DestroyedObjectReadsAsNullAfterTheFrameAndDelayedDestroyWaits) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  Ref<GameObject> ra(a), rb(b);
  Destroy(a);
  Destroy(b, 0.5f);
  // Destroy only marks the object, so the reference still reads as set until the frame has run.
  EXPECT_TRUE(ra);
  frames.Frame();
  EXPECT_FALSE(ra);
  EXPECT_TRUE(rb);
  // One frame has already passed, so another half second goes beyond the 0.5 s delay.
  frames.Seconds(0.5f);
  EXPECT_FALSE(rb);
}

TEST_F(LifecycleTest, TemplateCopyKeepsFieldsAndRepointsInnerReferences) {
  auto tmpl = GameObject::CreateTemplate("car");
  auto lid = std::make_unique<GameObject>("Lid");
  // The unique_ptr is moved into the template on the next line, so this raw pointer is the way to
  // reach the lid afterwards; the template owns it.
  GameObject* lidRaw = lid.get();
  tmpl->AdoptChild(std::move(lid));
  GameObject* outside = GameObject::Create("outside");
  Probe* p = tmpl->AddComponent<Probe>();
  p->label = "t";
  p->link = Ref<GameObject>(lidRaw);
  auto* p2 = lidRaw->AddComponent<Probe>();
  p2->label = "l";
  p2->link = Ref<GameObject>(outside);
  EXPECT_TRUE(calls.empty()) << "templates never wake";

  GameObject& copy = Instantiate(*tmpl, Vector3{1, 2, 3}, Math::Identity());
  Probe* cp = copy.GetComponent<Probe>();
  ASSERT_NE(cp, nullptr);
  EXPECT_EQ(cp->label, "t");
  EXPECT_EQ(cp->link.get(), copy.FindChild("Lid")) << "inner reference follows the copy";
  EXPECT_EQ(copy.FindChild("Lid")->GetComponent<Probe>()->link.get(), outside) << "outer reference kept";
  EXPECT_EQ(copy.transform().position(), (Vector3{1, 2, 3}));
  // Both hooks run inside Instantiate, parent before child, and there is no Start because no frame
  // has run. "t.Awake" instead of "p.Awake" shows that the fields are copied before Awake is
  // called.
  EXPECT_EQ(calls, (std::vector<std::string>{"t.Awake", "t.OnEnable", "l.Awake", "l.OnEnable"}));
}

TEST_F(LifecycleTest, FindsByTagNameAndType) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", &root->transform());
  GameObject* b = GameObject::Create("b", &a->transform());
  b->SetTag("Obstacle");
  b->AddComponent<Probe>();
  GameObject* hidden = GameObject::Create("hidden");
  hidden->SetTag("Obstacle");
  hidden->SetActive(false);
  // The hidden object carries the same tag but is inactive, so the search leaves it out.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Obstacle"), std::vector<GameObject*>{b});
  // The path starts below the object searched from, so root's own name is not part of it.
  EXPECT_EQ(root->transform().Find("a/b"), &b->transform());
  EXPECT_NE(root->GetComponentInChildren<Probe>(), nullptr);
  // The upward search begins with the object itself; from a it finds nothing, because the Probe
  // sits on a child.
  EXPECT_EQ(b->GetComponentInParent<Probe>(), b->GetComponent<Probe>());
  EXPECT_EQ(a->GetComponentInParent<Probe>(), nullptr);
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPlacement) {
  GameObject* p = GameObject::Create("p");
  p->transform().SetPosition({10, 0, 0});
  p->transform().SetRotation(Math::Euler(0, 90, 0));
  p->transform().SetLocalScale({2, 2, 2});
  GameObject* c = GameObject::Create("c");
  c->transform().SetPosition({10, 0, 5});
  c->transform().SetParent(&p->transform(), true);
  Vector3 w = c->transform().position();
  EXPECT_NEAR(w.x, 10, 1e-4);
  EXPECT_NEAR(w.z, 5, 1e-4);
  // The parent's scale is 2, so keeping a world scale of 1 means the local scale became 0.5.
  EXPECT_NEAR(c->transform().lossyScale().x, 1, 1e-5);
  Vector3 local = c->transform().localPosition();
  // The length is compared because the parent's 90 degree turn moves the offset onto another local
  // axis.
  EXPECT_NEAR(glm::length(local), 2.5f, 1e-4);  // 5 units at scale 2
}

TEST_F(LifecycleTest, KeptAliveObjectsSurviveASceneLoad) {
  SceneManager::RegisterScene("Next", 1, [](Scene&) { GameObject::Create("fresh"); });
  GameObject* kept = GameObject::Create("kept");
  GameObject* lost = GameObject::Create("lost");
  DontDestroyOnLoad(kept);
  Ref<GameObject> rk(kept), rl(lost);
  SceneManager::LoadScene("Next");
  // The checks wait for a frame after LoadScene, by which time the old scene's objects are gone
  // and the new scene's function has run.
  frames.Frame();
  EXPECT_TRUE(rk);
  EXPECT_FALSE(rl);
  EXPECT_NE(GameObject::Find("fresh"), nullptr);
  EXPECT_EQ(SceneManager::ActiveScene().buildIndex(), 1);
}

}  // namespace
