// Renders known scenes into a hidden window and checks pixels. Needs a display (the test
// harness runs these under Xvfb); without DISPLAY they are skipped.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/system/light.h"
#include "engine/render/overlay/overlay.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/system/render_system.h"
#include "engine/render/capture/screenshot.h"
#include "engine/render/system/static_batch.h"
#include "engine/render/effects/water_surface.h"
#include "engine/render/gl/window.h"
#include "render_test_scene.h"
#include "tests/support/frame_driver.h"

using namespace hl;

namespace {

// The picture is portrait, 120 by 200, so its centre is pixel (60, 100) and a mix-up of width and
// height shows in the size checks.
constexpr int kWidth = 120, kHeight = 200;
const Color kBackground(0, 0, 1, 1);

// One frame read back from the backend: four bytes per pixel in r, g, b, a order, rows from the
// top down. At() does no range check, so callers must stay inside width and height.
struct Pixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  Color At(int x, int y) const {
    // Rows are stored one after another, so in a 120-wide frame pixel (2, 2) starts at byte (2 *
    // 120 + 2) * 4 = 968. The cast makes the whole product size_t arithmetic.
    size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
  }
  Color Centre() const { return At(width / 2, height / 2); }
};

::testing::AssertionResult Near(const Color& got, const Color& want, float tolerance = 0.02f) {
  // The worst of the three colour channels decides, and alpha is not compared. The default
  // tolerance of 0.02 allows about five steps out of 255, enough for rounding in 8-bit channels.
  float d = std::max({std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b)});
  if (d <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << got.ToHtml() << ", expected " << want.ToHtml();
}

}  // namespace

// All tests in this suite share one hidden window and GL backend, made once before the first test
// and deleted after the last. Scene objects and overlay calls belong to the single test that makes
// them.
class GlRenderTest : public ::testing::Test {
 protected:
  // Problems are stored in `failure` rather than asserted here, so that SetUp() reports them in
  // each test. Without DISPLAY nothing is created and `window` stays null.
  static void SetUpTestSuite() {
    if (!std::getenv("DISPLAY")) return;
    WindowOptions o;
    o.hidden = true;
    o.width = kWidth;
    o.height = kHeight;
    o.resizable = false;
    std::string error;
    // The fixture takes ownership as a raw pointer; TearDownTestSuite() must delete it.
    // Window::Create refuses a second window while one exists, so a leaked one would make
    // GlWindowTest fail.
    window = Window::Create(o, &error).release();
    if (!window) {
      failure = "no window: " + error;
      return;
    }
    if (!RenderSystem::UseWindow(*window, &error)) failure = "no GL backend: " + error;
  }
  // When the suite was skipped the pointer is null and the delete does nothing.
  static void TearDownTestSuite() {
    delete window;
    window = nullptr;
  }
  // The skip comes first because without a display there is no window to test. The reset then
  // clears overlay calls that would otherwise show up in this test's first frame.
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY is not set: the GL render tests need a display (run under xvfb-run)";
    ASSERT_TRUE(failure.empty()) << failure;
    Overlay::Reset();
  }
  // A painter left behind would draw into the next suite's window.
  void TearDown() override { Overlay::Reset(); }
  // Renders the current scene and reads the pixels back without presenting the window. The check
  // is an EXPECT because gtest's ASSERT macros can only be used in functions that return void.
  Pixels Frame() {
    RenderSystem::Render();
    Pixels p;
    std::string error;
    EXPECT_TRUE(RenderSystem::backend().ReadFrame(p.width, p.height, p.rgba, error)) << error;
    return p;
  }

  // Static because SetUpTestSuite() runs before any fixture object exists. An empty `failure`
  // means that the setup went through or was not tried.
  static inline Window* window = nullptr;
  static inline std::string failure;
  // gtest builds a new fixture object for each test, so every test gets a new driver.
  test::FrameDriver frames;
};

