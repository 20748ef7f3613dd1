// Every screen of the game at phone and desktop window sizes, with the standard banner shown:
// no button leaves the play area or sits under the banner, no text overflows its rectangle or is
// cut off by its view, and every screen that covers the game has a way out that a finger
// reaches (it is the topmost thing under its own middle) and that closes it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/queue/screen.h"
#include "engine/store/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/text.h"
#include "game/collections/customize_panel.h"
#include "game/core/profile/player_data.h"
#include "game/core/ui/panel_names.h"
#include "game/screens/rewards/bonus_chest_panel.h"
#include "game/screens/daily_rewards/daily_rewards_interface.h"
#include "game/screens/run/next_level_panel.h"
#include "game/screens/rewards/open_box_interface.h"
#include "game/screens/run/back_key.h"
#include "game/screens/run/quit_panel.h"
#include "game/screens/run/restart_panel.h"
#include "game/screens/run/start_panel.h"
#include "game/screens/rewards/reward_screens_flow.h"
#include "game/screens/rewards/reward_ui_item.h"
#include "sdk/admob/ad_overlay.h"
#include "tests/game/screens/screens_fixture.h"

using namespace hl;
using namespace hl::test;
using GameModule::Retention::DailyRewardsInterface;

namespace {

// Walks through the game's screens in one long pass per window size, checking the layout at each
// stop and leaving by the screen's own exit. ExpectButtonsFit lays the UI out, measures the
// visible part of each active button against the play area and the banner, then passes on to the
// text check. ExpectWayOut finds what lies under the exit's middle, taps it and asks the caller's
// predicate whether the screen closed. The stops depend on their order, since each exit must leave
// the game where the next screen can be opened.
struct WindowSize {
  int width, height;
};

class ScreenFitTest : public ScreensTest, public ::testing::WithParamInterface<WindowSize> {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // The limit is set before the size, and the banner is placed from the width and height read
    // back afterwards, so it fits the limited play area. A 1280x720 window, for example, gives a
    // play area 720 * 9 / 16 = 405 wide.
    Screen::SetMaxAspect(9.0f / 16.0f);  // as the game's window does
    Screen::SetSize(GetParam().width, GetParam().height);
    // The standard banner at the bottom, where the ad client draws it.
    sdk::admob::ShownCreative banner;
    banner.size = sdk::admob::AdSize::Banner;
    auto r = sdk::admob::AdOverlay::BannerRect(banner, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    banner_ = {r.x, r.y, r.width, r.height};
    // The height is copied into the callback, which is called after this function's locals are
    // gone.
    SafeArea::SetBottomStrip([h = r.height] { return h; });
  }
  void TearDown() override {
    // The strip and the aspect limit are static and outlive the fixture, so they are undone here
    // or later tests would lay out around a banner they never set.
    SafeArea::Reset();
    Screen::SetMaxAspect(0);
    ScreensTest::TearDown();
  }

  // What a finger can see of an object: its rectangle cut by the masks above it.
  static Rect Visible(const GameObject& o, Rect r) {
    // Starts at the parent, so an object's own mask does not cut it. Nested masks narrow the
    // result step by step: a rectangle 100 wide under a mask that covers 60 of it keeps 60. An
    // empty result means it is scrolled fully out of view.
    for (const GameObject* p = o.parent(); p; p = p->parent()) {
      Rect clip;
      if (p->GetComponent<RectMask2D>() && UiSystem::ScreenRectOf(*p, clip)) r = Intersection(r, clip);
    }
    return r;
  }
  static void Buttons(GameObject& o, std::vector<Button*>& out) {
    // An inactive object ends its whole branch, while a disabled button is only left out itself
    // and its children are still searched.
    if (!o.activeInHierarchy()) return;
    if (auto* b = o.GetComponent<Button>(); b && b->enabled()) out.push_back(b);
    for (size_t i = 0; i < o.childCount(); ++i) Buttons(*o.child(i), out);
  }

