// The skin screen's pages by finger, in the game's own scene: a swipe on a cell, on the gap
// between cells or on the preview turns the page; a tap on a page's marker goes to it.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/scroll_view.h"
#include "game/collections/customize_panel.h"
#include "game/collections/skin_panel.h"
#include "game/collections/view_scroll.h"
#include "tests/game/screens/screens_fixture.h"

using namespace hl;
using namespace hl::test;

namespace {

class SkinPagesTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Tap(Panel<StartPanel>("StartPanel").btn_Customize);
    scene->Seconds(0.5f);
    std::vector<SkinPanel*> all;
    ui().GetPanel("CustomizePanel")->GetComponentsInChildren(all);
    for (SkinPanel* p : all)
      if (p->gameObject().activeInHierarchy()) skins = p;  // the tab on show
    ASSERT_NE(skins, nullptr);
    pager = skins->GetComponentInChildren<ViewScroll>();
    ASSERT_NE(pager, nullptr);
    ASSERT_EQ(pager->scrollItemNum, 3);
  }
  Rect RectOf(const GameObject& o) {
    UiSystem::Layout();
    Rect r;
    EXPECT_TRUE(UiSystem::ScreenRectOf(o, r)) << o.name();
    return r;
  }
  // A finger's swipe of `dx` pixels through `at`, over a few frames.
  void Swipe(Vector2 through, float dx) {
    const Vector2 start = through - Vector2(dx * 0.5f, 0);
    at = start;
    held = true;
    scene->Frame();
    for (int i = 1; i <= 8; ++i) {
      at = start + Vector2(dx * i / 8.0f, 0);
      scene->Frame();
    }
    held = false;
    scene->Frame();
    scene->Seconds(0.5f);
  }
  int Page() const { return pager->curScollIndex; }

  SkinPanel* skins = nullptr;
  ViewScroll* pager = nullptr;
};

TEST_F(SkinPagesTest, SwipesOnCellsGapsAndThePreviewTurnPagesAndMarkersAreTapped) {
  ScrollView& view = *pager->scrollRect;
  const Rect pages = RectOf(view.gameObject());
  const Rect cell = RectOf(skins->skinItems.at(0)->gameObject());
  const Rect preview = RectOf(*skins->gameObject().FindChild("Preview"));
  const float swipe = 0.45f * Screen::width();  // about 480 pixels on this screen
  struct Case {
    const char* on;
    Vector2 through;
    float dx;
    int page;
  } cases[] = {
      {"a cell, leftwards", cell.center(), -swipe, 1},
      {"the gap under the cells, leftwards", {pages.center().x, pages.yMax() - 4}, -swipe, 2},
      {"the preview, rightwards", preview.center(), swipe, 1},
      {"the preview, leftwards", preview.center(), -swipe, 2},
      {"the page area's middle, rightwards", pages.center(), swipe, 1},
  };
  for (const Case& c : cases) {
    Swipe(c.through, c.dx);
    EXPECT_EQ(Page(), c.page) << "a swipe on " << c.on;
    EXPECT_NEAR(view.horizontalNormalizedPosition(), pager->scrollItemNorPos[c.page], 1e-3f) << c.on;
  }
  for (int target : {2, 0, 1}) {
    Tap(*pager->selectedImagesParent->gameObject().child(target));
    scene->Seconds(0.5f);
    EXPECT_EQ(Page(), target) << "a tap on marker " << target;
    EXPECT_NEAR(view.horizontalNormalizedPosition(), pager->scrollItemNorPos[target], 1e-3f);
  }
}

}  // namespace
