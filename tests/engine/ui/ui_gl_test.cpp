// A canvas drawn into a hidden window: what the batches put on screen, read back as pixels.
// Needs a display (xvfb-run); skipped without DISPLAY.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/system/camera.h"
#include "engine/render/gl/window.h"
#include "engine/resources/resources.h"
#include "engine/ui/font_atlas.h"
#include "engine/ui/world_renderers.h"
#include "tests/engine/ui/ui_window_fixture.h"

using namespace hl;

namespace {

constexpr int kWidth = 200, kHeight = 300;

Color PixelAt(const std::vector<uint8_t>& rgba, int x, int y) {
  size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
  return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, 1};
}

}  // namespace

class UiGlTest : public test::UiWindowTest {
 protected:
  UiGlTest() : UiWindowTest(kWidth, kHeight) {}
  void SetUp() override {
    UiWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Resources::InstallLoader<Texture>({".png"}, [](const AssetData& f, std::string& e) { return Texture::FromPng(f, e); });
    UiSprites::SetDefaultAtlas(UiSprites::kDefaultAtlas);  // the baked atlas
    UiSystem::InstallPainter();
  }
  std::vector<uint8_t> Frame() {
    RenderSystem::Render();
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    std::string error;
    EXPECT_TRUE(RenderSystem::backend().ReadFrame(w, h, rgba, error)) << error;
    EXPECT_EQ(w, kWidth);
    return rgba;
  }
};

TEST_F(UiGlTest, APanelARingAndALabelReachTheScreenInAFewCalls) {
  GameObject& canvas = MakeCanvas({kWidth, kHeight}, 0);
  Image* panel = MakeWidget("Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {160, 100}).AddComponent<Image>();
  panel->SetSprite("Panel");
  panel->SetType(ImageType::Sliced);
  panel->SetColor({1, 0, 0, 1});
  Image* ring = MakeWidget("Ring", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -80}, {100, 100}).AddComponent<Image>();
  ring->SetSprite("Circle");
  ring->SetType(ImageType::Filled);
  ring->SetFillOrigin(2);
  ring->SetFillAmount(0.25f);
  ring->SetColor({0, 1, 0, 1});
  Text* label = MakeWidget("Label", panel->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0}).AddComponent<Text>();
  label->SetText("GO");
  label->SetFontSize(60);
  label->SetFontStyle(FontStyle::Bold);
  label->SetAlignment(TextAnchor::MiddleCenter);

  std::vector<uint8_t> px = Frame();
  // Panel: red at a corner inside its rounded border, clear outside it.
  Color inPanel = PixelAt(px, 100 - 70, 90);
  EXPECT_GT(inPanel.r, 0.9f);
  EXPECT_LT(inPanel.g, 0.1f);
  EXPECT_LT(PixelAt(px, 5, 90).r, 0.1f);
  // The label's white glyphs somewhere across the middle of the panel.
  bool white = false;
  for (int x = 60; x < 140; ++x)
    if (Color c = PixelAt(px, x, 90); c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) white = true;
  EXPECT_EQ(white, FontAtlas::Available());
  // A quarter of the disc, clockwise from the top: the upper right only.
  EXPECT_GT(PixelAt(px, 125, 215).g, 0.9f);
  EXPECT_LT(PixelAt(px, 75, 215).g, 0.1f);
  EXPECT_LT(PixelAt(px, 125, 255).g, 0.1f);
  // Sprites in one call, glyphs in another.
  EXPECT_LE(UiSystem::lastSubmit().drawCalls, 2);
}

TEST_F(UiGlTest, WorldSpritesAndTextsDrawWithTheSceneBehindTheCanvas) {
  GameObject* camObject = GameObject::Create("Camera");
  camObject->transform().SetPosition({0, 0, -5});
  auto* cam = camObject->AddComponent<Camera>();
  cam->backgroundColor = Color(0, 0, 0, 1);
  GameObject* coin = GameObject::Create("Coin");
  auto* sprite = coin->AddComponent<WorldSprite>();
  sprite->sprite = "White";
  sprite->color = Color(0, 0, 1, 1);
  sprite->size = {2, 2};
  // A canvas strip over the lower half: the UI covers the world.
  GameObject& canvas = MakeCanvas({kWidth, kHeight}, 0);
  MakeWidget("Strip", canvas, {0, 0}, {1, 0.5f}, {0, 0}, {0, 0}).AddComponent<Image>()->SetColor({1, 0, 0, 1});
  // And a label above it, nearer the camera.
  GameObject* labelObject = GameObject::Create("Label");
  labelObject->transform().SetPosition({0, 1.6f, -1});
  auto* label = labelObject->AddComponent<WorldText>();
  label->text.SetText("+10");
  label->text.SetFontSize(64);
  label->text.SetFontStyle(FontStyle::Bold);
  label->text.SetAlignment(TextAnchor::MiddleCenter);
  label->text.SetColor({1, 1, 0, 1});
  std::vector<uint8_t> px = Frame();
  bool yellow = false;
  for (int y = 40; y < 150; ++y)
    for (int x = 40; x < 160; ++x)
      if (Color c = PixelAt(px, x, y); c.r > 0.9f && c.g > 0.9f && c.b < 0.2f) yellow = true;
  EXPECT_EQ(yellow, FontAtlas::Available());
  Color above = PixelAt(px, kWidth / 2, kHeight / 2 - 20);
  EXPECT_GT(above.b, 0.9f);  // the sprite, facing the camera
  EXPECT_LT(above.r, 0.1f);
  EXPECT_GT(PixelAt(px, kWidth / 2, kHeight / 2 + 20).r, 0.9f);  // the canvas on top
  EXPECT_LT(PixelAt(px, 5, 5).b, 0.1f);  // the background around it
}