  // Every button on screen now is whole inside the play area and clear of the banner.
  void ExpectButtonsFit(const std::string& state, bool anyShown = true) {
    // Rectangles are worked out by the layout pass; without it, objects shown since the last pass
    // would be measured at old positions.
    UiSystem::Layout();
    std::vector<Button*> buttons;
    Buttons(ui().gameObject(), buttons);
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Half a pixel of tolerance for rounding at the screen edges. The banner check has none: any
    // overlap fails.
    constexpr float slack = 0.5f;
    int seen = 0;
    for (Button* b : buttons) {
      Rect r;
      if (!UiSystem::ScreenRectOf(b->gameObject(), r)) continue;
      // A button partly scrolled out is judged by the part that still shows.
      r = Visible(b->gameObject(), r);
      if (r.empty()) continue;  // scrolled out of its view
      ++seen;
      const std::string name = state + ": " + b->gameObject().name();
      EXPECT_TRUE(r.x >= -slack && r.y >= -slack && r.xMax() <= w + slack && r.yMax() <= h + slack)
          << name << " leaves the screen: " << r.x << "," << r.y << " " << r.width << "x" << r.height << " on " << w << "x" << h;
      EXPECT_TRUE(Intersection(r, banner_).empty()) << name << " lies under the banner (y " << r.y << ".." << r.yMax()
                                                    << ", banner from " << banner_.y << ")";
    }
    // Without this count, a screen that shows no buttons at all would pass with nothing checked.
    // The run screen passes false because it need not have one.
    if (anyShown) EXPECT_GT(seen, 0) << state << ": no button on screen";
    ExpectTextsFit(state);
  }
  static void Texts(GameObject& o, std::vector<Text*>& out) {
    if (!o.activeInHierarchy()) return;
    // Empty texts are left out, having nothing to overflow.
    if (auto* t = o.GetComponent<Text>(); t && t->enabled() && !t->text().empty()) out.push_back(t);
    for (size_t i = 0; i < o.childCount(); ++i) Texts(*o.child(i), out);
  }
  // Every text shown fits its rectangle at the size it may shrink to, and no mask cuts into it.
  void ExpectTextsFit(const std::string& state) {
    std::vector<Text*> texts;
    Texts(ui().gameObject(), texts);
    for (Text* t : texts) {
      auto* rt = t->GetComponent<RectTransform>();
      Rect r;
      if (!rt || !UiSystem::ScreenRectOf(t->gameObject(), r)) continue;
      const Rect seen = Visible(t->gameObject(), r);
      if (seen.empty()) continue;  // scrolled out of its view
      const std::string name = state + ": text \"" + t->text() + "\" in " + t->gameObject().name();
      // The fit is tested against the text's own layout rectangle, not its screen rectangle, so
      // that box and font size are in the same units.
      Vector2 box = rt->rect().size();
      // Text allowed to spill downwards gets a practically endless height, so only its width can
      // make it fail.
      if (t->verticalOverflow() == VerticalWrapMode::Overflow) box.y = 1e6f;
      // Best-fit text may shrink, so it fails only if it does not fit even at its minimum size;
      // other text is tried at its set size.
      const int size = t->resizeTextForBestFit() ? t->resizeTextMinSize() : t->fontSize();
      EXPECT_TRUE(t->Fits(size, box)) << name << " does not fit its " << rt->rect().size().x << "x" << rt->rect().size().y;
      // Compares the height left after masking with the full height, allowing one pixel for
      // rounding.
      EXPECT_GE(seen.height, r.height - 1) << name << " is cut off by the view it sits in";
    }
  }

  // The way out is on screen, the topmost thing under its middle, and a tap on it works.
  void ExpectWayOut(const std::string& state, const Ref<Button>& exit, const std::function<bool()>& closed) {
    // A failed ASSERT returns from this helper only; the walk in the calling test carries on with
    // the next screen.
    ASSERT_TRUE(exit) << state;
    ASSERT_TRUE(exit->gameObject().activeInHierarchy()) << state << ": its way out is not shown";
    UiSystem::Layout();
    Rect r;
    ASSERT_TRUE(UiSystem::ScreenRectOf(exit->gameObject(), r)) << state;
    Graphic* top = UiSystem::Raycast(r.center());
    // The topmost graphic may be a label or icon inside the button, so the search climbs to the
    // nearest Button before comparing.
    Button* hit = top ? top->gameObject().GetComponentInParent<Button>() : nullptr;
    EXPECT_EQ(hit, exit.get()) << state << ": " << exit->gameObject().name() << " is covered by "
                               << (top ? top->gameObject().name() : std::string("nothing"));
    Tap(exit);
    // Gives delayed closings time to finish before the predicate is asked.
    scene->Seconds(1.0f);
    EXPECT_TRUE(closed()) << state << ": tapping " << exit->gameObject().name() << " did not close it";
  }