TEST_F(GlRenderTest, UnlitRedCubeInTheCentre) {
  test::MakeCamera({0, 0, -5}, {0, 0, 0}, kBackground);
  test::MakeMeshObject("Cube", PrimitiveMeshes::Cube(), test::Unlit(Color(1, 0, 0, 1)));
  Pixels p = Frame();
  ASSERT_EQ(p.width, kWidth);
  ASSERT_EQ(p.height, kHeight);
  EXPECT_TRUE(Near(p.Centre(), Color(1, 0, 0, 1)));
  EXPECT_TRUE(Near(p.At(2, 2), kBackground));
  // One object with one mesh and one material costs exactly one call; the background adds none to
  // the count.
  EXPECT_EQ(RenderSystem::lastFrameDrawCalls(), 1);
}

// The view must not mirror the world: +x on the right, +y at the top of the picture.
TEST_F(GlRenderTest, WorldAxesLandOnTheRightSidesOfThePicture) {
  test::MakeCamera({0, 0, -10}, {0, 0, 0}, kBackground);
  test::MakeMeshObject("Right", PrimitiveMeshes::Cube(1), test::Unlit(Color(1, 0, 0, 1)), {2, 0, 0});
  test::MakeMeshObject("Up", PrimitiveMeshes::Cube(1), test::Unlit(Color(0, 1, 0, 1)), {0, 3, 0});
  Pixels p = Frame();
  Camera* cam = Camera::main();
  // The expected pixels come from the camera's own projection, so this test also ties
  // WorldToScreenPoint to what is really drawn. Its y grows downwards, which is why the higher
  // cube must have y below 100.
  Vector3 right = cam->WorldToScreenPoint({2, 0, 0});
  Vector3 up = cam->WorldToScreenPoint({0, 3, 0});
  EXPECT_GT(right.x, kWidth / 2.0f);
  EXPECT_LT(up.y, kHeight / 2.0f);
  EXPECT_TRUE(Near(p.At(static_cast<int>(right.x), static_cast<int>(right.y)), Color(1, 0, 0, 1)));
  EXPECT_TRUE(Near(p.At(static_cast<int>(up.x), static_cast<int>(up.y)), Color(0, 1, 0, 1)));
  // Mirror images of both stay background.
  EXPECT_TRUE(Near(p.At(kWidth - static_cast<int>(right.x), static_cast<int>(right.y)), kBackground));
  EXPECT_TRUE(Near(p.At(static_cast<int>(up.x), kHeight - static_cast<int>(up.y)), kBackground));
}

// Clockwise triangles are front faces: a quad is seen from its front and culled from behind.
TEST_F(GlRenderTest, QuadIsSeenFromTheFrontAndCulledFromBehind) {
  Camera& cam = test::MakeCamera({0, 0, -3}, {0, 0, 0}, kBackground);
  test::MakeMeshObject("Quad", PrimitiveMeshes::Quad(2, 2), test::Unlit(Color(1, 1, 0, 1)));
  EXPECT_TRUE(Near(Frame().Centre(), Color(1, 1, 0, 1)));
  // The camera goes to the other side and turns round to face the quad again. The quad is still in
  // the middle of the view, so a background pixel can only mean that its back was culled.
  cam.transform().SetPosition({0, 0, 3});
  cam.transform().SetEulerAngles({0, 180, 0});
  EXPECT_TRUE(Near(Frame().Centre(), kBackground));
}

