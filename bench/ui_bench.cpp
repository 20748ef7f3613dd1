// UI cost of one frame of a busy screen (~40 widgets: panel, title, progress bar, coin counter,
// buttons with labels and icons, a strip of cells in a scroll view), driven through the game's
// frame loop: the pointer routed by UiSystem in the step input, then layout and the batched
// submit in the render phase (null backend: the CPU work of a frame, as headless runs do it).
//   BM_UiScreen — counters: drawCalls (the screen's batches), widgets, quads.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/engine_setup.h"
#include "engine/app/frame_loop.h"
#include "engine/input/input.h"
#include "engine/render/overlay/overlay.h"
#include "engine/render/system/render_system.h"
#include "engine/render/queue/screen.h"
#include "engine/render/materials/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_groups.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_sprites.h"
#include "engine/ui/ui_system.h"

namespace {

using namespace hl;

// Widget gives the new object its RectTransform before anything else is added, so later code can
// fetch one from any object made here, as the strip's content does. It returns a reference so
// calls can nest: the result goes straight into Picture or Label, or serves as parent of the next
// Widget.
GameObject& Widget(const char* name, GameObject& parent, Vector2 aMin, Vector2 aMax, Vector2 pos, Vector2 size) {
  GameObject* o = GameObject::Create(name, &parent.transform());
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = aMin;
  rt->anchorMax = aMax;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return *o;
}

// The Image is returned for settings that only some pictures need, such as the fill amount of the
// progress bar.
Image& Picture(GameObject& o, const char* sprite, Color c = Color::White(), ImageType type = ImageType::Simple) {
  auto* img = o.AddComponent<Image>();
  img->SetSprite(sprite);
  img->SetColor(c);
  img->SetType(type);
  return *img;
}

// The text goes on a child object of its own, anchored from 0 to 1 on both axes with no offset, so
// the parent can carry an Image as well. The result is the child's Text, not a component of
// `parent`.
Text& Label(GameObject& parent, const std::string& text, int size) {
  GameObject& o = Widget("Label", parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* t = o.AddComponent<Text>();
  t->SetText(text);
  t->SetFontSize(size);
  t->SetFontStyle(FontStyle::Bold);
  t->SetAlignment(TextAnchor::MiddleCenter);
  return *t;
}

// Clears the scene first, because the benchmark library may call BM_UiScreen several times and an
// earlier screen would add to the count and the cost. Each parent is made before its children,
// since Widget attaches an object as it creates it.
int BuildScreen() {
  SceneManager::Reset();
  GameObject* root = GameObject::Create("Canvas");
  root->AddComponent<Canvas>();
  root->AddComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
  GameObject& canvas = *root;
  Picture(Widget("Veil", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0}), "", Color(0, 0, 0, 0.5f));
  GameObject& bar = Widget("Progress", canvas, {0, 1}, {1, 1}, {0, -90}, {-80, 100});
  Picture(bar, "Pill", Color(0, 0, 0, 0.4f), ImageType::Sliced);
  Image& fill = Picture(Widget("Fill", bar, {0, 0}, {1, 1}, {0, 0}, {-12, -12}), "Pill", Color(0.3f, 0.85f, 0.4f, 1), ImageType::Filled);
  fill.SetFillMethod(FillMethod::Horizontal);
  fill.SetFillAmount(0.45f);
  Label(bar, "LEVEL 12", 48).SetEffect(TextEffect::Outline);
  GameObject& coins = Widget("Coins", canvas, {1, 1}, {1, 1}, {-190, -200}, {300, 90});
  Picture(coins, "Pill", Color(0, 0, 0, 0.4f), ImageType::Sliced);
  Picture(Widget("Icon", coins, {0, 0.5f}, {0, 0.5f}, {50, 0}, {80, 80}), "Coin");
  Label(coins, "1250", 52);
  GameObject& panel = Widget("Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {920, 1000});
  Picture(panel, "Panel", Color(0.17f, 0.23f, 0.4f, 1), ImageType::Sliced);
  Text& title = Label(Widget("Title", panel, {0, 1}, {1, 1}, {0, -100}, {-60, 140}), "45.3% COMPLETED", 72);
  title.SetResizeTextForBestFit(true);
  title.SetResizeTextSizes(20, 80);
  GameObject& ring = Widget("Ring", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {260, 260});
  Picture(ring, "Ring", Color(1, 1, 1, 0.2f));
  Image& countdown = Picture(Widget("Fill", ring, {0, 0}, {1, 1}, {0, 0}, {0, 0}), "Ring", Color(1, 0.35f, 0.37f, 1), ImageType::Filled);
  countdown.SetFillOrigin(2);
  countdown.SetFillAmount(0.7f);
  Label(ring, "4", 120);
  const char* buttons[] = {"CLAIM x5", "CLAIM", "No, thanks"};
  for (int i = 0; i < 3; ++i) {
    // The centres sit at 380, 230 and 80; with a height of 130 that leaves 20 units between
    // neighbours.
    GameObject& b = Widget("Button", panel, {0.5f, 0}, {0.5f, 0}, {0, 380 - i * 150.0f}, {600, 130});
    Picture(b, "Button", Color(1, 0.69f, 0.13f, 1), ImageType::Sliced);
    b.AddComponent<Button>()->transition = ButtonTransition::Scale;
    Picture(Widget("Icon", b, {0, 0.5f}, {0, 0.5f}, {70, 4}, {80, 80}), i == 0 ? "Video" : "Coin");
    Label(b, buttons[i], 56);
  }
  // A strip of skins: six cells with a frame, a picture and a price.
  GameObject& strip = Widget("Strip", canvas, {0, 0}, {1, 0}, {0, 260}, {0, 320});
  Picture(strip, "White", Color(1, 1, 1, 0.1f));
  strip.AddComponent<RectMask2D>();
  auto* scroll = strip.AddComponent<ScrollView>();
  GameObject& content = Widget("Content", strip, {0, 0}, {0, 1}, {0, 0}, {0, 0});
  content.GetComponent<RectTransform>()->pivot = {0, 0.5f};
  auto* grid = content.AddComponent<GridLayout>();
  // One row of six cells takes 6 * 280 + 5 * 20 = 1780 units, wider than the 1080 reference width,
  // so the strip has more content than it can show at once.
  grid->constraint = GridConstraint::FixedRowCount;
  grid->constraintCount = 1;
  grid->cellSize = {280, 300};
  grid->spacing = {20, 0};
  grid->fitWidth = true;
  scroll->content = Ref<RectTransform>(content.GetComponent<RectTransform>());
  for (int i = 0; i < 6; ++i) {
    // The cell gets no size of its own; the grid's cellSize supplies it.
    GameObject& cell = Widget("Cell", content, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    Picture(cell, "Panel", Color(0.95f, 0.95f, 1, 1), ImageType::Sliced);
    cell.AddComponent<Button>();
    Picture(Widget("Picture", cell, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {180, 180}), i % 2 ? "Chest" : "Key");
    Label(Widget("Price", cell, {0, 0}, {1, 0}, {0, 40}, {0, 60}), std::to_string(500 * (i + 1)), 40).SetColor(Color(0.2f, 0.2f, 0.3f, 1));
  }
  std::vector<Component*> all;
  root->GetComponentsInChildren(all);
  int widgets = 0;
  // Adds 1 for each component that is a Graphic. The images and texts above come to 40: the veil
  // 1, progress bar 3, coins 3, panel and title 2, ring 3, buttons 9, strip background 1 and cells
  // 18.
  for (Component* c : all) widgets += dynamic_cast<Graphic*>(c) != nullptr;
  return widgets;
}

// The systems used here hold global state, so they are reset before the screen is built and again
// at the end. Roots and loaders are set before BuildScreen, which names sprites by string.
void BM_UiScreen(benchmark::State& state) {
  RenderSystem::UseNullBackend();
  Resources::SetRoots({HL_ASSETS_DIR, HL_BAKED_DIR});
  InstallResourceLoaders();
  Screen::SetSize(1080, 2248);
  Overlay::Reset();
  UiSystem::Reset();
  UiSprites::Reset();
  int widgets = BuildScreen();
  UiSystem::InstallPainter();
  FrameLoop loop;
  AddEnginePhases(loop);
  // A finger pressing and releasing a button now and then, through the input path.
  int frame = 0;
  // The pointer is set before ProcessPointer reads it, and both run ahead of the step's starts and
  // updates. `frame` is captured by reference, so the hook sees the count advanced outside: with
  // `frame % 8 < 2` the pointer is down in frames 0 and 1, up in 2 to 7, and down again in 8.
  loop.Add(FramePhase::StepInput, [&] {
    Input::BeginFrame();
    Input::SetScriptedPointer(frame % 8 < 2, {540, 1500});
    UiSystem::ProcessPointer();
  });
  // AddEnginePhases adds no Render hook, so without this one the loop would step the game but draw
  // nothing.
  loop.Add(FramePhase::Render, [] { RenderSystem::Render(); });
  // A frame of exactly kStepSeconds runs one logic step and leaves no time pending, so each
  // iteration measures one step and one render. The count carries on into the timed loop, which
  // starts at frame 10, with the pointer up (10 % 8 = 2).
  for (int i = 0; i < 10; ++i, ++frame) loop.RunFrame(FrameLoop::kStepSeconds, FrameLoop::kStepSeconds);  // glyphs cached
  for (auto _ : state) {
    loop.RunFrame(FrameLoop::kStepSeconds, FrameLoop::kStepSeconds);
    ++frame;
  }
  // The counters describe the last submitted frame, not an average, and are read before UiSystem
  // is reset.
  state.counters["drawCalls"] = UiSystem::lastSubmit().drawCalls;
  state.counters["widgets"] = widgets;
  state.counters["quads"] = UiSystem::lastSubmit().quads;
  UiSystem::Reset();
  SceneManager::Reset();
  Overlay::Reset();
}
BENCHMARK(BM_UiScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
