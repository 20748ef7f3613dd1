/*
 * Checks how canvas units become screen pixels: first the scale formula alone, then whole widgets
 * built on a canvas and measured on screen. The widget tests set anchors, offsets, scale or
 * parent, then compare the ScreenRect that results with pixel values worked out by hand. Anchors
 * and positions count upwards from the bottom, while screen rectangles count downwards from the
 * top, so y flips between input and expectation.
 */
#include <cmath>

#include "engine/ui/canvas_group.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace hl;
using hl::test::UiTest;

TEST(CanvasScalerMath, MatchWidthOrHeightBlendsTheRatiosInLogSpace) {
  struct Case {
    Vector2 screen;
    float match;
    float expected;
  };
  const Vector2 reference{1080, 1920};
  const Case cases[] = {
      {{1080, 2248}, 0.0f, 1.0f},
      {{1080, 2248}, 1.0f, 2248.0f / 1920.0f},
      {{1080, 2248}, 0.5f, std::sqrt(2248.0f / 1920.0f)},
      {{1440, 3120}, 0.0f, 1440.0f / 1080.0f},
      {{1440, 3120}, 1.0f, 3120.0f / 1920.0f},
      {{1440, 3120}, 0.5f, std::sqrt(1440.0f / 1080.0f * 3120.0f / 1920.0f)},
      {{540, 1124}, 0.0f, 0.5f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(MatchWidthOrHeightScale(c.screen, reference, c.match), c.expected, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST_F(UiTest, TheCanvasCoversTheScreenInReferenceUnitsOnTallPhones) {
  GameObject& canvasObject = MakeCanvas({1080, 1920}, 0);
  GameObject& full = MakeWidget("Full", canvasObject, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  for (Vector2 screen : {Vector2(1080, 2248), Vector2(1440, 3120)}) {
    Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
    // The canvas takes its new size during layout, so this has to come between the resize and the
    // reads below.
    UiSystem::Layout();
    Canvas* canvas = canvasObject.GetComponent<Canvas>();
    // Matching the width: the width is always 1080 units, the extra height is extra units.
    EXPECT_NEAR(canvas->size().x, 1080, 1e-3f);
    // 1440 x 3120 gives 1080 x 3120 / 1440 = 2340 units of height.
    EXPECT_NEAR(canvas->size().y, 1080 * screen.y / screen.x, 1e-2f);
    Rect r = ScreenRect(full);
    EXPECT_NEAR(r.x, 0, 1e-3f);
    EXPECT_NEAR(r.y, 0, 1e-3f);
    EXPECT_NEAR(r.width, screen.x, 1e-2f);
    EXPECT_NEAR(r.height, screen.y, 1e-2f);
  }
}

TEST_F(UiTest, AnchorsPivotAndOffsetsPlaceWidgetsOnScreen) {
  // Canvas units are screen pixels here (1080 x 1920 at scale 1); screen y runs down.
  GameObject& canvas = MakeCanvas();
  // The position leads from the anchor to the pivot, and the size is added to the span between the
  // anchors. The stretched bar is thus 1080 - 40 = 1040 wide, and its centre 50 below the top edge
  // puts its top at 0.
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, position, size, pivot;
    Rect expected;  // screen pixels
  };
  const Case cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {0.5f, 0.5f}, {440, 910, 200, 100}},
      {"top right corner", {1, 1}, {1, 1}, {-20, -30}, {100, 50}, {1, 1}, {960, 30, 100, 50}},
      {"bottom left, pivot low", {0, 0}, {0, 0}, {10, 10}, {100, 50}, {0, 0}, {10, 1860, 100, 50}},
      {"stretched bar at the top", {0, 1}, {1, 1}, {0, -50}, {-40, 100}, {0.5f, 0.5f}, {20, 0, 1040, 100}},
      {"pivot offsets the position", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {0, 1}, {540, 960, 200, 100}},
  };
  for (const Case& c : cases) {
    GameObject& w = MakeWidget(c.name, canvas, c.anchorMin, c.anchorMax, c.position, c.size, c.pivot);
    Rect r = ScreenRect(w);
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f) << c.name;
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f) << c.name;
    EXPECT_NEAR(r.width, c.expected.width, 1e-3f) << c.name;
    EXPECT_NEAR(r.height, c.expected.height, 1e-3f) << c.name;
  }
}

TEST_F(UiTest, OffsetsStretchAChildInsideItsParentAndFollowItsScale) {
  GameObject& canvas = MakeCanvas();
  GameObject& panel = MakeWidget("Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
  GameObject& inner = MakeWidget("Inner", panel, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* rt = inner.GetComponent<RectTransform>();
  rt->SetOffsetMin({10, 20});
  rt->SetOffsetMax({-30, -40});
  // The panel covers 340 to 740 across and 810 to 1110 down. The inner edges move in by 10 on the
  // left, 30 on the right, 40 at the top and 20 at the bottom.
  EXPECT_EQ(ScreenRect(inner), Rect(350, 850, 360, 240));
  // A scale tween on the panel scales its children about the panel's pivot.
  panel.transform().SetLocalScale({0.5f, 0.5f, 1});
  Rect r = ScreenRect(inner);
  // The left edge was 190 from the panel's centre at 540; half of that is 95, and 540 - 95 = 445.
  EXPECT_NEAR(r.x, 445, 1e-3f);
  EXPECT_NEAR(r.width, 180, 1e-3f);
}

TEST_F(UiTest, APositionSetOnTheTransformIsKeptByLayout) {
  GameObject& canvas = MakeCanvas();
  GameObject& w = MakeWidget("W", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  UiSystem::Layout();
  w.transform().SetLocalPosition({50, 25, 0});  // what a move tween does
  // The centre moves to (590, 935), since 25 up is 25 less on screen. Had layout written the old
  // anchored position back, the widget would be at the middle again.
  EXPECT_EQ(ScreenRect(w), Rect(540, 885, 100, 100));
  EXPECT_EQ(w.GetComponent<RectTransform>()->anchoredPosition, Vector2(50, 25));
}

TEST_F(UiTest, ReparentingKeepsTheWidgetWhereItIsOnScreen) {
  GameObject& canvas = MakeCanvas();
  GameObject& a = MakeWidget("A", canvas, {0, 1}, {0, 1}, {200, -300}, {300, 200});
  GameObject& b = MakeWidget("B", canvas, {1, 0}, {1, 0}, {-250, 400}, {500, 600});
  b.transform().SetLocalScale({2, 2, 1});
  GameObject& bar = MakeWidget("Bar", a, {0, 0}, {1, 0}, {0, 50}, {-20, 40});
  Rect before = ScreenRect(bar);
  // The new parent has another size and twice the scale. With its old offsets the bar would be
  // (500 - 20) x 2 = 960 pixels wide instead of 280, so the offsets or the scale must be worked
  // out anew.
  bar.GetComponent<RectTransform>()->SetParent(&b.transform(), true);
  Rect after = ScreenRect(bar);
  EXPECT_NEAR(after.x, before.x, 1e-2f);
  EXPECT_NEAR(after.y, before.y, 1e-2f);
  EXPECT_NEAR(after.width, before.width, 1e-2f);
  EXPECT_NEAR(after.height, before.height, 1e-2f);
  EXPECT_EQ(bar.transform().parent(), &b.transform());
}
