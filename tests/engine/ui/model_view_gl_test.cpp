// A 3D model shown inside a widget, drawn into a hidden window: lit inside its widget, cut off at
// the edge of a clipping parent, transparent around the model. Needs a display (xvfb-run).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/materials/material.h"
#include "engine/scene/mesh_filter.h"
#include "engine/render/system/mesh_renderer.h"
#include "engine/render/materials/primitive_meshes.h"
#include "engine/render/gl/window.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_model_view.h"
#include "tests/engine/ui/ui_window_fixture.h"

using namespace hl;

namespace {

constexpr int kWidth = 200, kHeight = 300;

class ModelViewGlTest : public test::UiWindowTest {
 protected:
  ModelViewGlTest() : UiWindowTest(kWidth, kHeight) {}
  void SetUp() override {
    UiWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    UiSprites::Add({"White", Texture::White(), Rect(0, 0, 1, 1)});
    UiSystem::InstallPainter();
  }
  Color Pixel(int x, int y) {
    size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, 1};
  }
  void Frame() {
    RenderSystem::Render();
    int w = 0, h = 0;
    std::string error;
    ASSERT_TRUE(RenderSystem::backend().ReadFrame(w, h, rgba, error)) << error;
  }
  std::vector<uint8_t> rgba;
};

TEST_F(ModelViewGlTest, AModelIsDrawnInsideItsWidgetAndCutOffAtItsPagesEdge) {
  GameObject& canvas = MakeCanvas({kWidth, kHeight}, 0);
  // A blue page covering the left half of the screen, clipping what lies below it.
  GameObject& page = MakeWidget("Page", canvas, {0, 0}, {0.5f, 1}, {0, 0}, {0, 0});
  page.AddComponent<RectMask2D>();
  Image* back = page.AddComponent<Image>();
  back->SetSprite("White");
  back->SetColor({0, 0, 1, 1});
  // A 120 × 120 cell straddling the page's right edge, its red cube 100 wide.
  GameObject& cell = MakeWidget("Cell", page, {1, 0.5f}, {1, 0.5f}, {0, 0}, {120, 120});
  auto* view = cell.AddComponent<UiModelView>();
  GameObject* model = GameObject::Create("Model", &cell.transform());
  model->AddComponent<MeshFilter>()->sharedMesh = PrimitiveMeshes::Cube();
  auto* renderer = model->AddComponent<MeshRenderer>();
  renderer->sharedMaterial = Material::Create("Unlit/Color");
  renderer->sharedMaterial->SetColor(Color(1, 0, 0, 1));
  renderer->SetEnabled(false);  // no world camera draws it
  model->transform().SetLocalScale(Vector3(100));
  view->model = model;

  Frame();  // the first frame lays the cell out
  Frame();
  EXPECT_EQ(RenderSystem::lastFrameOffscreenViews(), 1);
  const int y = kHeight / 2;
  EXPECT_EQ(Pixel(80, y), Color(1, 0, 0, 1)) << "the model inside the page";
  EXPECT_EQ(Pixel(45, y), Color(0, 0, 1, 1)) << "around the model the cell is transparent";
  EXPECT_EQ(Pixel(120, y), Color(0, 0, 0, 1)) << "past the page's edge the model is cut off";
  EXPECT_EQ(Pixel(80, y - 55), Color(0, 0, 1, 1)) << "above the cube";

  // Black, as a locked skin's silhouette.
  renderer->sharedMaterial->SetColor(Color(0, 0, 0, 1));
  Frame();
  EXPECT_EQ(Pixel(80, y), Color(0, 0, 0, 1));

  // Scrolled out of the page entirely: not drawn at all.
  cell.GetComponent<RectTransform>()->anchoredPosition = {200, 0};
  Frame();
  Frame();
  EXPECT_EQ(RenderSystem::lastFrameOffscreenViews(), 0);
}

}  // namespace
