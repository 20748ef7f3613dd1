// The decoration screen inside the real game scene: what the first opening shows, browsing onto
// owned and locked decorations, buying one, and a decoration unlocked elsewhere never costing
// coins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/collections/customize_panel.h"
#include "game/collections/decoration_panel.h"
#include "engine/ui/canvas_group.h"
#include "game/collections/scroll_pages.h"
#include "game/collections/view_scroll.h"
#include "game/core/ui/ui_manager.h"
#include "tests/support/report_capture.h"
#include "tests/game/hazards/level_scene.h"

using namespace hl;

namespace {

// The scene is built in SetUp but the screen is not opened there, so a test can change coins or
// unlocks before it first appears.
class DecorationScreenTest : public ::testing::Test {
 protected:
  // Decoration 3 owned and current, 3500 coins.
  void SetUp() override {
    scene = std::make_unique<test::LevelScene>(true, [] {
      PreferenceStore::SetInt("PLAYER_DECORATION_3", 1);
      PreferenceStore::SetInt("PLAYER_CURRENT_DECORATION_ID", 3);
      PreferenceStore::SetInt("PLAYER_COIN", 3500);
    });
  }
  // Shows the screen, changes to the decoration tab and fills in customize and panel. Marker and
  // UnlockShown use panel, so they may be called only after this.
  DecorationPanel& Open() {
    UIManager::Instance->ShowPanel("CustomizePanel", true);
    scene->Frame();
    GameObject* screen = UIManager::Instance->GetPanel("CustomizePanel");
    customize = screen->GetComponent<CustomizePanel>();
    customize->btns_Type[1]->Click();  // the decoration tab
    scene->Frame();
    panel = screen->GetComponentInChildren<DecorationPanel>(true);
    return *panel;
  }
  Color Marker(int i) { return MarkerImage(*panel->selectedImageParent->gameObject().child(i))->color(); }
  bool UnlockShown() { return panel->btn_Unlock->gameObject().activeSelf(); }

