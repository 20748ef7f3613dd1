/*
 * Checks the geometry an Image builds for filled, sliced and aspect-keeping sprites, without
 * drawing anything. Each test sets up one widget, passes a local rectangle straight to Mesh and
 * inspects the quads that come back. Radial fills are judged by total area and average corner, the
 * other shapes by single corners. Four vertices make a quad, starting at the lower left and going
 * round by the upper left, with y running up.
 */
#include <cmath>

#include "tests/engine/ui/ui_fixture.h"

using namespace hl;
using hl::test::UiTest;

namespace {

float Area(const UiMesh& mesh) {
  // Quads and triangles (last corner repeated) alike: the shoelace formula per quad.
  float area = 0;
  for (size_t q = 0; q < mesh.quadCount(); ++q) {
    float a = 0;
    for (int i = 0; i < 4; ++i) {
      Vector2 p = mesh.vertices[q * 4 + i].position, n = mesh.vertices[q * 4 + (i + 1) % 4].position;
      // A repeated corner has p equal to n and adds nothing, which is why a triangle stored as a
      // quad still measures right.
      a += p.x * n.y - n.x * p.y;
    }
    // The sign is dropped per quad, so pieces wound in opposite directions add up instead of
    // cancelling.
    area += std::abs(a) * 0.5f;
  }
  return area;
}

// A plain average of the vertices, not weighted by area; it is only used to tell which side of the
// origin a shape lies on. An empty mesh gives zero instead of a division by zero.
Vector2 Centroid(const UiMesh& mesh) {
  Vector2 sum{0, 0};
  for (const UiVertex& v : mesh.vertices) sum += v.position;
  return mesh.vertices.empty() ? sum : sum / static_cast<float>(mesh.vertices.size());
}

}  // namespace

TEST_F(UiTest, RadialFillCoversItsShareOfTheRectangleFromItsOrigin) {
  GameObject& canvas = MakeCanvas();
  Image* ring = MakeWidget("Ring", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}).AddComponent<Image>();
  ring->SetType(ImageType::Filled);
  ring->SetFillMethod(FillMethod::Radial360);
  ring->SetFillOrigin(2);  // top, clockwise: the first quarter is the upper right
  const LocalRect rect{-100, -50, 200, 100};
  struct Case {
    float amount, area;
  };
  // Whole octants are exact shares of the rectangle whatever its aspect.
  for (Case c : {Case{0, 0}, Case{0.125f, 2500}, Case{0.25f, 5000}, Case{0.5f, 10000}, Case{0.75f, 15000}, Case{1, 20000}}) {
    // The first octant is the triangle between the centre, the middle of the top edge and the
    // upper right corner: 100 x 50 / 2 = 2500.
    ring->SetFillAmount(c.amount);
    EXPECT_NEAR(Area(ring->Mesh(rect, 1)), c.area, 1) << c.amount;
  }
  ring->SetFillAmount(0.25f);
  Vector2 c = Centroid(ring->Mesh(rect, 1));
  EXPECT_GT(c.x, 0);
  EXPECT_GT(c.y, 0);
  ring->SetFillClockwise(false);  // now the upper left
  c = Centroid(ring->Mesh(rect, 1));
  EXPECT_LT(c.x, 0);
  EXPECT_GT(c.y, 0);
  ring->SetFillAmount(3);  // clamped
  EXPECT_EQ(ring->fillAmount(), 1);
}

TEST_F(UiTest, HorizontalAndVerticalFillKeepTheOriginSideOfRectAndSprite) {
  auto atlas = std::make_shared<Texture>(100, 100);
  UiSprites::Add({"Bar", atlas, {0, 0, 100, 20}, {}});
  GameObject& canvas = MakeCanvas();
  Image* bar = MakeWidget("Bar", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40}).AddComponent<Image>();
  bar->SetSprite("Bar");
  bar->SetType(ImageType::Filled);
  bar->SetFillMethod(FillMethod::Horizontal);
  bar->SetFillAmount(0.3f);
  const LocalRect rect{-200, -20, 400, 40};
  const UiMesh& left = bar->Mesh(rect, 1);
  ASSERT_EQ(left.quadCount(), 1u);
  EXPECT_FLOAT_EQ(left.vertices[0].position.x, -200);
  // 0.3 of 400 is 120, so the bar ends at -200 + 120 = -80; kept from the right it starts at 200 -
  // 120 = 80.
  EXPECT_FLOAT_EQ(left.vertices[2].position.x, -80);
  EXPECT_NEAR(left.vertices[2].uv.x, 0.3f, 1e-6f);  // the sprite is cut, not squeezed
  bar->SetFillOrigin(1);
  const UiMesh& right = bar->Mesh(rect, 1);
  EXPECT_FLOAT_EQ(right.vertices[0].position.x, 80);
  EXPECT_NEAR(right.vertices[0].uv.x, 0.7f, 1e-6f);
  bar->SetFillMethod(FillMethod::Vertical);
  // The origin still holds 1 from the right-hand case and has to go back to 0 for the bottom.
  bar->SetFillOrigin(0);
  bar->SetFillAmount(0.5f);
  const UiMesh& up = bar->Mesh(rect, 1);
  EXPECT_FLOAT_EQ(up.vertices[1].position.y, 0);  // bottom half
}

TEST_F(UiTest, NineSliceKeepsTheBordersAndPreserveAspectFitsTheSprite) {
  auto atlas = std::make_shared<Texture>(256, 256);
  UiSprites::Add({"Panel", atlas, {0, 0, 64, 64}, {16, 16, 16, 16}});
  UiSprites::Add({"Coin", atlas, {64, 0, 32, 64}, {}});
  GameObject& canvas = MakeCanvas();
  Image* panel = MakeWidget("Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 100}).AddComponent<Image>();
  panel->SetSprite("Panel");
  panel->SetType(ImageType::Sliced);
  const UiMesh& m = panel->Mesh({-150, -50, 300, 100}, 1);
  ASSERT_EQ(m.quadCount(), 9u);
  // The lower-left corner piece stays 16 x 16 however large the panel is.
  EXPECT_EQ(m.vertices[2].position, Vector2(-134, -34));
  // Smaller than its borders: the borders shrink together.
  const UiMesh& tiny = panel->Mesh({-10, -10, 20, 20}, 1);
  // Borders of 16 + 16 do not fit into 20, so each becomes 10. Nothing is left for the middle and
  // the edges, and only the four corners remain.
  EXPECT_EQ(tiny.quadCount(), 4u);

  Image* coin = MakeWidget("Coin", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}).AddComponent<Image>();
  coin->SetSprite("Coin");
  coin->SetPreserveAspect(true);
  const UiMesh& c = coin->Mesh({-50, -50, 100, 100}, 1);
  // The full height of 100 at 1:2 gives a width of 50, centred on zero.
  EXPECT_FLOAT_EQ(c.vertices[0].position.x, -25);
  EXPECT_FLOAT_EQ(c.vertices[2].position.x, 25);
  EXPECT_FLOAT_EQ(c.vertices[2].position.y, 50);
}
