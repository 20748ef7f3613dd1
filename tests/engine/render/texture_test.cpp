#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include <stb_image_write.h>

#include "engine/render/materials/sprite.h"
#include "engine/render/materials/texture.h"

using namespace hl;

namespace {

std::filesystem::path TempFile(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / "hl_render_tests";
  std::filesystem::create_directories(dir);
  return dir / name;
}

// A 3 × 2 picture, top row red, green, blue; bottom row white, black, half-transparent grey.
const std::vector<uint8_t> kPixels = {
    255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
    255, 255, 255, 255, 0, 0,   0, 255, 128, 128, 128, 64,
};

}  // namespace

TEST(TextureTest, GetPixelReadsWhatThePngDecodedTopRowFirst) {
  auto file = TempFile("three_by_two.png");
  ASSERT_TRUE(stbi_write_png(file.string().c_str(), 3, 2, 4, kPixels.data(), 3 * 4));
  std::string error;
  TexturePtr t = Texture::LoadPng(file, error);
  ASSERT_NE(t, nullptr) << error;
  EXPECT_EQ(t->width(), 3);
  EXPECT_EQ(t->height(), 2);
  EXPECT_EQ(t->name, "three_by_two");
  struct Case {
    int x, y;
    Color expected;
  } cases[] = {
      {0, 0, Color(1, 0, 0, 1)}, {1, 0, Color(0, 1, 0, 1)}, {2, 0, Color(0, 0, 1, 1)},
      {0, 1, Color(1, 1, 1, 1)}, {1, 1, Color(0, 0, 0, 1)}, {2, 1, Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 64 / 255.0f)},
  };
  for (const Case& c : cases) EXPECT_EQ(t->GetPixel(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(TextureTest, CoordinatesOutsideWrapOrClampByWrapMode) {
  Texture t(3, 2, kPixels);
  t.wrapMode = TextureWrapMode::Repeat;
  EXPECT_EQ(t.GetPixel(3, 0), t.GetPixel(0, 0));
  EXPECT_EQ(t.GetPixel(-1, 2), t.GetPixel(2, 0));
  EXPECT_EQ(t.GetPixel(256, 256), t.GetPixel(256 % 3, 0));
  t.wrapMode = TextureWrapMode::Clamp;
  EXPECT_EQ(t.GetPixel(10, -4), t.GetPixel(2, 0));
  EXPECT_EQ(t.GetPixel(-10, 40), t.GetPixel(0, 1));
}

TEST(TextureTest, SetPixelChangesTheCopyAndApplyBumpsTheVersion) {
  Texture t(4, 4, Color::Black());
  uint64_t v = t.version();
  t.SetPixel(1, 2, Color(1, 0.5f, 0, 1));
  t.SetPixel(9, 9, Color::White());  // outside: ignored
  EXPECT_EQ(t.GetPixel(1, 2), Color(1, 128 / 255.0f, 0, 1));
  EXPECT_EQ(t.version(), v);
  t.Apply();
  EXPECT_GT(t.version(), v);
}

// A picture from a file decodes when read, may let its pixels go once the GPU has them, and
// reads the same afterwards; one that was written to keeps what was written.
TEST(TextureTest, PixelsFromAFileComeBackAfterBeingLetGoUnlessEdited) {
  auto file = TempFile("three_by_two_again.png");
  ASSERT_TRUE(stbi_write_png(file.string().c_str(), 3, 2, 4, kPixels.data(), 3 * 4));
  std::string error;
  TexturePtr t = Texture::LoadPng(file, error);
  ASSERT_NE(t, nullptr) << error;
  EXPECT_EQ(t->PeekPixel(1, 0), Color(0, 1, 0, 1));  // a look without decoding it for good
  EXPECT_EQ(t->rgba(), kPixels);
  t->ReleasePixels();
  EXPECT_EQ(t->GetPixel(2, 0), Color(0, 0, 1, 1));
  EXPECT_EQ(t->rgba(), kPixels);

  t->SetPixel(0, 0, Color(0, 0, 0, 1));
  t->ReleasePixels();
  EXPECT_EQ(t->GetPixel(0, 0), Color(0, 0, 0, 1));
  EXPECT_EQ(t->PeekPixel(0, 0), Color(0, 0, 0, 1));
}

// A white picture made in code (a glyph atlas, a rendered text) keeps only its alpha once the GPU
// has it, and reads and takes writes as before.
TEST(TextureTest, PicturesMadeInCodeHoldOnlyThePixelsTheyNeed) {
  Texture t(3, 1, Color(1, 1, 1, 0));
  t.whiteWithAlpha = true;
  t.SetPixel(1, 0, Color(1, 1, 1, 0.5f));
  t.ReleasePixels();
  EXPECT_EQ(t.GetPixel(1, 0), Color(1, 1, 1, 128 / 255.0f));
  EXPECT_EQ(t.GetPixel(0, 0), Color(1, 1, 1, 0));
  t.ReleasePixels();
  t.SetPixel(2, 0, Color(1, 1, 1, 1));
  EXPECT_EQ(t.rgba(), (std::vector<uint8_t>{255, 255, 255, 0, 255, 255, 255, 128, 255, 255, 255, 255}));
  // A render target holds no pixels until read, then reads as cleared and takes writes.
  TexturePtr target = Texture::MakeRenderTarget(2, 2);
  EXPECT_EQ(target->GetPixel(1, 1), Color::Clear());
  target->SetPixel(0, 1, Color(0, 1, 0, 1));
  EXPECT_EQ(target->rgba().size(), 16u);
  EXPECT_EQ(target->GetPixel(0, 1), Color(0, 1, 0, 1));
  // Any other picture made in code has nothing to be made again from: it keeps its pixels.
  Texture red(1, 1, Color(1, 0, 0, 1));
  red.ReleasePixels();
  EXPECT_EQ(red.GetPixel(0, 0), Color(1, 0, 0, 1));
}

TEST(TextureTest, UnreadableFilesFailWithTheFileNamed) {
  std::string error;
  auto missing = TempFile("does_not_exist.png");
  std::filesystem::remove(missing);
  EXPECT_EQ(Texture::LoadPng(missing, error), nullptr);
  EXPECT_NE(error.find("does_not_exist.png"), std::string::npos) << error;

  auto corrupt = TempFile("corrupt.png");
  std::ofstream(corrupt, std::ios::binary) << "\x89PNG\r\n\x1a\n this is not image data";
  error.clear();
  EXPECT_EQ(Texture::LoadPng(corrupt, error), nullptr);
  EXPECT_NE(error.find("corrupt.png"), std::string::npos) << error;
}

TEST(TextureTest, WrongSizedPixelDataGivesAClearedTextureNotAnOverrun) {
  Texture t(4, 4, std::vector<uint8_t>(10, 255));
  EXPECT_EQ(t.rgba().size(), 4u * 4u * 4u);
  EXPECT_EQ(t.GetPixel(3, 3), Color::Clear());
}

TEST(SpriteTest, WholeTextureByDefaultAndUvRectOfAnArea) {
  auto tex = std::make_shared<Texture>(200, 100);
  auto whole = Sprite::Create(tex);
  EXPECT_EQ(whole->rect, Rect(0, 0, 200, 100));
  EXPECT_EQ(whole->uvRect(), Rect(0, 0, 1, 1));
  auto part = Sprite::Create(tex, Rect(50, 25, 100, 50), {0, 1});
  EXPECT_EQ(part->uvRect(), Rect(0.25f, 0.25f, 0.5f, 0.5f));
  EXPECT_EQ(part->pivot, Vector2(0, 1));
}