TEST_F(GlRenderTest, TexturedQuadShowsItsTexelsTopLeftFirst) {
  test::MakeCamera({0, 0, -1}, {0, 0, 0}, kBackground);
  auto tex = std::make_shared<Texture>(2, 2);
  tex->SetPixel(0, 0, Color(1, 0, 0, 1));
  tex->SetPixel(1, 0, Color(0, 1, 0, 1));
  tex->SetPixel(0, 1, Color(0, 0, 1, 1));
  tex->SetPixel(1, 1, Color(1, 1, 1, 1));
  // Point filtering keeps each texel one flat colour. With smoothing, the samples below would be
  // blends of neighbouring texels.
  tex->filterMode = FilterMode::Point;
  auto mat = Material::Create("Unlit/Texture");
  mat->SetMainTexture(tex);
  test::MakeMeshObject("Quad", PrimitiveMeshes::Quad(8, 8), mat);  // fills the view
  Pixels p = Frame();
  // The four texels meet at the centre of the quad, which is also the centre of the view. The
  // samples at (30, 50), (90, 50), (30, 150) and (90, 150) therefore each fall in a different
  // texel.
  struct Case {
    int x, y;
    Color expected;
  } cases[] = {{kWidth / 4, kHeight / 4, Color(1, 0, 0, 1)},
               {3 * kWidth / 4, kHeight / 4, Color(0, 1, 0, 1)},
               {kWidth / 4, 3 * kHeight / 4, Color(0, 0, 1, 1)},
               {3 * kWidth / 4, 3 * kHeight / 4, Color(1, 1, 1, 1)}};
  for (const Case& c : cases) EXPECT_TRUE(Near(p.At(c.x, c.y), c.expected)) << c.x << "," << c.y;

  // A changed texel shows after Apply().
  tex->SetPixel(0, 0, Color(0, 0, 0, 1));
  tex->Apply();
  EXPECT_TRUE(Near(Frame().At(kWidth / 4, kHeight / 4), Color(0, 0, 0, 1)));
}

// Copies of one mesh with one material share a call, each drawn where its own object stands.
TEST_F(GlRenderTest, RepeatedMeshesShareACallEachInItsPlace) {
  test::MakeCamera({0, 0, -10}, {0, 0, 0}, kBackground);
  // One mesh pointer is used for all five red cubes, because sharing a call depends on the same
  // mesh and the same material.
  MeshPtr cube = PrimitiveMeshes::Cube(0.6f);
  auto red = test::Unlit(Color(1, 0, 0, 1));
  const std::vector<Vector3> places = {{-2, 2, 0}, {2, 2, 0}, {0, 0, 0}, {-2, -2, 0}, {2, -2, 0}};
  for (const Vector3& at : places) test::MakeMeshObject("Cube", cube, red, at);
  test::MakeMeshObject("Other", PrimitiveMeshes::Cube(0.6f), test::Unlit(Color(0, 1, 0, 1)), {0, 3.5f, 0});
  Pixels p = Frame();
  // The five red cubes make one call and the green cube, with its own mesh and material, makes the
  // second. Without sharing there would be six.
  EXPECT_EQ(RenderSystem::lastFrameDrawCalls(), 2);
  for (const Vector3& at : places) {
    Vector3 s = Camera::main()->WorldToScreenPoint(at);
    EXPECT_TRUE(Near(p.At(static_cast<int>(s.x), static_cast<int>(s.y)), Color(1, 0, 0, 1))) << at.x << "," << at.y;
  }
  // This point lies midway between the two upper cubes, which reach only 0.3 either side of x = -2
  // and x = 2. It must stay empty.
  Vector3 gap = Camera::main()->WorldToScreenPoint({0, 2, 0});
  EXPECT_TRUE(Near(p.At(static_cast<int>(gap.x), static_cast<int>(gap.y)), kBackground));
}

