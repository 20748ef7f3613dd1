#include <string>

#include "engine/ui/font_atlas.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace hl;
using hl::test::UiTest;

namespace {

TexturePtr AtlasWithSprites() {
  auto atlas = std::make_shared<Texture>(256, 256, Color::White());
  for (const char* name : {"Button", "Panel", "Coin", "Icon"}) UiSprites::Add({name, atlas, {0, 0, 64, 64}, {8, 8, 8, 8}});
  return atlas;
}

}  // namespace

TEST_F(UiTest, AScreenOfFortyWidgetsIsAHandfulOfDrawCalls) {
  AtlasWithSprites();
  GameObject& canvas = MakeCanvas();
  MakeWidget("Backdrop", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0}).AddComponent<Image>()->SetSprite("Panel");
  // Rows of buttons with labels and icons: sprite, text, sprite, text... in hierarchy order.
  int widgets = 1;
  for (int row = 0; row < 13; ++row) {
    Button& b = MakeButton("Button" + std::to_string(row), canvas, {0, 800 - row * 130.0f}, {900, 110});
    b.GetComponent<Image>()->SetSprite("Button");
    GameObject& label = MakeWidget("Label", b.gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    label.AddComponent<Text>()->SetText("Row " + std::to_string(row));
    MakeWidget("Icon", b.gameObject(), {0, 0.5f}, {0, 0.5f}, {60, 0}, {80, 80}).AddComponent<Image>()->SetSprite("Icon");
    widgets += 3;
  }
  UiSubmitStats stats = UiSystem::Submit();
  EXPECT_EQ(stats.widgets, FontAtlas::Available() ? widgets : widgets - 13);
  // Backdrop + all sprites in one call, all labels in another.
  EXPECT_LE(stats.drawCalls, 3);
  EXPECT_EQ(stats.drawCalls, static_cast<int>(Overlay::list().batches.size()));
}

TEST_F(UiTest, BatchingNeverReordersWidgetsThatOverlap) {
  AtlasWithSprites();
  GameObject& canvas = MakeCanvas();
  // A panel, a plain-colour veil over it and a button over the veil: three states in a stack.
  MakeWidget("Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 600}).AddComponent<Image>()->SetSprite("Panel");
  GameObject& veil = MakeWidget("Veil", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {500, 500});
  veil.AddComponent<Image>()->SetColor({0, 0, 0, 0.5f});
  MakeWidget("Button", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}).AddComponent<Image>()->SetSprite("Button");
  UiSubmitStats stats = UiSystem::Submit();
  EXPECT_EQ(stats.drawCalls, 3);
  const auto& batches = Overlay::list().batches;
  ASSERT_EQ(batches.size(), 3u);
  EXPECT_EQ(batches[1].texture, Texture::White());
  // Moved away from the veil, the button joins the panel's call.
  MakeWidget("Far", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 700}, {200, 100}).AddComponent<Image>()->SetSprite("Button");
  Overlay::EndFrame();
  EXPECT_EQ(UiSystem::Submit().drawCalls, 3);
}

TEST_F(UiTest, BestFitPicksTheLargestSizeThatFitsTheBox) {
  if (!FontAtlas::Available()) GTEST_SKIP() << "no font";
  GameObject& canvas = MakeCanvas();
  Text* t = MakeWidget("Caption", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100}).AddComponent<Text>();
  t->SetResizeTextForBestFit(true);
  t->SetResizeTextSizes(10, 80);
  const LocalRect box{-200, -50, 400, 100};
  t->SetText("OK");
  t->Mesh(box, 1);
  EXPECT_EQ(t->usedFontSize(), 80);  // short text: the largest size
  t->SetText("A much longer caption that has to wrap onto several lines");
  t->Mesh(box, 1);
  int fitted = t->usedFontSize();
  EXPECT_LT(fitted, 40);
  EXPECT_GT(fitted, 10);
  EXPECT_TRUE(t->Fits(fitted, box.size()));
  EXPECT_FALSE(t->Fits(fitted + 1, box.size()));
  // On a screen with twice the pixels, the same canvas-unit size is picked (glyphs are sharper).
  t->Mesh(box, 2);
  EXPECT_NEAR(t->usedFontSize(), fitted, 1);
}