  // The banner in screen pixels, set once in SetUp and compared with each visible button.
  Rect banner_;
};

TEST_P(ScreenFitTest, EveryScreenKeepsItsButtonsOnScreenAndOutOfTheBannerAndEveryModalHasAWayOut) {
  SCOPED_TRACE(testing::Message() << GetParam().width << "x" << GetParam().height);
  EXPECT_LE(banner_.height, Screen::height() * 0.15f) << "a phone's banner strip";
  // The extra pixel allows for rounding the width to whole pixels.
  EXPECT_LE(static_cast<float>(Screen::width()), Screen::height() * 9.0f / 16.0f + 1) << "the play area stays portrait";

  // The first launch of the day: the calendar opens by itself with a claim, then its message.
  scene.reset();
  // The fixture's first scene is destroyed before this one is built. What was attached to it is
  // gone as well, so the ad object and the pointer hook are made again below.
  scene = std::make_unique<LevelScene>(false, [] { PreferenceStore::SetString("LastRewardTime", ""); });
  ad = GameObject::Create("GameAd")->AddComponent<GameAd>();
  // Puts the scripted finger in place before the UI handles it, so a press is seen in the same
  // frame; taps reach the buttons through this hook.
  scene->beforeUpdates = [this] {
    Input::SetScriptedPointer(held, at);
    UiSystem::ProcessPointer();
  };
  scene->Frames(2);
  auto& calendar = Panel<DailyRewardsInterface>("DailyRewardPanel");
  ASSERT_TRUE(calendar.panel->activeSelf());
  ExpectButtonsFit("calendar with a claim");
  Tap(calendar.buttonClaim);
  scene->Frames(2);
  ASSERT_TRUE(calendar.panelReward->activeSelf());
  ExpectButtonsFit("calendar's message");
  ExpectWayOut("calendar's message", calendar.buttonCloseReward, [&] { return !calendar.panelReward->activeSelf(); });
  // Closing the message can close the calendar with it, so the window's own exit is tried only if
  // it is still open.
  if (calendar.panel->activeSelf())
    ExpectWayOut("calendar", calendar.buttonCloseWindow, [&] { return !calendar.panel->activeSelf(); });

  ExpectButtonsFit("start screen");
  auto& start = Panel<StartPanel>("StartPanel");
  Tap(start.btn_DailyReward);
  scene->Frames(2);
  ExpectButtonsFit("calendar, claimed");
  ExpectWayOut("calendar, claimed", calendar.buttonCloseWindow, [&] { return !calendar.panel->activeSelf(); });

  // Nothing is open at this point, so Back brings up the quit box instead of closing a panel.
  BackKey::Instance->Press();
  scene->Frames(2);
  ExpectButtonsFit("quit box");
  ExpectWayOut("quit box", Panel<QuitPanel>("QuitPanel").btn_Resume, [&] { return !Shown("QuitPanel"); });

  Tap(start.btn_Customize);
  scene->Frames(2);
  auto& customize = Panel<CustomizePanel>("CustomizePanel");
  // Each tab is opened in turn, so each tab's own content is measured.
  for (size_t i = 0; i < customize.btns_Type.size(); ++i) {
    Tap(customize.btns_Type[i]);
    scene->Seconds(0.5f);
    ExpectButtonsFit("customize tab " + std::to_string(i + 1));
  }
  ExpectWayOut("customize", customize.btn_Return, [&] { return !Shown("CustomizePanel"); });

  auto* flow = ui().GetPanel("StartRewards")->GetComponent<RewardScreensFlow>();
  flow->OnClickBtnBonusChest();
  // Long enough for the skip button, which comes about two seconds late and is the way out here.
  scene->Seconds(2.5f);
  auto& bonus = *ui().GetPanel(PanelName::BonusChestPanel)->GetComponent<BonusChestPanel>();
  ExpectButtonsFit("bonus chest");
  ExpectWayOut("bonus chest", bonus.btn_Skip, [&] { return !Shown(PanelName::BonusChestPanel); });

  ui().ShowPanel(PanelName::OpenBoxPanel, true);
  scene->Seconds(1.0f);
  auto& chests = *ui().GetPanel(PanelName::OpenBoxPanel)->GetComponent<OpenBoxInterface>();
  ExpectButtonsFit("pick-a-chest");
  // The close button stays hidden until the keys are spent, so all of them are used before the
  // exit is tried.
  for (int i = 0; i < OpenBoxInterface::KeysPerOpening; ++i) {
    Tap(chests.items.at(i)->mBtn);
    scene->Seconds(1.0f);
  }
  ExpectButtonsFit("pick-a-chest, keys spent");
  ExpectWayOut("pick-a-chest", chests.btn_Close, [&] { return !Shown(PanelName::OpenBoxPanel); });

  Tap(start.btn_TapToStart);
  scene->Frames(2);
  ASSERT_TRUE(Shown("MainPanel"));
  ExpectButtonsFit("in a run", false);
  gm().GameFail();
  // The revive screen opens about 2 s after the failure. Both waits together leave it open for
  // some 3 s, and the exit check adds one more, which is still short of the five-second countdown,
  // so it is the tap that closes the screen.
  scene->Seconds(2.5f);
  ASSERT_TRUE(Shown("RevivePanel"));
  scene->Seconds(2.5f);
  auto& revive = Panel<RestartPanel>("RevivePanel");
  ExpectButtonsFit("revive");
  ExpectWayOut("revive", revive.btn_Restart, [&] { return !Shown("RevivePanel"); });

  // An odd level number asks for no interstitial, and no rewarded ad is loaded in this scene, so
  // the plain claim button is shown and serves as the exit.
  PlayerData::GetInstance()->SetCurLevel(3);
  ui().ShowPanel("NextLevelPanel", true);
  scene->Seconds(2.5f);
  auto& complete = Panel<NextLevelPanel>("NextLevelPanel");
  ExpectButtonsFit("level complete");
  ExpectWayOut("level complete", complete.btn_Claim, [&] { return !Shown("NextLevelPanel"); });
}

// 540x1124 is narrower than the 9:16 limit, 360x640 sits exactly on it, and 1280x720 is wide
// enough for the limit to cut in. The name generator turns each size into a readable suffix such
// as 360x640.
INSTANTIATE_TEST_SUITE_P(Windows, ScreenFitTest,
                         ::testing::Values(WindowSize{540, 1124}, WindowSize{360, 640}, WindowSize{1280, 720}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
