#include <cstring>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_events.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace hl;
using hl::test::UiTest;

namespace {

// A stand-in drag handler (what a scroll view is) that records what it hears.
class DragProbe : public Behaviour<DragProbe>, public IDragHandler {
 public:
  std::vector<std::string> heard;
  float dragged = 0;
  void OnInitializePotentialDrag(const PointerEventData&) override { heard.push_back("press"); }
  void OnBeginDrag(const PointerEventData&) override { heard.push_back("begin"); }
  void OnDrag(const PointerEventData& e) override { dragged += e.delta.x; }
  void OnEndDrag(const PointerEventData&) override { heard.push_back("end"); }
  void OnPressReleased(const PointerEventData&) override { heard.push_back("released"); }
};

}  // namespace

TEST_F(UiTest, TheTopmostButtonUnderThePointerGetsTheClick) {
  GameObject& canvas = MakeCanvas();
  int below = 0, above = 0;
  MakeButton("Below", canvas, {0, 0}, {400, 400}, &below);
  MakeButton("Above", canvas, {100, 0}, {200, 200}, &above);  // later sibling: drawn on top
  Tap({640, 960});  // inside both
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);
  Tap({400, 960});  // only the lower one
  EXPECT_EQ(below, 1);
  // A higher sorting order wins over hierarchy order.
  GameObject& front = MakeCanvas({1080, 1920}, 0.5f, 5);
  int onFront = 0;
  MakeButton("Front", front, {0, 0}, {1000, 1000}, &onFront);
  Tap({640, 960});
  EXPECT_EQ(onFront, 1);
  EXPECT_EQ(above, 1);
}