// A level's scenery batch lets its CPU arrays go once uploaded: it must still draw every
// frame after that, in its place.
TEST_F(GlRenderTest, StaticBatchKeepsDrawingAfterItsCpuCopyWent) {
  test::MakeCamera({0, 0, -10}, {0, 0, 0}, kBackground);
  GameObject* root = GameObject::Create("Root");
  auto red = test::Unlit(Color(1, 0, 0, 1));
  std::vector<GameObject*> parts;
  for (float x : {-2.0f, 2.0f}) parts.push_back(&test::MakeMeshObject("Part", PrimitiveMeshes::Cube(1), red, {x, 0, 0}).gameObject());
  // Both parts must be merged; the batch object then hangs under the root as its first child,
  // where the next line finds it.
  ASSERT_EQ(StaticBatch::Combine(*root, parts, "Batch"), 2);
  const Mesh& batch = *root->child(0)->GetComponent<MeshFilter>()->sharedMesh;
  // Two frames are needed: the first uploads the mesh and empties its arrays, and the second has
  // to draw from the GPU copy alone.
  for (int frame = 0; frame < 2; ++frame) {
    Pixels p = Frame();
    EXPECT_TRUE(batch.positions.empty() && batch.indices.empty()) << "the GPU holds the batch; the CPU copy goes";
    EXPECT_EQ(RenderSystem::lastFrameDrawCalls(), 1) << "frame " << frame;
    for (float x : {-2.0f, 2.0f}) {
      Vector3 s = Camera::main()->WorldToScreenPoint({x, 0, 0});
      EXPECT_TRUE(Near(p.At(static_cast<int>(s.x), static_cast<int>(s.y)), Color(1, 0, 0, 1))) << "frame " << frame << ", x " << x;
    }
    // The cubes end at x = -1.5 and x = 1.5, so the centre shows background unless the parts lost
    // their positions in the batch.
    EXPECT_TRUE(Near(p.Centre(), kBackground));
  }
}

// A picture left undrawn for a while leaves the GPU; drawn again, it shows as before, whether
// its pixels were made in code or come from a file.
TEST_F(GlRenderTest, PictureLeftUndrawnShowsAgainWhenDrawnLater) {
  test::MakeCamera({0, 0, -1}, {0, 0, 0}, kBackground);
  auto made = std::make_shared<Texture>(1, 1, Color(1, 0, 0, 1));
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "hl_undrawn_picture.png";
  {
    test::MakeMeshObject("Quad", PrimitiveMeshes::Quad(8, 8), test::Unlit(Color(0, 1, 0, 1)));
    ASSERT_TRUE(Near(Frame().Centre(), Color(0, 1, 0, 1)));
    ASSERT_TRUE(CaptureScreenshot(file));  // a green picture, as a PNG file
  }
  std::string error;
  TexturePtr loaded = Texture::LoadPng(file, error);
  ASSERT_TRUE(loaded) << error;
  // With the file gone, the later upload has to come from pixels kept in memory, not from reading
  // the PNG again.
  std::filesystem::remove(file);
  // The green quad stands where the test quads will stand, so it has to be hidden before they are
  // checked.
  GameObject::Find("Quad")->SetActive(false);
  struct Case {
    TexturePtr texture;
    Color expected;
  } cases[] = {{made, Color(1, 0, 0, 1)}, {loaded, Color(0, 1, 0, 1)}};
  for (const Case& c : cases) {
    auto mat = Material::Create("Unlit/Texture");
    mat->SetMainTexture(c.texture);
    MeshRenderer& quad = test::MakeMeshObject("Pictured", PrimitiveMeshes::Quad(8, 8), mat);
    EXPECT_TRUE(Near(Frame().Centre(), c.expected));
    quad.gameObject().SetActive(false);
    for (int frame = 0; frame < 1000; ++frame) RenderSystem::Render();  // long enough to be let go
    // Proves that the quad really was out of the picture during the long wait; otherwise its
    // texture would have stayed in use.
    EXPECT_TRUE(Near(Frame().Centre(), kBackground));
    quad.gameObject().SetActive(true);
    EXPECT_TRUE(Near(Frame().Centre(), c.expected)) << c.texture->name;
    // Hidden again so that the next case's quad, in the same place, is the only one drawn.
    quad.gameObject().SetActive(false);
  }
}