  std::unique_ptr<test::LevelScene> scene;
  CustomizePanel* customize = nullptr;
  DecorationPanel* panel = nullptr;
};

TEST_F(DecorationScreenTest, TheFirstOpeningShowsDecorationOneAndLeavesTheCurrentOneAlone) {
  DecorationPanel& p = Open();
  ASSERT_EQ(p.items.size(), 4u);
  EXPECT_EQ(customize->ShownPage(), 1);
  // The screen starts at decoration 1 although 3 is current. Being shown by the opening does not
  // count as browsing, so 3 stays current.
  EXPECT_EQ(p.ShownId(), 1);
  EXPECT_EQ(p.selectedImageParent->gameObject().childCount(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Marker(i), i == 0 ? ViewScroll::CurrentMarkerColor() : ViewScroll::MarkerColor());
  EXPECT_FALSE(UnlockShown());
  EXPECT_EQ(DecorationDataManager::CurDecorationId(), 3);
  // The four pages are spread evenly over the scroll range 0 to 1: 0, 1/3, 2/3 and 1. The divisor
  // is the number of pages less one.
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(p.items[i]->horizontalNormalizedPos, i / 3.0f);
}

TEST_F(DecorationScreenTest, BrowsingOntoAnOwnedDecorationMakesItCurrentALockedOneIsOnlyShown) {
  DecorationPanel& p = Open();
  // Calls the handler directly, because the button itself is hidden at this end.
  p.OnClickBtnPrevious();  // at the first: nothing
  EXPECT_EQ(p.ShownId(), 1);
  p.btn_Next->Click();
  EXPECT_EQ(p.ShownId(), 2);
  EXPECT_TRUE(UnlockShown());
  EXPECT_EQ(DecorationDataManager::CurDecorationId(), 3) << "a locked decoration is only shown";
  EXPECT_EQ(Marker(1), ViewScroll::CurrentMarkerColor());
  EXPECT_EQ(Marker(0), ViewScroll::MarkerColor());
  p.btn_Previous->Click();
  EXPECT_EQ(DecorationDataManager::CurDecorationId(), 1) << "back onto the owned decoration 1";
  // Two steps, from 1 over the locked 2 to 3. Only the owned decorations on the way become
  // current.
  p.btn_Next->Click();
  p.btn_Next->Click();
  EXPECT_EQ(p.ShownId(), 3);
  EXPECT_FALSE(UnlockShown());
  EXPECT_EQ(DecorationDataManager::CurDecorationId(), 3);
  EXPECT_EQ(PreferenceStore::GetInt("PLAYER_CURRENT_DECORATION_ID"), 3) << "stored at once";
  // The shown id changes at the click, but the view needs a moment to slide there. Decoration 3 is
  // page 2, so it comes to rest at 2/3.
  scene->Seconds(0.35f);
  EXPECT_NEAR(p.scrollRect->horizontalNormalizedPosition(), 2 / 3.0f, 1e-4f) << "the view settled on decoration 3";
  p.btn_Next->Click();
  p.OnClickBtnNext();  // at the last: nothing
  EXPECT_EQ(p.ShownId(), 4);
}

TEST_F(DecorationScreenTest, BuyingTakes3000CoinsOnceAndADecorationUnlockedElsewhereCostsNothing) {
  DecorationPanel& p = Open();
  // Started after Open, so the click on the tab is not among the sounds compared below.
  test::ReportCapture report;
  p.btn_Next->Click();  // decoration 2, locked
  p.btn_Unlock->Click();
  // 3500 - 3000 = 500. The purchase also makes decoration 2 current, with no further tap.
  EXPECT_EQ(PlayerData::GetInstance()->Coin(), 500);
  EXPECT_TRUE(DecorationDataManager::GetData(2)->hasUnlocked);
  EXPECT_EQ(DecorationDataManager::CurDecorationId(), 2);
  EXPECT_FALSE(UnlockShown());
  // Each tap clicks; the purchase plays "Win".
  EXPECT_EQ(report.Events("sound"), (std::vector<std::string>{"sound:ButtonClicked", "sound:Win", "sound:ButtonClicked"}));
  auto decorationLines = report.Lines("decoration");
  ASSERT_FALSE(decorationLines.empty());
  EXPECT_EQ(decorationLines.back()["unlocked"], true);

  // Decoration 4 unlocked by a daily reward while the screen is hidden: shown owned, never charged.
  p.btn_Next->Click();
  p.btn_Next->Click();
  EXPECT_EQ(p.ShownId(), 4);
  EXPECT_TRUE(UnlockShown());
  // More than the price, so if the coins stay at 5000 it is because the decoration is owned and
  // not because the player could not pay.
  PlayerData::GetInstance()->SetCoin(5000);
  UIManager::Instance->ShowPanel("CustomizePanel", false);
  DecorationDataManager::Unlock(4);
  // Unlock has just made 4 current. Moving back to 1 means the last check can pass only if the
  // screen makes 4 current again.
  DecorationDataManager::SetCurDecorationId(1);
  UIManager::Instance->ShowPanel("CustomizePanel", true);
  scene->Frame();
  EXPECT_EQ(p.ShownId(), 4) << "the screen keeps where the player left it";
  EXPECT_FALSE(UnlockShown()) << "refreshed when shown";
  // The button is hidden by now, so the handler is called directly. It must look at the ownership
  // again and not trust what the button showed.
  p.OnClickBtnUnlock();  // a tap that was on its way
  EXPECT_EQ(PlayerData::GetInstance()->Coin(), 5000);
  EXPECT_EQ(DecorationDataManager::CurDecorationId(), 4);
}

TEST_F(DecorationScreenTest, TooFewCoinsBuyNothingAndTheReturnButtonBeginsAFreshLevel) {
  // One coin short of the price of 3000.
  PlayerData::GetInstance()->SetCoin(2999);
  DecorationPanel& p = Open();
  p.btn_Next->Click();
  p.btn_Unlock->Click();
  EXPECT_EQ(PlayerData::GetInstance()->Coin(), 2999);
  EXPECT_FALSE(DecorationDataManager::GetData(2)->hasUnlocked);
  EXPECT_TRUE(UnlockShown());
  // Back onto decoration 3, then return: the next level is built in its scenery.
  p.btn_Next->Click();
  customize->btn_Return->Click();
  scene->Frame();
  EXPECT_FALSE(UIManager::Instance->IsShown("CustomizePanel"));
  EXPECT_TRUE(UIManager::Instance->IsShown("StartPanel"));
  // Browsing onto the owned decoration 3 made it current, and the level begun by the return button
  // is built in world 2, its zero-based index.
  EXPECT_EQ(scene->lm().worldManager->curWorldIdIndex, 2);
}

// Through the pointer as a finger gives it: taps land on the screen's buttons, and a drag of the
// view itself lets go back onto the shown decoration.
TEST_F(DecorationScreenTest, FingersBrowseWithTheButtonsAndADraggedViewSpringsBackToTheShownOne) {
  DecorationPanel& p = Open();
  bool held = false;
  Vector2 at{0, 0};
  // Runs in each frame ahead of the updates. The pointer state is set first and then processed, so
  // a change to held or at takes effect in the next frame run.
  scene->beforeUpdates = [&] {
    Input::SetScriptedPointer(held, at);
    UiSystem::ProcessPointer();
  };
  // Lays the screen out before measuring, because the rectangle is only right for the latest
  // layout.
  auto centre = [](GameObject& o) {
    UiSystem::Layout();
    Rect r;
    EXPECT_TRUE(UiSystem::ScreenRectOf(o, r)) << o.name();
    return Vector2(r.x + r.width / 2, r.y + r.height / 2);
  };
  scene->Frame();
  // A tap takes two frames, one with the finger down and one with it up, since the pointer is
  // looked at once in each frame.
  auto tap = [&](GameObject& o) {
    at = centre(o);
    held = true;
    scene->Frame();
    held = false;
    scene->Frame();
  };
  tap(p.btn_Next->gameObject());
  EXPECT_EQ(p.ShownId(), 2);
  tap(p.btn_Previous->gameObject());
  EXPECT_EQ(p.ShownId(), 1);
  // Lets the slide back to decoration 1 finish, so the drag starts from a view at rest.
  scene->Seconds(0.4f);

  const Vector2 start = centre(p.scrollRect->gameObject());
  held = true;
  // The first pass puts the finger down without moving it. The following eight move it left by 40
  // each, 320 in all.
  for (int i = 0; i <= 8; ++i) {
    at = start - Vector2(40.0f * i, 0);
    scene->Frame();
  }
  EXPECT_GT(p.scrollRect->horizontalNormalizedPosition(), 0.05f) << "the finger moved the view";
  held = false;
  scene->Frame();
  scene->Seconds(0.4f);
  // After the release the view slides back to position 0, the page of decoration 1. Dragging moves
  // the view but never changes the shown or the current decoration.
  EXPECT_NEAR(p.scrollRect->horizontalNormalizedPosition(), 0, 1e-4f);
  EXPECT_EQ(p.ShownId(), 1);
  EXPECT_EQ(DecorationDataManager::CurDecorationId(), 1);
}

}  // namespace

namespace {

TEST_F(DecorationScreenTest, EachCellSaysWhatThePlayerHasAndTheArrowsStopAtTheEnds) {
  DecorationPanel& p = Open();
  // Reads the label anew at each call, so the same helper serves before and after a purchase.
  auto state = [&](int i) { return p.items[i]->stateText->text(); };
  EXPECT_EQ(state(0), "OWNED");
  EXPECT_EQ(state(1), "") << "locked: the lock says it";
  // Decoration 3 is owned as well, but the current one says so in its own words.
  EXPECT_EQ(state(2), "IN USE");
  auto shown = [](const Ref<Button>& b) { return b->gameObject().activeSelf(); };
  EXPECT_FALSE(shown(p.btn_Previous)) << "no arrow before the first";
  EXPECT_TRUE(shown(p.btn_Next));
  // Three steps lead from decoration 1 to the last, 4, which is locked and so shows the price.
  for (int i = 0; i < 3; ++i) p.btn_Next->Click();
  EXPECT_EQ(p.ShownId(), 4);
  EXPECT_FALSE(shown(p.btn_Next)) << "no arrow after the last";
  EXPECT_TRUE(shown(p.btn_Previous));

  // 3500 coins buy a decoration (3000); 2000 do not, and the price looks out of reach.
  auto look = [&] { return p.btn_Unlock->GetComponent<CanvasGroup>()->alpha; };
  EXPECT_EQ(look(), 1.0f);
  // 3500 - 1500 = 2000, below the price of 3000. The look is checked with no frame in between, so
  // it must follow the coin change at once.
  PlayerData::GetInstance()->TrySubMoney(1500);
  EXPECT_LT(look(), 0.6f);
  p.btn_Unlock->Click();
  // Cell 3 is decoration 4; an empty label means that it is still locked.
  EXPECT_EQ(state(3), "") << "a tap without the coins does nothing";
  PlayerData::GetInstance()->SetCoin(4000);
  EXPECT_EQ(look(), 1.0f);
  p.btn_Unlock->Click();
  // Any label will do here, as the point is only that the cell no longer counts as locked.
  EXPECT_NE(state(3), "") << "bought: owned or in use";
}

}  // namespace
