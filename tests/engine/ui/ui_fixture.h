#pragma once
// A headless UI for tests: a screen size, a canvas with its scaler, widgets made in code, and a
// frame that routes the scripted pointer the way the app does (Input, then UiSystem).
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/render/overlay/overlay.h"
#include "engine/render/system/render_system.h"
#include "engine/render/queue/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_sprites.h"
#include "engine/ui/ui_system.h"
#include "tests/support/frame_driver.h"

namespace hl::test {

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RenderSystem::UseNullBackend();
    Overlay::Reset();
    UiSystem::Reset();
    UiSprites::Reset();
    UiSprites::SetDefaultAtlas("");  // each test adds the sprites it draws
    Input::Reset();
    Screen::SetSize(1080, 1920);
  }
  void TearDown() override {
    frames.reset();
    UiSystem::Reset();
    UiSprites::Reset();
    Overlay::Reset();
    Input::Reset();
    Screen::SetSize(540, 1124);
  }

  // A canvas laid out for `reference` (match width 0 .. height 1).
  GameObject& MakeCanvas(Vector2 reference = {1080, 1920}, float match = 0.5f, int sortingOrder = 0) {
    GameObject* o = GameObject::Create("Canvas");
    auto* c = o->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    auto* s = o->AddComponent<CanvasScaler>();
    s->referenceResolution = reference;
    s->matchWidthOrHeight = match;
    return *o;
  }
  // A widget under `parent`: anchors, pivot, position and size as a RectTransform takes them.
  GameObject& MakeWidget(const std::string& name, GameObject& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
                         Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    GameObject* o = GameObject::Create(name, &parent.transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return *o;
  }
  // A centred button of `size` at `position` from the parent's centre, counting its clicks.
  Button& MakeButton(const std::string& name, GameObject& parent, Vector2 position, Vector2 size, int* clicks = nullptr) {
    GameObject& o = MakeWidget(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    o.AddComponent<Image>();
    auto* b = o.AddComponent<Button>();
    if (clicks) b->onClick.Add([clicks] { ++*clicks; });
    return *b;
  }

  Rect ScreenRect(const GameObject& o) {
    UiSystem::Layout();
    Rect r;
    EXPECT_TRUE(UiSystem::ScreenRectOf(o, r)) << o.name();
    return r;
  }

  // One frame with the pointer held (or not) at a screen point.
  void Pointer(bool held, Vector2 at) {
    Input::BeginFrame();
    Input::SetScriptedPointer(held, at);
    UiSystem::ProcessPointer();
    frames->Frame();
  }
  void Tap(Vector2 at) {
    Pointer(true, at);
    Pointer(false, at);
  }

  std::unique_ptr<FrameDriver> frames = std::make_unique<FrameDriver>();
};

}  // namespace hl::test
