// The baker's file writers: glTF round trips through the loader unchanged and is standard glTF
// on disk (the asset's right at -x, counter-clockwise fronts); WAV and PNG encode what was given.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>
#include <stb_image.h>

#include "engine/resources/gltf_mesh_loader.h"
#include "tools/baker/gltf_writer.h"
#include "tools/baker/mesh_builder.h"
#include "tools/baker/png_writer.h"
#include "tools/baker/wav_writer.h"

namespace hl::baker {
namespace {

namespace fs = std::filesystem;

TEST(GltfWriter, RoundTripsThroughTheLoaderAndWritesStandardHandedness) {
  // Something lopsided: a block on the right (+x), a ball up front (+z).
  MeshBuilder b;
  b.Box({0.6f, 0.25f, 0}, {0.4f, 0.5f, 0.3f}, BoxUv::All({{0.1f, 0.2f}, {0.3f, 0.4f}}));
  b.Push({0, 0.2f, 0.8f});
  b.Sphere(0.2f, 8, 5, {{0.5f, 0.5f}, {0.9f, 0.7f}}, Shading::Smooth);
  b.Pop();
  Mesh original = b.Take("lopsided");

  fs::path file = fs::temp_directory_path() / ("hl-gltf-writer-" + std::to_string(getpid()) + ".gltf");
  std::string text = EncodeGltf(original, {"lopsided", "Textures/Palette.png"});
  std::ofstream(file) << text;
  std::string error;
  MeshPtr loaded = LoadGltfMesh(file, error);
  fs::remove(file);
  ASSERT_TRUE(loaded) << error;

  ASSERT_EQ(loaded->positions, original.positions);
  ASSERT_EQ(loaded->normals.size(), original.normals.size());
  for (size_t i = 0; i < original.normals.size(); ++i)
    ASSERT_LT(glm::length(loaded->normals[i] - original.normals[i]), 1e-6f) << i;
  ASSERT_EQ(loaded->uvs, original.uvs);
  ASSERT_EQ(loaded->indices, original.indices);

  // On disk the block sits at glTF -x (the asset's right), and the winding is reversed.
  nlohmann::json doc = nlohmann::json::parse(text);
  const auto& position = doc["accessors"][doc["meshes"][0]["primitives"][0]["attributes"]["POSITION"].get<int>()];
  EXPECT_FLOAT_EQ(position["min"][0].get<float>(), -original.BoundsMax().x);
  EXPECT_FLOAT_EQ(position["max"][0].get<float>(), -original.BoundsMin().x);
  EXPECT_FLOAT_EQ(position["min"][0].get<float>(), -0.8f);
  EXPECT_EQ(doc["asset"]["version"], "2.0");
  EXPECT_EQ(doc["images"][0]["uri"], "Textures/Palette.png");
}

TEST(WavWriter, WritesSixteenBitMonoAndClampsInsteadOfWrapping) {
  std::vector<uint8_t> wav = EncodeWav({0.0f, 0.5f, 1.5f, -2.0f, -0.25f});
  ASSERT_EQ(wav.size(), 44u + 10u);
  auto sample = [&](int i) { return static_cast<int16_t>(wav[44 + 2 * i] | wav[45 + 2 * i] << 8); };
  EXPECT_EQ(sample(0), 0);
  EXPECT_EQ(sample(1), 16384);
  EXPECT_EQ(sample(2), 32767);
  EXPECT_EQ(sample(3), -32767);
  EXPECT_EQ(sample(4), -8192);
}

TEST(PngWriter, EncodesPixelsTopRowFirstWithAlpha) {
  Image img(3, 2, Color::Clear());
  img.Set(0, 0, {1, 0, 0, 1});
  img.Set(2, 1, {0, 0, 1, 0.5f});
  std::vector<uint8_t> png = EncodePng(img);
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 4);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[3], 255);
  const unsigned char* last = px + (1 * 3 + 2) * 4;
  EXPECT_EQ(last[2], 255);
  EXPECT_EQ(last[3], 128);
  EXPECT_EQ(px[4 * 1 + 3], 0) << "untouched pixels stay clear";
  stbi_image_free(px);
}

TEST(PngWriter, AnOpaquePictureIsWrittenWithoutAlphaAndReadsBackExactly) {
  // Gradients, edges and noise, so that every row filter gets picked somewhere.
  Image img(37, 23, Color::Clear());
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x)
      img.Set(x, y, {x / 36.0f, (x * 7 + y * 13) % 23 / 22.0f, y < 11 ? 0.0f : 1.0f, 1});
  std::vector<uint8_t> png = EncodePng(img);
  ASSERT_GT(png.size(), 26u);
  EXPECT_EQ(png[25], 2) << "colour type RGB";
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 4);
  ASSERT_NE(px, nullptr);
  EXPECT_EQ(std::vector<uint8_t>(px, px + w * h * 4), img.Rgba());
  stbi_image_free(px);
}

}  // namespace
}  // namespace hl::baker
