// A skin's theme colour comes from the baker's table beside the skin textures, and from the
// picture's own centre pixel where the table cannot speak for it: a skin it does not name,
// a designer's picture in another folder, or a table that is malformed (reported once, naming
// the file and the skin).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <stb_image_write.h>

#include "engine/base/log.h"
#include "engine/render/materials/texture.h"
#include "engine/resources/resources.h"
#include "game/core/profile/skin_theme_colours.h"

using namespace hl;

namespace {

namespace fs = std::filesystem;

// A 300 × 300 skin texture in one flat colour.
void WriteSkin(const fs::path& folder, int id, uint8_t r, uint8_t g, uint8_t b) {
  fs::create_directories(folder / "PlayerSkinTextures");
  std::vector<uint8_t> pixels;
  for (int i = 0; i < 300 * 300; ++i) pixels.insert(pixels.end(), {r, g, b, 255});
  const fs::path file = folder / "PlayerSkinTextures" / (std::to_string(id) + ".png");
  ASSERT_TRUE(stbi_write_png(file.c_str(), 300, 300, 4, pixels.data(), 300 * 4));
}

void WriteTable(const fs::path& folder, const std::string& json) {
  fs::create_directories(folder / "PlayerSkinTextures");
  std::ofstream(folder / "PlayerSkinTextures" / "themes.json") << json;
}

Color Byte(int r, int g, int b) { return Color(r / 255.0f, g / 255.0f, b / 255.0f, 1); }

struct Folders {
  fs::path root;
  std::vector<std::string> savedRoots = Resources::Roots();
  std::vector<std::string> errors;
  explicit Folders(const std::string& name)
      : root(fs::temp_directory_path() / ("hl_skin_themes_" + name + "_" + std::to_string(getpid()))) {
    fs::remove_all(root);
    Log::SetSink([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Error) errors.emplace_back(line);
    });
  }
  ~Folders() {
    Log::SetSink(nullptr);
    Resources::SetRoots(savedRoots);
    fs::remove_all(root);
  }
  Color ThemeOf(int id) {
    std::string error;
    auto file = Resources::Read("PlayerSkinTextures/" + std::to_string(id), {".png"});
    EXPECT_TRUE(file);
    TexturePtr texture = file ? Texture::FromPng(*file, error) : nullptr;
    EXPECT_NE(texture, nullptr) << error;
    return texture ? SkinThemeColour(id, *texture) : Color::Clear();
  }
};

}  // namespace

TEST(SkinThemeColoursTest, TheTableSpeaksForThePicturesBesideItOnly) {
  Folders f("table");
  const fs::path designer = f.root / "assets", baked = f.root / "baked";
  Resources::SetRoots({designer, baked});
  // The table's colours differ from the pictures' here, to tell which was read.
  WriteTable(baked, R"({"1": [10, 20, 30, 255], "2": [40, 50, 60, 255]})");
  WriteSkin(baked, 1, 200, 0, 0);
  WriteSkin(baked, 2, 0, 200, 0);
  WriteSkin(designer, 2, 0, 0, 200);  // the designer's own picture of skin 2
  WriteSkin(baked, 3, 90, 90, 0);     // a skin the table does not name
  EXPECT_EQ(f.ThemeOf(1), Byte(10, 20, 30));
  EXPECT_EQ(f.ThemeOf(2), Byte(0, 0, 200));
  EXPECT_EQ(f.ThemeOf(3), Byte(90, 90, 0));
  EXPECT_TRUE(f.errors.empty());
}

TEST(SkinThemeColoursTest, AMalformedTableIsReportedOnceAndThePicturesAreRead) {
  const std::pair<const char*, const char*> tables[] = {
      {R"({"1": [10, 20, 30, 255], "2": [40, 50, 300, 255]})", "2"},
      {R"({"1": [10, 20, 30, 255], "two": [40, 50, 60, 255]})", "two"},
      {R"({"1": [10, 20, 30]})", "1"},
      {R"([[10, 20, 30, 255]])", "expected an object"},
  };
  int n = 0;
  for (auto [table, named] : tables) {
    SCOPED_TRACE(table);
    Folders f("malformed" + std::to_string(++n));  // folders of their own: each table is read afresh
    Resources::SetRoots({f.root});
    WriteTable(f.root, table);
    WriteSkin(f.root, 1, 200, 0, 0);
    WriteSkin(f.root, 2, 0, 200, 0);
    EXPECT_EQ(f.ThemeOf(1), Byte(200, 0, 0));
    EXPECT_EQ(f.ThemeOf(2), Byte(0, 200, 0));
    ASSERT_EQ(f.errors.size(), 1u);
    EXPECT_NE(f.errors[0].find("themes.json"), std::string::npos) << f.errors[0];
    EXPECT_NE(f.errors[0].find(named), std::string::npos) << f.errors[0];
  }
}