TEST_F(GlRenderTest, HiddenObjectOrDisabledRendererDrawsNothing) {
  test::MakeCamera({0, 0, -5}, {0, 0, 0}, kBackground);
  auto& cube = test::MakeMeshObject("Cube", PrimitiveMeshes::Cube(), test::Unlit(Color(1, 0, 0, 1)));
  cube.gameObject().SetActive(false);
  EXPECT_TRUE(Near(Frame().Centre(), kBackground));
  // The object is made active again before its renderer is disabled, so each background result has
  // a single cause.
  cube.gameObject().SetActive(true);
  cube.SetEnabled(false);
  EXPECT_TRUE(Near(Frame().Centre(), kBackground));
  cube.SetEnabled(true);
  EXPECT_TRUE(Near(Frame().Centre(), Color(1, 0, 0, 1)));
}

TEST_F(GlRenderTest, NearerObjectHidesFartherOneWhateverTheDrawOrder) {
  test::MakeCamera({0, 0, -5}, {0, 0, 0}, kBackground);
  test::MakeMeshObject("Near", PrimitiveMeshes::Cube(), test::Unlit(Color(0, 1, 0, 1)), {0, 0, -1});
  // The far cube is created last and is larger. If objects were simply painted in creation order,
  // without a depth test, the centre would come out red.
  test::MakeMeshObject("Far", PrimitiveMeshes::Cube(2), test::Unlit(Color(1, 0, 0, 1)), {0, 0, 2});
  EXPECT_TRUE(Near(Frame().Centre(), Color(0, 1, 0, 1)));
}

// "Standard": texture × colour × (ambient + light × facing).
TEST_F(GlRenderTest, StandardShadingFollowsTheLight) {
  test::MakeCamera({0, 0, -3}, {0, 0, 0}, kBackground);
  auto mat = Material::Create("Standard");
  mat->SetColor(Color(0.8f, 0.4f, 0.2f, 1));
  test::MakeMeshObject("Quad", PrimitiveMeshes::Quad(2, 2), mat);
  GameObject* lightObj = GameObject::Create("Light");
  auto* light = lightObj->AddComponent<Light>();
  light->ambientColor = Color(0.25f, 0.25f, 0.25f, 1);
  // The quad faces the camera, so a light along +z hits it head on: 0.25 ambient + 1 = 1.25.
  // Turned by 180 degrees it lights only the back, leaving 0.25; at 60 degrees cos is 0.5, giving
  // 0.75.
  struct Case {
    Vector3 euler;  // the light shines along its +z
    float brightness;
  } cases[] = {{{0, 0, 0}, 1.25f}, {{0, 180, 0}, 0.25f}, {{0, 60, 0}, 0.75f}};
  for (const Case& c : cases) {
    lightObj->transform().SetEulerAngles(c.euler);
    // At brightness 1.25 the red channel is 0.8 * 1.25 = 1.0, the most a pixel can hold, hence the
    // min. At 0.75 the expected colour is (0.6, 0.3, 0.15).
    Color want(std::min(1.0f, 0.8f * c.brightness), 0.4f * c.brightness, 0.2f * c.brightness, 1);
    EXPECT_TRUE(Near(Frame().Centre(), want, 0.03f)) << "light turned " << c.euler.y;
  }
}

TEST_F(GlRenderTest, WaterTakesTheColourSetOnItsMaterial) {
  test::MakeCamera({0, 10, 0}, {90, 0, 0}, kBackground);  // looking straight down
  GameObject* o = GameObject::Create("Water");
  auto* water = o->AddComponent<WaterSurface>();
  water->material()->SetColor("_Color", Color(0.1f, 0.8f, 0.2f, 1));
  Color c = Frame().Centre();
  // Only the lead of one channel over the others is checked, because the water's own shading may
  // shift the exact values.
  EXPECT_GT(c.g, c.r + 0.3f);
  EXPECT_GT(c.g, c.b + 0.3f);
  // The colour is full red, no green and strong blue, so now both must lead green. Setting it
  // after a frame was drawn also shows that a later change reaches the picture.
  water->material()->SetColor("_Color", *Color::ParseHtml("#FF00D9"));
  c = Frame().Centre();
  EXPECT_GT(c.r, c.g + 0.4f);
  EXPECT_GT(c.b, c.g + 0.4f);
}