TEST_F(UiTest, TextAlignsInItsRectangleAndWrapsAtItsWidth) {
  if (!FontAtlas::Available()) GTEST_SKIP() << "no font";
  GameObject& canvas = MakeCanvas();
  Text* t = MakeWidget("Label", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300}).AddComponent<Text>();
  t->SetFontSize(30);
  t->SetText("LEVEL 12");
  const LocalRect box{-150, -150, 300, 300};
  auto bounds = [&](const UiMesh& m) {
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const UiVertex& v : m.vertices) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
    return std::make_pair(lo, hi);
  };
  t->SetAlignment(TextAnchor::UpperLeft);
  auto [lo, hi] = bounds(t->Mesh(box, 1));
  EXPECT_NEAR(lo.x, -150, 3);
  EXPECT_NEAR(hi.y, 150, 1);
  t->SetAlignment(TextAnchor::MiddleCenter);
  std::tie(lo, hi) = bounds(t->Mesh(box, 1));
  EXPECT_NEAR((lo.x + hi.x) * 0.5f, 0, 3);
  EXPECT_NEAR((lo.y + hi.y) * 0.5f, 0, 6);
  t->SetAlignment(TextAnchor::LowerRight);
  std::tie(lo, hi) = bounds(t->Mesh(box, 1));
  EXPECT_NEAR(hi.x, 150, 4);
  EXPECT_GT(lo.y, -152);
  // Wrapping: a word never runs past the right edge.
  t->SetAlignment(TextAnchor::UpperLeft);
  t->SetText("tap to start the next level now");
  std::tie(lo, hi) = bounds(t->Mesh(box, 1));
  EXPECT_LE(hi.x, 151);
  EXPECT_LT(lo.y, 100);  // more than one line
  // An outline draws the glyphs eight more times, underneath, in the effect colour.
  size_t plain = t->Mesh(box, 1).quadCount();
  t->SetEffect(TextEffect::Outline);
  t->SetEffectColor(Color::Black());
  const UiMesh& outlined = t->Mesh(box, 1);
  EXPECT_EQ(outlined.quadCount(), plain * 9);
  EXPECT_EQ(outlined.vertices[0].color, Color::Black());
}

TEST_F(UiTest, TextsStayCorrectWhenTheGlyphAtlasFillsUp) {
  if (!FontAtlas::Available()) GTEST_SKIP() << "no font";
  FontAtlas::Reset();
  GameObject& canvas = MakeCanvas();
  Text* small = MakeWidget("Small", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100}).AddComponent<Text>();
  small->SetText("abc");
  UiSystem::Submit();
  uint64_t before = FontAtlas::generation();
  // Far more large glyphs than the first atlas holds.
  Text* huge = MakeWidget("Huge", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {4000, 4000}).AddComponent<Text>();
  std::string many;
  for (char c = '!'; c <= '~'; ++c) many += c;
  huge->SetText(many);
  huge->SetFontSize(160);
  Overlay::EndFrame();
  UiSystem::Submit();
  EXPECT_NE(FontAtlas::generation(), before);
  EXPECT_GT(FontAtlas::texture()->height(), FontAtlas::kFirstHeight);
  // Both texts were rebuilt against the atlas as it is now: their glyphs are where they say.
  EXPECT_FALSE(small->MeshStale());
  EXPECT_FALSE(huge->MeshStale());
  GlyphInfo a;
  ASSERT_TRUE(FontAtlas::Glyph('a', 32, false, a));
  const UiMesh& m = small->Mesh({-200, -50, 400, 100}, 1);
  ASSERT_GE(m.quadCount(), 1u);
  EXPECT_FLOAT_EQ(m.vertices[0].uv.x, a.uv.x);
  EXPECT_FLOAT_EQ(m.vertices[1].uv.y, a.uv.y);  // upper-left corner: the glyph's top row
}
