/*
 * Checks the 2D overlay: draw calls append quads to one static list, where neighbours with equal
 * texture and clip merge into a batch, and RenderSystem::Render runs the painters, counts the
 * batches and empties the list. The list and the clip stack are shared by all tests, so the
 * fixture resets them before and after each one. Most tests read the list directly after drawing,
 * without rendering.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/overlay/overlay.h"
#include "engine/render/system/render_system.h"

using namespace hl;

class OverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RenderSystem::UseNullBackend();
    Overlay::Reset();
  }
  void TearDown() override { Overlay::Reset(); }
};

TEST_F(OverlayTest, QuadsWithTheSameTextureAndClipShareOneBatch) {
  auto tex = std::make_shared<Texture>(4, 4, Color::White());
  Overlay::DrawRect({0, 0, 10, 10}, Color(1, 0, 0, 1));
  Overlay::DrawRect({20, 0, 10, 10}, Color(0, 1, 0, 1));
  Overlay::DrawTexture({40, 0, 10, 10}, tex);
  Overlay::DrawRect({60, 0, 10, 10}, Color::White());
  Overlay::PushClip({0, 0, 100, 100});
  Overlay::DrawRect({80, 0, 10, 10}, Color::White());
  Overlay::PopClip();
  const OverlayList& list = Overlay::list();
  // Five quads give four batches. The plain rect after the textured one cannot rejoin the first
  // batch, since that would change the drawing order, and the clip splits off the last.
  ASSERT_EQ(list.batches.size(), 4u);
  // Two quads of two triangles each: 2 * 6 = 12 indices. Their colours differ but sit on the
  // vertices, so they don't split the batch.
  EXPECT_EQ(list.batches[0].indexCount, 12u);
  EXPECT_EQ(list.batches[1].texture, tex);
  EXPECT_FALSE(list.batches[2].clipped);
  EXPECT_TRUE(list.batches[3].clipped);
  EXPECT_EQ(list.batches[3].clip, Rect(0, 0, 100, 100));
  EXPECT_EQ(list.vertices[4].color, Color(0, 1, 0, 1));
}

TEST_F(OverlayTest, NestedClipsIntersectAndAnEmptyClipDropsDraws) {
  Overlay::PushClip({0, 0, 100, 100});
  Overlay::PushClip({50, 50, 100, 100});
  Overlay::DrawRect({0, 0, 10, 10}, Color::White());
  // 50..150 cut by 0..100 leaves 50..100, so the clip is 50 wide and high. The rect lies outside
  // it and still makes a batch; just an empty clip drops a draw.
  EXPECT_EQ(Overlay::list().batches.back().clip, Rect(50, 50, 50, 50));
  // 500..510 doesn't meet 50..100, so the clip is empty and the batch count stays at 1. The three
  // clips stay pushed when the test ends, and the next test relies on Reset to drop them.
  Overlay::PushClip({500, 500, 10, 10});
  Overlay::DrawRect({0, 0, 10, 10}, Color::White());
  EXPECT_EQ(Overlay::list().batches.size(), 1u);
}

TEST_F(OverlayTest, RotationTurnsCornersClockwiseOnScreenAboutThePivot) {
  OverlayQuad q;
  q.rect = {0, 0, 10, 10};
  q.rotation = 90;
  Overlay::Draw(q);
  const auto& v = Overlay::list().vertices;
  ASSERT_EQ(v.size(), 4u);
  // The top-left corner swings to the top-right.
  EXPECT_NEAR(v[0].position.x, 10, 1e-4);
  EXPECT_NEAR(v[0].position.y, 0, 1e-4);
}

TEST_F(OverlayTest, RenderRunsPaintersThenForgetsTheFrame) {
  int calls = 0;
  int id = Overlay::AddPainter([&] {
    ++calls;
    Overlay::DrawRect({0, 0, 5, 5}, Color::White());
  });
  RenderSystem::Render();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(RenderSystem::lastFrameOverlayBatches(), 1);
  EXPECT_TRUE(Overlay::list().batches.empty());
  // The painter holds a reference to the local calls, so it must not run once this test has
  // returned.
  Overlay::RemovePainter(id);
  RenderSystem::Render();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(RenderSystem::lastFrameOverlayBatches(), 0);
}

TEST_F(OverlayTest, TextIsMeasuredAlignedAndRenderedOncePerString) {
  TextStyle style;
  style.size = 24;
  Vector2 size = Overlay::MeasureText("Hazard Lane", style);
  ASSERT_GT(size.x, 50);
  EXPECT_GT(size.y, 20);
  EXPECT_LT(size.y, 40);
  EXPECT_EQ(Overlay::MeasureText("", style), Vector2(0, 0));

  style.align = TextAlign::Center;
  Overlay::DrawText("Hazard Lane", {200, 10}, style);
  style.align = TextAlign::Right;
  Overlay::DrawText("Hazard Lane", {200, 50}, style);
  const auto& list = Overlay::list();
  ASSERT_EQ(list.batches.size(), 1u);  // one cached texture for both
  // Halving an odd width gives half pixels, so centred text is rounded: a width of 121 puts the
  // left edge at 200 - 60.5 = 139.5, rounded to 140. Right alignment subtracts the full width.
  EXPECT_NEAR(list.vertices[0].position.x, std::round(200 - size.x / 2), 1e-4);
  EXPECT_NEAR(list.vertices[4].position.x, 200 - size.x, 1e-4);
  EXPECT_NEAR(list.vertices[4].position.y, 50, 1e-4);

  // Wider text is wider; bold differs from regular.
  EXPECT_GT(Overlay::MeasureText("Hazard Lane, again", style).x, size.x);
  style.bold = true;
  EXPECT_NE(Overlay::MeasureText("Hazard Lane", style).x, size.x);
}