TEST_F(GlRenderTest, ParticlesAndTrailsShowUp) {
  test::MakeCamera({0, 0, -5}, {0, 0, 0}, Color::Black());
  GameObject* o = GameObject::Create("Sparks");
  auto* ps = o->AddComponent<ParticleSystem>();
  // With no emission shape and no speed the particle stays at the origin, which is the centre of
  // the picture. At size 2 it covers that pixel.
  ps->shape.enabled = false;
  ps->main.startSpeed = 0;
  ps->main.startSize = 2;
  ps->main.startColor = Color(1, 0.5f, 0, 1);
  ps->Emit(1);
  Color c = Frame().Centre();
  EXPECT_GT(c.r, 0.5f);
  EXPECT_GT(c.r, c.b + 0.4f);
}

TEST_F(GlRenderTest, OverlayDrawsOverTheSceneInPixelsFromTheTopLeft) {
  test::MakeCamera({0, 0, -5}, {0, 0, 0}, kBackground);
  test::MakeMeshObject("Cube", PrimitiveMeshes::Cube(3), test::Unlit(Color(1, 0, 0, 1)));
  Overlay::DrawRect({0, 0, 20, 10}, Color(0, 1, 0, 1));
  // A 10 by 10 square around the centre, from 55 to 65 across. Half-transparent white over the red
  // cube gives green and blue 0.5 * 1 + 0.5 * 0 = 0.5, while red stays 1.
  Overlay::DrawRect({kWidth / 2.0f - 5, kHeight / 2.0f - 5, 10, 10}, Color(1, 1, 1, 0.5f));
  // The clip spans x from 100 to 120 but the rectangle starts at 90, so x = 95 is cut off and x =
  // 105 is drawn.
  Overlay::PushClip({100, 0, 20, 20});
  Overlay::DrawRect({90, 0, 30, 20}, Color(1, 1, 0, 1));
  Overlay::PopClip();
  TextStyle style;
  style.size = 20;
  style.color = Color(1, 1, 1, 1);
  Vector2 size = Overlay::DrawText("HL", {10, 150}, style);
  Pixels p = Frame();
  EXPECT_TRUE(Near(p.At(5, 5), Color(0, 1, 0, 1)));
  EXPECT_TRUE(Near(p.At(25, 5), kBackground));
  EXPECT_TRUE(Near(p.Centre(), Color(1, 0.5f, 0.5f, 1), 0.03f));  // half white over red
  EXPECT_TRUE(Near(p.At(105, 5), Color(1, 1, 0, 1)));
  EXPECT_TRUE(Near(p.At(95, 5), kBackground));  // clipped away
  // Green is counted because both the red cube and the blue background have none; only the white
  // text can pass 0.8. A low minimum avoids relying on the exact glyph shapes of a font.
  int lit = 0;
  for (int y = 150; y < 150 + static_cast<int>(size.y); ++y)
    for (int x = 10; x < 10 + static_cast<int>(size.x); ++x)
      if (p.At(x, y).g > 0.8f) ++lit;  // white text on the red cube
  EXPECT_GT(lit, 10);
  // The overlay is forgotten after the frame.
  EXPECT_TRUE(Near(Frame().At(5, 5), kBackground));
}

