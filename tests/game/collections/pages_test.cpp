// ViewScroll and PicFitBox on a headless canvas, driven by the scripted pointer through the UI's
// own routing: swipes turn pages only past 200 pixels, and pictures ask for their aspect's height.
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/tween_manager.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_groups.h"
#include "engine/ui/scroll_view.h"
#include "game/collections/pic_fit_box.h"
#include "game/collections/view_scroll.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace hl;

namespace {

// Three pages of 1080 by 600 in one row, inside a view as wide as the canvas. The content is 3240
// wide, which leaves 2160 to scroll, so the pages rest at 0, 0.5 and 1.
class ViewScrollTest : public test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    TweenManager::Instance().Reset();
    // Tweens move only when updated, so without this hook the pages would not slide to rest in the
    // tests.
    frames->afterUpdates = [] { TweenManager::Instance().Update(Time::deltaTime(), Time::unscaledDeltaTime()); };
    UiSprites::Add({"White", Texture::White(), Rect(0, 0, 1, 1)});
    GameObject& canvas = MakeCanvas({1080, 1920}, 0);
    GameObject& view = MakeWidget("Pages", canvas, {0, 0.5f}, {1, 0.5f}, {0, 0}, {0, 600});
    view.AddComponent<Image>()->SetSprite("White");
    scroll = view.AddComponent<ScrollView>();
    // With inertia off, the view does not glide on after release, which leaves the settling to the
    // pager.
    scroll->inertia = false;
    scroll->movementType = MovementType::Clamped;
    GameObject& content = MakeWidget("Content", view, {0, 0}, {0, 1}, {0, 0}, {0, 0}, {0, 0.5f});
    auto* grid = content.AddComponent<GridLayout>();
    grid->constraint = GridConstraint::FixedRowCount;
    grid->constraintCount = 1;
    grid->cellSize = {1080, 600};
    grid->fitWidth = true;
    for (int i = 0; i < 3; ++i) MakeButton("Page" + std::to_string(i), content, {0, 0}, {0, 0});
    scroll->content = Ref<RectTransform>(content.GetComponent<RectTransform>());

    GameObject& markers = MakeWidget("Markers", canvas, {0.5f, 0}, {0.5f, 0}, {0, 100}, {300, 40});
    markerTemplate = GameObject::CreateTemplate("Marker");
    markerTemplate->AddComponent<RectTransform>()->sizeDelta = {36, 36};
    markerTemplate->AddComponent<Image>()->SetSprite("White");
    pager = view.AddComponent<ViewScroll>();
    // The pager must have its parent and template before the first frame runs. It gets a bare
    // pointer; the fixture keeps ownership of the template.
    pager->selectedImagesParent = &markers.transform();
    pager->selectedImageTemplates = markerTemplate.get();
    Pointer(false, {540, 1500});  // the first frame: ViewScroll makes its markers
  }
  void TearDown() override {
    // Running tweens are dropped before the widgets they move are torn down.
    TweenManager::Instance().Reset();
    UiTest::TearDown();
  }
  // A press at the middle of the view, moved `dx` pixels in a few frames, released there.
  void SwipeBy(float dx) {
    // The path is centred on x 540, whichever way it goes: dx -250 runs from 665 to 415, dx 250
    // from 415 to 665.
    const Vector2 start{540 - dx * 0.5f, 960};
    Pointer(true, start);
    for (int i = 1; i <= 6; ++i) Pointer(true, start + Vector2(dx * i / 6.0f, 0));
    Pointer(false, start + Vector2(dx, 0));
    frames->Seconds(0.4f);
  }
  Color MarkerColour(int i) { return pager->selectedImagesParent->gameObject().child(i)->GetComponent<Image>()->color(); }

  ScrollView* scroll = nullptr;
  ViewScroll* pager = nullptr;
  std::unique_ptr<GameObject> markerTemplate;
};

TEST_F(ViewScrollTest, OnlySwipesLongerThan200PixelsTurnAPageAndTheViewSettlesOnOne) {
  ASSERT_EQ(pager->scrollItemNum, 3);
  ASSERT_EQ(pager->selectedImageList.size(), 3u);
  EXPECT_EQ(pager->scrollItemNorPos, (std::vector<float>{0, 0.5f, 1}));
  struct Row {
    int fromPage;
    float dx;  // pixels; negative swipes to the left
    int toPage;
  };
  const Row rows[] = {
      {0, -150, 0},  // too short: springs back
      {0, -250, 1},  // to the left: the next page
      {1, 250, 0},   // to the right: the previous page
      {1, 150, 1},
      {2, -250, 2},  // the last page stays the last
      {0, 250, 0},   // the first stays the first
  };
  for (const Row& r : rows) {
    SCOPED_TRACE("from page " + std::to_string(r.fromPage) + " by " + std::to_string(r.dx));
    // Index and scroll position are set together, as a swipe starts from both; a row would
    // otherwise carry over the page of the row before.
    pager->curScollIndex = r.fromPage;
    scroll->SetHorizontalNormalizedPosition(pager->scrollItemNorPos[r.fromPage]);
    SwipeBy(r.dx);
    EXPECT_EQ(pager->curScollIndex, r.toPage);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), pager->scrollItemNorPos[r.toPage], 1e-4f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(MarkerColour(i), i == r.toPage ? ViewScroll::CurrentMarkerColor() : ViewScroll::MarkerColor());
  }
}

TEST_F(ViewScrollTest, ASwipeThatBeginsOnAPageButtonTurnsThePageWithoutClickingIt) {
  int clicks = 0;
  // The swipe starts at x 690 and ends at 390, both on page 0, so the button sees a press and a
  // release and must still not count a click.
  scroll->content->gameObject().child(0)->GetComponent<Button>()->onClick.Add([&] { ++clicks; });
  SwipeBy(-300);
  EXPECT_EQ(pager->curScollIndex, 1);
  EXPECT_EQ(clicks, 0);
}

using PicFitBoxTest = test::UiTest;

TEST_F(PicFitBoxTest, AsksForTheHeightOfItsSpritesAspectAtItsWidth) {
  GameObject& canvas = MakeCanvas();
  struct Row {
    float spriteW, spriteH, width, height;
  };
  // Height is width times spriteH over spriteW: 300 * 100 / 200 = 150, 300 * 200 / 100 = 600, 900
  // * 256 / 512 = 450. The box's own height of 40 plays no part.
  for (Row r : {Row{200, 100, 300, 150}, Row{100, 200, 300, 600}, Row{512, 256, 900, 450}}) {
    const std::string name = "Pic" + std::to_string(int(r.spriteW)) + "x" + std::to_string(int(r.spriteH));
    // The sprite is registered before the image asks for it by name. Its rectangle gives the
    // aspect, as the rows share one white texture.
    UiSprites::Add({name, Texture::White(), Rect(0, 0, r.spriteW, r.spriteH)});
    GameObject& box = MakeWidget(name, canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {r.width, 40});
    box.AddComponent<Image>()->SetSprite(name);
    auto* le = box.AddComponent<LayoutElement>();
    box.AddComponent<PicFitBox>();
    frames->Frame();
    EXPECT_FLOAT_EQ(le->preferredHeight, r.height) << name;
  }
  // Without a sprite nothing changes.
  GameObject& empty = MakeWidget("Empty", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 40});
  empty.AddComponent<Image>();
  auto* le = empty.AddComponent<LayoutElement>();
  empty.AddComponent<PicFitBox>();
  frames->Frame();
  // -1 is what the layout element holds as long as nothing has asked for a height.
  EXPECT_FLOAT_EQ(le->preferredHeight, -1);
}

}  // namespace
