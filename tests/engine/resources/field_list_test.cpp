// A component registered with a field list: a data file sets those fields, and a template copy
// carries exactly those fields, so a field added to the list travels with copies unasked.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/component_registry.h"
#include "engine/resources/data_loader.h"
#include "engine/scene/scene.h"

using namespace hl;

namespace {

// Data fields, and runtime state a running copy builds for itself.
class Probe : public Behaviour<Probe> {
 public:
  float speed = 1;
  std::string label;
  Ref<GameObject> target;
  int laps = 0;

  std::shared_ptr<int> session;  // runtime: made while running, never copied
  int framesSeen = 0;            // runtime
};

std::vector<Field<Probe>> ProbeFields() {
  return {
      {"speed", &Probe::speed},
      {"label", &Probe::label},
      {"target", &Probe::target},
  };
}

std::unique_ptr<GameObject> BuildProbeTree() {
  return DataLoader::BuildTemplate(nlohmann::json::parse(R"({
    "name": "Root",
    "components": [ { "type": "Probe", "speed": 7.5, "label": "north", "target": "Child", "laps": 3 } ],
    "children": [ { "name": "Child" } ] })"),
                                   "probe.json");
}

class FieldListTest : public ::testing::Test {
 protected:
  ~FieldListTest() override { SceneManager::Reset(); }
};

TEST_F(FieldListTest, ACopyCarriesTheListedFieldsAndNoRuntimeState) {
  ComponentRegistry::Register<Probe>("Probe", ProbeFields());
  auto tree = BuildProbeTree();
  ASSERT_TRUE(tree);
  Probe* original = tree->GetComponent<Probe>();
  ASSERT_TRUE(original);
  EXPECT_FLOAT_EQ(original->speed, 7.5f);
  EXPECT_EQ(original->label, "north");
  EXPECT_EQ(original->laps, 0) << "not in the list, so the file cannot set it";
  original->session = std::make_shared<int>(42);
  original->framesSeen = 9;
  original->SetEnabled(false);

  auto copy = CopyAsTemplate(*tree);
  Probe* c = copy->GetComponent<Probe>();
  ASSERT_TRUE(c);
  EXPECT_FLOAT_EQ(c->speed, 7.5f);
  EXPECT_EQ(c->label, "north");
  EXPECT_FALSE(c->enabled());
  ASSERT_TRUE(c->target);
  EXPECT_EQ(c->target.get(), &copy->transform().GetChild(0)->gameObject()) << "re-pointed into the copy";
  EXPECT_EQ(c->session, nullptr);
  EXPECT_EQ(c->framesSeen, 0);
}

TEST_F(FieldListTest, AFieldAddedToTheListIsReadAndCopiedWithNoOtherChange) {
  std::vector<Field<Probe>> fields = ProbeFields();
  fields.push_back({"laps", &Probe::laps});
  ComponentRegistry::Register<Probe>("Probe", fields);
  auto tree = BuildProbeTree();
  ASSERT_TRUE(tree);
  Probe* original = tree->GetComponent<Probe>();
  EXPECT_EQ(original->laps, 3);
  original->laps = 5;  // set in code on the template: a data field all the same
  auto copy = CopyAsTemplate(*tree);
  EXPECT_EQ(copy->GetComponent<Probe>()->laps, 5);
  EXPECT_FLOAT_EQ(copy->GetComponent<Probe>()->speed, 7.5f);
}

}  // namespace