TEST_F(GlRenderTest, ScreenshotWritesAPngOfTheFrame) {
  test::MakeCamera({0, 0, -5}, {0, 0, 0}, kBackground);
  test::MakeMeshObject("Cube", PrimitiveMeshes::Cube(), test::Unlit(Color(1, 0, 0, 1)));
  Pixels frame = Frame();
  auto file = std::filesystem::temp_directory_path() / "hl_render_screenshot.png";
  // Removes a leftover from an earlier run, so the picture loaded below can only be the one
  // written now.
  std::filesystem::remove(file);
  ASSERT_TRUE(CaptureScreenshot(file));
  std::string error;
  TexturePtr shot = Texture::LoadPng(file, error);
  ASSERT_NE(shot, nullptr) << error;
  ASSERT_EQ(shot->width(), frame.width);
  ASSERT_EQ(shot->height(), frame.height);
  for (auto [x, y] : {std::pair{0, 0}, {kWidth / 2, kHeight / 2}, {kWidth - 1, kHeight - 1}, {3, kHeight / 2}})
  {
    Color f = frame.At(x, y);
    // Colours are compared as 8-bit hex text, so they must match exactly. The frame's alpha is
    // replaced by 1 because the saved picture is expected to be opaque.
    EXPECT_EQ(shot->GetPixel(x, y).ToHtml(), Color(f.r, f.g, f.b, 1).ToHtml()) << x << "," << y;
  }
  EXPECT_TRUE(Near(shot->GetPixel(kWidth / 2, kHeight / 2), Color(1, 0, 0, 1)));
  // An unwritable place fails and says so instead of pretending.
  EXPECT_FALSE(CaptureScreenshot("/nonexistent-folder/shot.png", error));
  EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos);
}

// A shown window: frames reach the window and stay readable for screenshots; a resized window
// renders at its new size.
TEST(GlWindowTest, ShownWindowRendersPresentsResizesAndCaptures) {
  // This test makes its own visible window, so it does not use the fixture; the shared hidden
  // window must already be gone.
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "DISPLAY is not set: needs a display (run under xvfb-run)";
  test::FrameDriver frames;
  WindowOptions o;
  o.width = 90;
  o.height = 160;
  std::string error;
  auto window = Window::Create(o, &error);
  ASSERT_NE(window, nullptr) << error;
  EXPECT_EQ(Window::Current(), window.get());
  EXPECT_EQ(Window::Create(o, &error), nullptr);  // one window at a time, refused cleanly
  EXPECT_FALSE(error.empty());
  ASSERT_TRUE(RenderSystem::UseWindow(*window, &error)) << error;

  test::MakeCamera({0, 0, -5}, {0, 0, 0}, kBackground);
  test::MakeMeshObject("Cube", PrimitiveMeshes::Cube(), test::Unlit(Color(1, 0, 0, 1)));
  RenderSystem::Render();
  window->Present();
  auto file = std::filesystem::temp_directory_path() / "hl_render_window_shot.png";
  ASSERT_TRUE(CaptureScreenshot(file));  // after the swap: still the finished frame
  std::string why;
  TexturePtr shot = Texture::LoadPng(file, why);
  ASSERT_NE(shot, nullptr) << why;
  // Compared with the drawable size rather than 90, since on high-density displays a window can
  // have more pixels than its nominal size.
  EXPECT_EQ(shot->width(), window->drawableWidth());
  EXPECT_TRUE(Near(shot->GetPixel(shot->width() / 2, shot->height() / 2), Color(1, 0, 0, 1)));
  EXPECT_TRUE(Near(shot->GetPixel(1, 1), kBackground));

  // No resize call is made to the render system: the next Render() has to notice the new drawable
  // size by itself.
  SDL_SetWindowSize(window->sdlWindow(), 100, 180);
  RenderSystem::Render();
  Pixels p;
  ASSERT_TRUE(RenderSystem::backend().ReadFrame(p.width, p.height, p.rgba, why)) << why;
  EXPECT_EQ(p.width, window->drawableWidth());
  EXPECT_EQ(p.height, window->drawableHeight());
  EXPECT_TRUE(Near(p.Centre(), Color(1, 0, 0, 1)));

  window.reset();
  EXPECT_FALSE(RenderSystem::hasGpu());  // closing the window falls back to the null backend
  EXPECT_EQ(Window::Current(), nullptr);
}