TEST_F(UiTest, AShownPanelBlocksEverythingBeneathItAndSaysThePressWasTaken) {
  GameObject& canvas = MakeCanvas();
  int startTaps = 0, closes = 0;
  MakeButton("TapToStart", canvas, {0, 0}, {1080, 1920}, &startTaps);
  GameObject& overlay = MakeWidget("Overlay", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  overlay.AddComponent<Image>()->SetColor({0, 0, 0, 0.6f});
  MakeButton("Close", overlay, {0, 600}, {120, 120}, &closes);

  Pointer(true, {100, 100});  // the overlay's background
  EXPECT_TRUE(UiSystem::pressTaken());
  EXPECT_EQ(UiSystem::pressTarget(), nullptr);  // nobody handles it, but it is held
  Pointer(false, {100, 100});
  EXPECT_EQ(startTaps, 0);
  Tap({540, 360});
  EXPECT_EQ(closes, 1);

  // Hidden, or with raycasts let through by a canvas group, the panel stops blocking.
  overlay.AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Tap({100, 100});
  EXPECT_EQ(startTaps, 1);
  EXPECT_EQ(closes, 1);  // its button let presses through as well
  overlay.SetActive(false);
  Tap({540, 360});
  EXPECT_EQ(startTaps, 2);

  // A press on nothing is not taken: hold-to-drive may have it.
  canvas.SetActive(false);
  Pointer(true, {100, 100});
  EXPECT_FALSE(UiSystem::pressTaken());
}

TEST_F(UiTest, ADisabledButtonStillTakesThePressButNeverClicks) {
  GameObject& canvas = MakeCanvas();
  int start = 0, buy = 0;
  MakeButton("Background", canvas, {0, 0}, {1080, 1920}, &start);
  Button& b = MakeButton("Buy", canvas, {0, 0}, {300, 120}, &buy);
  b.SetInteractable(false);
  Tap({540, 960});
  EXPECT_EQ(buy, 0);
  EXPECT_EQ(start, 0);
  // A canvas group that is not interactable does the same to every button below it.
  b.SetInteractable(true);
  b.gameObject().AddComponent<CanvasGroup>()->interactable = false;
  Tap({540, 960});
  EXPECT_EQ(buy, 0);
  EXPECT_FALSE(b.IsInteractable());
}

TEST_F(UiTest, AClickNeedsTheReleaseOnTheSameButton) {
  GameObject& canvas = MakeCanvas();
  int a = 0, b = 0;
  MakeButton("A", canvas, {-200, 0}, {200, 200}, &a);
  MakeButton("B", canvas, {200, 0}, {200, 200}, &b);
  Pointer(true, {340, 960});
  Pointer(true, {740, 960});  // slid onto B
  Pointer(false, {740, 960});
  EXPECT_EQ(a + b, 0);
  // Wandering a little inside the button (no scroll view around it) still clicks.
  Pointer(true, {330, 960});
  Pointer(true, {360, 990});
  Pointer(false, {360, 990});
  EXPECT_EQ(a, 1);
}

TEST_F(UiTest, AScrollViewSeesPressesOnItsCellsAndADragCancelsTheClick) {
  GameObject& canvas = MakeCanvas();
  GameObject& scroll = MakeWidget("Scroll", canvas, {0, 0.5f}, {1, 0.5f}, {0, 0}, {0, 400});
  scroll.AddComponent<Image>();
  auto* probe = scroll.AddComponent<DragProbe>();
  int clicks = 0;
  Button& cell = MakeButton("Cell", scroll, {0, 0}, {300, 300}, &clicks);

  Pointer(true, {540, 960});
  EXPECT_TRUE(cell.isPressed());
  Pointer(true, {545, 960});  // a few pixels: still a tap
  Pointer(false, {545, 960});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(probe->heard, (std::vector<std::string>{"press", "released"}));

  probe->heard.clear();
  Pointer(true, {540, 960});
  Pointer(true, {520, 960});
  Pointer(true, {470, 960});  // past the threshold: the scroll view drags
  EXPECT_FALSE(cell.isPressed());
  Pointer(false, {470, 960});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(probe->heard, (std::vector<std::string>{"press", "begin", "end", "released"}));
  EXPECT_FLOAT_EQ(probe->dragged, -70);
}

TEST_F(UiTest, AFullScreenAdTakesTheTouchAndCancelsAPressWithoutAClick) {
  GameObject& canvas = MakeCanvas();
  int clicks = 0;
  Button& b = MakeButton("Claim", canvas, {0, 0}, {400, 200}, &clicks);
  Input::BeginFrame();
  Input::SetScriptedPointer(true, {540, 960});
  UiSystem::ProcessPointer();
  EXPECT_TRUE(b.isPressed());
  // The ad opens: the app hands the UI `takenElsewhere` from the ad overlay.
  Input::BeginFrame();
  UiSystem::ProcessPointer(true);
  EXPECT_FALSE(b.isPressed());
  EXPECT_FALSE(UiSystem::pressTaken());
  Input::BeginFrame();
  Input::SetScriptedPointer(false, {540, 960});
  UiSystem::ProcessPointer(true);
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, APressedButtonTintsOrShrinksUntilReleased) {
  GameObject& canvas = MakeCanvas();
  Button& tint = MakeButton("Tint", canvas, {-300, 0}, {200, 200});
  Button& scale = MakeButton("Scale", canvas, {300, 0}, {200, 200});
  scale.transition = ButtonTransition::Scale;
  scale.pressedScale = 0.5f;
  Graphic* face = tint.GetComponent<Graphic>();

  Pointer(true, {240, 960});
  UiSystem::Layout();
  EXPECT_EQ(face->tint(), tint.pressedColor);
  Pointer(false, {240, 960});
  UiSystem::Layout();
  EXPECT_EQ(face->tint(), tint.normalColor);

  Pointer(true, {840, 960});
  EXPECT_EQ(ScreenRect(scale.gameObject()), Rect(790, 910, 100, 100));  // about its pivot
  Pointer(false, {840, 960});
  EXPECT_EQ(ScreenRect(scale.gameObject()), Rect(740, 860, 200, 200));

  tint.SetInteractable(false);
  UiSystem::Layout();
  EXPECT_EQ(face->tint(), tint.disabledColor);
}

namespace {
// A component of an image's size, so the allocator is likely to hand it an image's old place;
// its bytes are all ones, so one taken for the image reads as a raycast target.
struct ImageSizedProbe : Behaviour<ImageSizedProbe> {
  ImageSizedProbe() { std::memset(fill, 1, sizeof fill); }
  char fill[sizeof(Image) > sizeof(Behaviour<ImageSizedProbe>) ? sizeof(Image) - sizeof(Behaviour<ImageSizedProbe>) : 1];
};
}  // namespace

// The layout pass keeps each object's widget parts until its components change; a component
// destroyed and a new one built at its address is a change, not the old widget.
TEST_F(UiTest, AComponentMadeWhereADestroyedWidgetStoodIsNotTakenForIt) {
  GameObject& canvas = MakeCanvas();
  GameObject& panel = MakeWidget("Panel", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  Image* image = panel.AddComponent<Image>();
  UiSystem::Layout();
  ASSERT_EQ(UiSystem::Raycast({540, 960}), image);
  const void* place = image;
  Destroy(image);
  SceneManager::EndOfFrame();
  ImageSizedProbe* probe = panel.AddComponent<ImageSizedProbe>();
  if (static_cast<const void*>(probe) != place) GTEST_SKIP() << "the allocator put the new component elsewhere";
  UiSystem::Layout();
  EXPECT_EQ(UiSystem::Raycast({540, 960}), nullptr) << "the panel has no widget left";
}
