/*
 * Checks the layout groups that place children and the scroll view that moves such a group under a
 * pointer. The first two tests lay out a grid and a list and compare the children's screen
 * rectangles with sums of cell, gap and padding. The rest share a fixture with a strip of five
 * buttons, twice as wide as its view, and drive it with scripted pointer frames. Scrolling towards
 * the last cell makes the content's x negative while the normalised position rises from 0 to 1.
 */
#include <string>

#include "engine/ui/layout_element.h"
#include "engine/ui/layout_groups.h"
#include "engine/ui/scroll_view.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace hl;
using hl::test::UiTest;

TEST_F(UiTest, AGridPlacesCellsRowByRowAndCanSizeItsContent) {
  GameObject& canvas = MakeCanvas();
  GameObject& grid = MakeWidget("Grid", canvas, {0, 1}, {0, 1}, {0, 0}, {700, 100}, {0, 1});
  auto* g = grid.AddComponent<GridLayout>();
  g->cellSize = {200, 150};
  g->spacing = {20, 10};
  // The order is left, right, top, bottom.
  g->padding = {30, 30, 40, 0};
  g->fitHeight = true;
  for (int i = 0; i < 7; ++i) MakeWidget("Cell" + std::to_string(i), grid, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
  GameObject* hidden = &MakeWidget("Hidden", grid, {0, 0}, {0, 0}, {0, 0}, {10, 10});
  // An inactive child takes no cell. Eight cells would also fill three rows, so it is the width of
  // the single row further down that proves it.
  hidden->SetActive(false);
  UiSystem::Layout();
  // 700 wide holds three 200-wide columns (30 + 3 × 200 + 2 × 20 + 30 = 700).
  int columns, rows;
  g->GridSize(7, columns, rows);
  EXPECT_EQ(columns, 3);
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(ScreenRect(*grid.child(0)), Rect(30, 40, 200, 150));
  // Child 4 is in the second row and column: x = 30 + 220 and y = 40 + 160.
  EXPECT_EQ(ScreenRect(*grid.child(4)), Rect(250, 200, 200, 150));
  EXPECT_EQ(ScreenRect(*grid.child(6)), Rect(30, 360, 200, 150));
  EXPECT_FLOAT_EQ(ScreenRect(grid).height, 40 + 3 * 150 + 2 * 10);
  // One fixed row: a horizontal strip, as wide as its cells with fitWidth.
  g->constraint = GridConstraint::FixedRowCount;
  g->constraintCount = 1;
  g->fitWidth = true;
  g->padding = {};
  // No Layout call is needed after the changes above; measuring the grid already shows them.
  EXPECT_FLOAT_EQ(ScreenRect(grid).width, 7 * 200 + 6 * 20);
  EXPECT_EQ(ScreenRect(*grid.child(6)).x, 6 * 220);
}

TEST_F(UiTest, AVerticalListStacksChildrenByTheirPreferredHeight) {
  GameObject& canvas = MakeCanvas();
  GameObject& list = MakeWidget("List", canvas, {0, 1}, {0, 1}, {0, 0}, {500, 100}, {0, 1});
  auto* l = list.AddComponent<LinearLayout>();
  l->spacing = 10;
  l->padding = {20, 20, 0, 0};
  l->fitHeight = true;
  GameObject& a = MakeWidget("A", list, {0, 0}, {0, 0}, {0, 0}, {100, 80});
  GameObject& b = MakeWidget("B", list, {0, 0}, {0, 0}, {0, 0}, {100, 80});
  // The preferred height wins over the widget's own 80, so C starts at 90 + 200 + 10 = 300.
  b.AddComponent<LayoutElement>()->preferredHeight = 200;
  GameObject& skipped = MakeWidget("Badge", list, {1, 1}, {1, 1}, {-5, -5}, {40, 40});
  skipped.AddComponent<LayoutElement>()->ignoreLayout = true;
  GameObject& c = MakeWidget("C", list, {0, 0}, {0, 0}, {0, 0}, {100, 50});
  UiSystem::Layout();
  EXPECT_EQ(ScreenRect(a), Rect(20, 0, 460, 80));
  EXPECT_EQ(ScreenRect(b), Rect(20, 90, 460, 200));
  EXPECT_EQ(ScreenRect(c), Rect(20, 300, 460, 50));
  EXPECT_FLOAT_EQ(ScreenRect(list).height, 350);
  // It takes neither a place nor a gap in the stack. Its centre is 5 left of and 5 below the
  // list's top right corner at (500, 0), hence 495 - 20 and 5 - 20.
  EXPECT_EQ(ScreenRect(skipped), Rect(475, -15, 40, 40));  // left to its own anchors
}

class ScrollViewTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    GameObject& canvas = MakeCanvas();
    GameObject& view = MakeWidget("Scroll", canvas, {0, 0.5f}, {1, 0.5f}, {0, 0}, {0, 400});
    view.AddComponent<Image>();
    scroll = view.AddComponent<ScrollView>();
    // Held by its left edge, so an anchored x of 0 shows the first cell and -1080 the last.
    GameObject& content = MakeWidget("Content", view, {0, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0.5f});
    auto* grid = content.AddComponent<GridLayout>();
    grid->constraint = GridConstraint::FixedRowCount;
    grid->constraintCount = 1;
    grid->cellSize = {400, 400};
    grid->spacing = {40, 0};
    grid->fitWidth = true;  // 5 × 400 + 4 × 40 = 2160: 1080 hidden
    for (int i = 0; i < 5; ++i) MakeButton("Cell" + std::to_string(i), content, {0, 0}, {0, 0}, &clicks);
    scroll->content = Ref<RectTransform>(content.GetComponent<RectTransform>());
    scroll->onPointerDown.Add([this] { ++presses; });
    scroll->onPointerUp.Add([this] { ++releases; });
    // The content gets its width of 2160 here; the tests need it before they set or read a scroll
    // position.
    UiSystem::Layout();
  }
  // Sends steps + 1 frames, the first of them the press at fromX, and leaves the pointer down at
  // toX. The caller has to release it.
  void Drag(float fromX, float toX, int steps = 6) {
    for (int i = 0; i <= steps; ++i) Pointer(true, {fromX + (toX - fromX) * i / steps, 960});
  }
  ScrollView* scroll = nullptr;
  int clicks = 0, presses = 0, releases = 0;
};