namespace {
// Draws a red quad into the top half of its texture, seen straight on by an orthographic view.
struct HalfQuadView : OffscreenView {
  TexturePtr target = [] {
    auto t = std::make_shared<Texture>(32, 32);
    t->renderTarget = true;
    t->mipmaps = false;
    t->filterMode = FilterMode::Point;
    return t;
  }();
  MeshPtr quad = PrimitiveMeshes::Quad(2, 1);
  MaterialPtr red = test::Unlit(Color(1, 0, 0, 1));
  float z = 0;  // nearer the view's camera below 0
  bool RecordOffscreen(CameraPass& pass, RenderQueue& queue, TexturePtr& out) override {
    pass.clearColor = Color::Clear();
    // A camera at z = -5 looking along +z (GL looks along -z).
    pass.view.view = glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * glm::translate(Matrix4(1.0f), Vector3(0, 0, 5));
    pass.view.projection = glm::ortho(-1.0f, 1.0f, -1.0f, 1.0f, 0.1f, 10.0f);
    pass.view.viewProjection = pass.view.projection * pass.view.view;
    queue.AddMesh(quad, *red, Math::TRS({0, 0.5f, z}, Math::Euler({0, 0, 0}), Vector3(1)), 5 + z);
    out = target;
    return true;
  }
};
}  // namespace

// An offscreen view fills its texture before the overlay shows it: rows come out bottom-up, so
// the overlay samples it with v flipped, and what was not drawn stays transparent.
TEST_F(GlRenderTest, AnOffscreenViewDrawsIntoItsTextureBeforeTheOverlayShowsIt) {
  test::MakeCamera({0, 0, -5}, {0, 0, 0}, kBackground);
  HalfQuadView view;
  RenderSystem::Register(view);
  // The source rectangle starts at v = 1 with height -1, so it reads the rows in reverse. The
  // painter holds `view` by reference, so no frame may be rendered after this test's local is
  // gone.
  Overlay::AddPainter([&] { Overlay::DrawTexture({0, 0, float(kWidth), float(kHeight)}, view.target, Color::White(), {0, 1, 1, -1}); });
  Pixels p = Frame();
  // `view` is a local object, so it is taken off the render system's list before it goes out of
  // scope.
  RenderSystem::Unregister(view);
  EXPECT_EQ(RenderSystem::lastFrameOffscreenViews(), 1);
  // Pixel (60, 50) is in the upper half and must be red; (60, 150) is in the lower half, where the
  // scene's background shows through. A wrong flip would swap the two.
  EXPECT_TRUE(Near(p.At(kWidth / 2, kHeight / 4), Color(1, 0, 0, 1))) << "the top half of the view";
  EXPECT_TRUE(Near(p.At(kWidth / 2, 3 * kHeight / 4), kBackground)) << "clear where nothing was drawn";
}

// Views of one size share a depth buffer: each starts from a clear one, so a far model in the
// second view is not hidden by where the first view's near model stood.
TEST_F(GlRenderTest, OffscreenViewsOfOneSizeEachDrawWhatIsInFrontOfTheirOwnCamera) {
  test::MakeCamera({0, 0, -5}, {0, 0, 0}, kBackground);
  HalfQuadView near, far;
  near.z = -3;
  far.z = 3;
  far.red = test::Unlit(Color(0, 1, 0, 1));
  RenderSystem::Register(near);
  RenderSystem::Register(far);
  Overlay::AddPainter([&] {
    Overlay::DrawTexture({0, 0, float(kWidth) / 2, float(kHeight)}, near.target, Color::White(), {0, 1, 1, -1});
    Overlay::DrawTexture({float(kWidth) / 2, 0, float(kWidth) / 2, float(kHeight)}, far.target, Color::White(), {0, 1, 1, -1});
  });
  Pixels p = Frame();
  RenderSystem::Unregister(near);
  RenderSystem::Unregister(far);
  EXPECT_EQ(RenderSystem::lastFrameOffscreenViews(), 2);
  EXPECT_TRUE(Near(p.At(kWidth / 4, kHeight / 4), Color(1, 0, 0, 1))) << "the near view";
  EXPECT_TRUE(Near(p.At(3 * kWidth / 4, kHeight / 4), Color(0, 1, 0, 1))) << "the far view";
}
