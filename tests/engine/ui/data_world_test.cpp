// UI components read from data files, and the world-space text and sprite renderers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/render/system/camera.h"
#include "engine/resources/data_loader.h"
#include "engine/ui/font_atlas.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/world_renderers.h"
#include "tests/engine/ui/ui_fixture.h"

namespace hl {
// One test builds a screen from JSON with a few fields wrong on purpose, checks what was logged,
// then instantiates the tree and taps its button. The other records a world sprite and a label
// into a render queue by hand, then renders the scene to count draw calls. The component types are
// registered and the log sink is in place before the JSON is parsed into a tree, since the later
// checks rely on both.
void RegisterUiComponents();
}

using namespace hl;
using hl::test::UiTest;

namespace {

// Collects log lines for as long as it lives. The sink captures this, so the destructor has to
// clear it before the lines go away, and an instance must stay where it was constructed.
struct LogCapture {
  LogCapture() {
    Log::SetSink([this](LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  ~LogCapture() { Log::SetSink(nullptr); }
  bool Said(const std::string& part) const {
    for (auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;
};

// Exposes the recording hook of a renderer to the test.
template <class R>
struct Recording : R {
  using R::Record;
};

}  // namespace

TEST_F(UiTest, AScreenLaidOutInDataBuildsAndRoutesLikeOneMadeInCode) {
  RegisterUiComponents();
  LogCapture log;
  auto tree = DataLoader::BuildTemplate(nlohmann::json::parse(R"({
    "name": "Screen", "components": [
      { "type": "Canvas", "sortingOrder": 3 },
      { "type": "CanvasScaler", "referenceResolution": [540, 960], "matchWidthOrHeight": 0 } ],
    "children": [
      { "name": "Claim", "components": [
          { "type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, 150],
            "sizeDelta": [300, 100] },
          { "type": "Image", "sprite": "", "imageType": "Sliced", "color": "#FFB020" },
          { "type": "Button", "transition": "Scale", "pressedScale": 0.9 } ],
        "children": [
          { "name": "Label", "components": [
              { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
              { "type": "Text", "text": "CLAIM", "fontSize": 40, "alignment": "MiddleCenter", "effect": "Outline",
                "effectDistance": [2, -2], "resizeTextForBestFit": true, "resizeTextMinSize": 12, "resizeTextMaxSize": 40 } ] } ] },
      { "name": "Strip", "components": [
          { "type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "sizeDelta": [0, 200] },
          { "type": "ScrollView", "content": "Strip/Content", "movementType": "Clamped", "decelerationRate": 7 } ],
        "children": [ { "name": "Content", "components": [
          { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5] },
          { "type": "GridLayout", "cellSize": [100, 100], "constraint": "FixedRowCount", "constraintCount": 1, "fitWidth": true } ] } ] },
      { "name": "Bad", "components": [
          { "type": "RectTransform", "anchorMin": [0.5] },
          { "type": "Image", "imageType": "Tiled", "fillAmount": 2 } ] } ] })"),
                                           "UI/Test.json");
  ASSERT_TRUE(tree);
  // One message per bad field, naming file and field; the rest of the screen is built.
  EXPECT_TRUE(log.Said("UI/Test.json")) << (log.lines.empty() ? "" : log.lines[0]);
  EXPECT_TRUE(log.Said("anchorMin"));
  EXPECT_TRUE(log.Said("imageType"));
  EXPECT_TRUE(log.Said("fillAmount"));
  EXPECT_TRUE(log.Said("decelerationRate"));
  // The rejected 7 is neither stored nor clamped to a limit: the field reads 0.135.
  EXPECT_EQ(tree->FindChild("Strip")->GetComponent<ScrollView>()->decelerationRate, 0.135f);

  Screen::SetSize(1080, 1920);
  GameObject& screen = Instantiate(*tree);
  EXPECT_EQ(screen.GetComponent<Canvas>()->sortingOrder, 3);
  ScrollView* strip = screen.FindChild("Strip")->GetComponent<ScrollView>();
  // The template and its instance each have a Content object; the path "Strip/Content" must
  // resolve to the instance's own, or scrolling would move the template's.
  EXPECT_EQ(strip->content.get(), screen.FindChild("Strip")->FindChild("Content")->GetComponent<RectTransform>());
  int clicks = 0;
  GameObject* claim = screen.FindChild("Claim");
  claim->GetComponent<Button>()->onClick.Add([&] { ++clicks; });
  // Reference 540 wide on a 1080 screen: twice the size, 150 units up is 300 pixels.
  Rect r = ScreenRect(*claim);
  // The scale is 1080 / 540 = 2, so 300x100 becomes 600x200. Centred on x = 540, the left edge is
  // 540 - 300 = 240. Screen y runs downwards here: the centre is 300 above the bottom and the top
  // edge another 100 above that, at 1520.
  EXPECT_EQ(r, Rect(240, 1920 - 300 - 100, 600, 200));
  // The label stretches over the whole button, yet a tap at its centre must still count as one
  // click on Claim.
  Tap(r.center());
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, WorldSpriteAndTextFaceTheCameraAndDrawWithTheScene) {
  auto atlas = std::make_shared<Texture>(64, 64, Color::White());
  UiSprites::Add({"Coin", atlas, {0, 0, 32, 64}, {}});
  GameObject* camObject = GameObject::Create("Camera");
  camObject->transform().SetPosition({0, 0, -10});
  camObject->AddComponent<Camera>();
  GameObject* o = GameObject::Create("Reward");
  o->transform().SetPosition({1, 2, 0});
  o->transform().SetEulerAngles({0, 90, 0});  // turned away: the sprite still faces the camera
  auto* sprite = o->AddComponent<Recording<WorldSprite>>();
  sprite->sprite = "Coin";
  // A zero height is derived from the sprite's 32x64 rect: 1 * 64 / 32 = 2.
  sprite->size = {1, 0};  // keeps the 1:2 aspect
  RenderQueue queue;
  RenderView view;
  sprite->Record(queue, view);
  ASSERT_EQ(queue.vertices().size(), 4u);
  // Opposite corners of a 1x2 quad centred on (1, 2): x from 0.5 to 1.5, y from 1 to 3. Had the
  // object's 90 degree turn been applied, both corners would share x = 1.
  EXPECT_EQ(queue.vertices()[0].position, Vector3(0.5f, 1, 0));
  EXPECT_EQ(queue.vertices()[2].position, Vector3(1.5f, 3, 0));
  EXPECT_EQ(sprite->material()->mainTexture(), atlas);

  auto* label = GameObject::Create("Label")->AddComponent<Recording<WorldText>>();
  label->text.SetText("+10");
  label->text.SetFontSize(48);
  label->text.SetAlignment(TextAnchor::MiddleCenter);
  // Drops the sprite's four vertices so the label records into an empty queue.
  queue.Clear();
  label->Record(queue, view);
  if (FontAtlas::Available()) {
    // One quad for each character of "+10".
    EXPECT_EQ(label->quadCount(), 3u);
    EXPECT_EQ(label->material()->mainTexture(), FontAtlas::texture());
  }
  RenderSystem::Render();
  // Sprite and label use different textures, so they take a call each; without a font the label
  // has no glyphs to draw and only the sprite's call remains.
  EXPECT_EQ(RenderSystem::lastFrameDrawCalls(), FontAtlas::Available() ? 2 : 1);
}