TEST_F(ScrollViewTest, TheNormalisedPositionRunsFromTheFirstCellToTheLast) {
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
  scroll->SetHorizontalNormalizedPosition(1);
  EXPECT_FLOAT_EQ(scroll->content->anchoredPosition.x, -1080);
  scroll->SetHorizontalNormalizedPosition(0.5f);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-5f);
  // The second cell starts at 440 in the content, which has moved left by half of 1080.
  EXPECT_EQ(ScreenRect(*scroll->content->gameObject().child(1)).x, 440 - 540);
}

TEST_F(ScrollViewTest, ADragMovesTheContentAndTheCellButtonDoesNotClick) {
  scroll->inertia = false;
  Drag(900, 600);
  Pointer(false, {600, 960});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(releases, 1);
  // The drag counts from where it began to take over (past the threshold).
  float begun = 900 - 50;
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), (begun - 600) / 1080, 1e-3f);
  frames->Seconds(0.5f);  // no inertia: it stays
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), (begun - 600) / 1080, 1e-3f);
  // With the content at -250 this point is 790 in the strip, inside the second cell (440 to 840)
  // and not in a gap.
  Tap({540, 960});  // a tap on a cell still clicks
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, AFlingCoastsAndSlowsToAStop) {
  Drag(900, 500, 4);
  Pointer(false, {500, 960});
  float released = scroll->horizontalNormalizedPosition();
  // The finger moved left, so the velocity is negative although the normalised position grows.
  EXPECT_LT(scroll->velocity().x, -100);
  frames->Seconds(0.2f);
  float coasted = scroll->horizontalNormalizedPosition();
  EXPECT_GT(coasted, released);
  frames->Seconds(4);
  EXPECT_EQ(scroll->velocity().x, 0);
  EXPECT_LE(scroll->horizontalNormalizedPosition(), 1.0f + 1e-4f);  // sprung back if it overshot
  // A press on the moving list stops it.
  scroll->SetHorizontalNormalizedPosition(0.5f);
  scroll->SetVelocity({-3000, 0});
  Pointer(true, {540, 960});
  EXPECT_EQ(scroll->velocity().x, 0);
}

TEST_F(ScrollViewTest, PastAnEndElasticSpringsBackAndClampedStops) {
  Drag(300, 700);
  float pulled = scroll->content->anchoredPosition.x;
  // A positive x means a gap has opened before the first cell.
  EXPECT_GT(pulled, 0);
  EXPECT_LT(pulled, 350);  // the rubber band gives less than the finger moved
  Pointer(false, {700, 960});
  frames->Seconds(1);
  EXPECT_NEAR(scroll->content->anchoredPosition.x, 0, 0.5f);

  scroll->movementType = MovementType::Clamped;
  Drag(300, 700);
  // Measured with the finger still down: a clamped list does not leave its end even during the
  // drag, so there is nothing to spring back.
  EXPECT_NEAR(scroll->content->anchoredPosition.x, 0, 1e-3f);
  Pointer(false, {700, 960});
}
