// Hazard fields in data files: a value that would break a motion gives one message naming the
// file, the field and what was expected, and the field keeps its default.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/resources/data_loader.h"
#include "game/core/effects/effect_manager.h"
#include "game/core/hazards/follwer_waiter.h"
#include "game/core/hazards/jump_scale.h"
#include "game/core/hazards/obstacle_bobs.h"
#include "game/core/hazards/obstacle_hammer.h"
#include "game/core/hazards/obstacle_right_angle.h"
#include "game/core/hazards/self_rotate.h"
#include "tests/game/hazards/level_scene.h"

using namespace hl;

namespace {

// Feeds component JSON to the data loader and judges the result by two things: the error lines it
// logs and the field values the built object ends up with. The fixture's log sink gathers the
// errors in a list, and Build wraps component text in a minimal object under a fixed file name.
// One test walks a table of bad values, emptying the list before each; the other loads good values
// and wants the list still empty.
class HazardDataTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::LevelScene::InitOnce(); }
  void SetUp() override {
    // The sink keeps a pointer to this fixture, so TearDown has to remove it before the fixture is
    // destroyed; a line logged later would write to a dead list.
    Log::SetSink([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Error) errors.emplace_back(line);
    });
  }
  void TearDown() override { Log::SetSink(nullptr); }
  // The text goes into the components array unchanged, so it can be one JSON object or several
  // parted by commas.
  std::unique_ptr<GameObject> Build(const std::string& component) {
    return DataLoader::BuildTemplate(nlohmann::json::parse(R"({ "name": "H", "components": [ )" + component + " ] }"),
                                     "Hazards/Broken.json");
  }
  std::vector<std::string> errors;
};

TEST_F(HazardDataTest, BadValuesAreReportedOnceAndTheDefaultsKept) {
  struct Case {
    const char* component;
    const char* field;  // what the message must name
    std::function<bool(GameObject&)> keptDefault;
  };
  // The values are out of range, of the wrong JSON type, or not a known name. One bad entry
  // empties the whole bobs list, though bobs[0] is good. In the JumpScale case tweenTime 3 is
  // longer than InvokeTime 2: tweenTime alone falls back, to 0.4, and InvokeTime stays 2.
  const Case cases[] = {
      {R"({ "type": "Obstacle_Hammer", "delay": 1, "duration": 0 })", "duration",
       [](GameObject& o) { return o.GetComponent<Obstacle_Hammer>()->duration == 3; }},
      {R"({ "type": "Obstacle_RightAngle", "duration": -2 })", "duration",
       [](GameObject& o) { return o.GetComponent<Obstacle_RightAngle>()->duration == 1; }},
      {R"({ "type": "Obstacle_Bobs", "bobs": [ { "delay": 0, "duration": 1 }, { "delay": -1, "duration": 1 } ] })",
       "bobs[1]", [](GameObject& o) { return o.GetComponent<Obstacle_Bobs>()->bobs.empty(); }},
      {R"({ "type": "Obstacle_Bobs", "bobs": { "delay": 0 } })", "bobs",
       [](GameObject& o) { return o.GetComponent<Obstacle_Bobs>()->bobs.empty(); }},
      {R"({ "type": "FollwerWaiter", "moveTime": "fast" })", "moveTime",
       [](GameObject& o) { return o.GetComponent<FollwerWaiter>()->moveTime == 0.5f; }},
      {R"({ "type": "SelfRotate", "rotateAxis": "sideways" })", "rotateAxis",
       [](GameObject& o) { return o.GetComponent<SelfRotate>()->rotateAxis == RotateAxis::up; }},
      {R"({ "type": "JumpScale", "InvokeTime": 2, "tweenTime": 3 })", "tweenTime",
       [](GameObject& o) { return o.GetComponent<JumpScale>()->tweenTime == 0.4f && o.GetComponent<JumpScale>()->InvokeTime == 2; }},
      {R"({ "type": "EffectManager", "waterColor": [ "#12345" ] })", "waterColor",
       [](GameObject& o) { return o.GetComponent<EffectManager>()->waterColor.empty(); }},
  };
  for (const Case& c : cases) {
    errors.clear();
    auto built = Build(c.component);
    ASSERT_NE(built, nullptr) << c.component;
    // The count is fatal because errors[0] is read next, and exact, so a second message about the
    // same value fails just as silence does.
    ASSERT_EQ(errors.size(), 1u) << c.component;
    EXPECT_NE(errors[0].find("Hazards/Broken.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.field), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("expected"), std::string::npos) << errors[0];
    EXPECT_TRUE(c.keptDefault(*built)) << c.component;
  }
}

TEST_F(HazardDataTest, GoodValuesAreTakenAsWritten) {
  auto built = Build(R"({ "type": "Obstacle_Bobs", "startAngle": 50,
                          "bobs": [ { "delay": 0.5, "duration": 1.2 }, { "duration": 0.8 } ] },
                        { "type": "SelfRotate", "rotateAxis": "forward", "anglePerSec": -60 },
                        { "type": "JumpScale", "InvokeTime": 2.5, "tweenTime": 1.3, "jumpDelay": 0.2, "jumpForce": 2 })");
  ASSERT_NE(built, nullptr);
  EXPECT_TRUE(errors.empty());
  auto* bobs = built->GetComponent<Obstacle_Bobs>();
  ASSERT_EQ(bobs->bobs.size(), 2u);
  EXPECT_EQ(bobs->startAngle, 50);
  EXPECT_FLOAT_EQ(bobs->bobs[0].delay, 0.5f);
  // The second bob leaves delay out, which reads as 0 and logs no error, unlike a delay of -1.
  EXPECT_FLOAT_EQ(bobs->bobs[1].delay, 0.0f);
  EXPECT_FLOAT_EQ(bobs->bobs[1].duration, 0.8f);
  EXPECT_EQ(built->GetComponent<SelfRotate>()->rotateAxis, RotateAxis::forward);
  EXPECT_EQ(built->GetComponent<SelfRotate>()->anglePerSec, -60);
  EXPECT_FLOAT_EQ(built->GetComponent<JumpScale>()->jumpForce, 2);
}

}  // namespace
