// Runs the real hl-baker into a temporary folder and checks what the game relies on: skin
// textures with distinct theme colours at their centre and a table of them, models that
// load with normals and in-range UVs and face the right way, clean short sounds, and a
// deterministic bake.
#include <gtest/gtest.h>

#include <cstring>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <stb_image.h>

#include "engine/resources/gltf_mesh_loader.h"
#include "tools/baker/mesh_builder.h"
#include "tools/baker/skin_atlas.h"

namespace hl {
namespace {

namespace fs = std::filesystem;

struct Rgba {
  int r, g, b, a;
};

// Pixels are four bytes each, row after row. Empty data means the file didn't load. At checks no
// bounds, so a test has to establish the size before asking for a pixel.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> data;
  Rgba At(int x, int y) const {
    // In a picture 256 wide, the pixel at x 2, y 1 starts at byte (256 + 2) * 4 = 1032.
    const unsigned char* p = &data[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
};

Picture LoadPicture(const fs::path& file) {
  Picture pic;
  int channels = 0;
  // The final 4 asks for RGBA whatever the file holds, so the stride in At fits every picture; a
  // file without alpha reads as opaque. The file's own channel count goes into channels and isn't
  // needed.
  unsigned char* pixels = stbi_load(file.c_str(), &pic.width, &pic.height, &channels, 4);
  if (pixels) {
    pic.data.assign(pixels, pixels + static_cast<size_t>(pic.width) * pic.height * 4);
    stbi_image_free(pixels);
  }
  return pic;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the baker; returns its exit status and what it printed.
int RunBaker(const std::string& args, std::string& output) {
  fs::path log = fs::temp_directory_path() / ("hl-baker-log-" + std::to_string(getpid()));
  // Standard error is joined to standard output after that is sent to the log, so both end up in
  // the one file.
  std::string command = std::string(HL_BAKER_EXE) + " " + args + " > " + log.string() + " 2>&1";
  int status = std::system(command.c_str());
  output = ReadFile(log);
  fs::remove(log);
  // An exit status is never negative, so -1 can stand for a command that didn't exit normally.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The bake under test is shared by every test process of one build of the baker (ctest runs
// each test on its own); it lives in the test's build folder, one folder per baker build.
class BakerOutput : public ::testing::Test {
 protected:
  // Written into a bake only after the baker succeeds and before the folder gets its final name,
  // so finding it there marks a finished bake. It also keeps the baker's output for processes that
  // reuse the folder.
  static constexpr const char* kLog = ".hl-test-bake-log";

  // Reuses a finished bake if there is one; otherwise bakes into a folder of this process's own
  // and renames it into place. Other processes therefore never see a half-written dir_.
  static void SetUpTestSuite() {
    fs::path exe(HL_BAKER_EXE), cache(HL_BAKE_CACHE);
    std::error_code ec;
    using Key = unsigned long long;
    Key stamp = static_cast<Key>(fs::last_write_time(exe, ec).time_since_epoch().count());
    // The baker's modification time mixed with its size names the folder, so a rebuilt baker gets
    // a new bake.
    auto key = std::to_string(stamp ^ static_cast<Key>(fs::file_size(exe, ec)));
    dir_ = cache / key;
    if (fs::exists(dir_ / kLog)) {
      status_ = 0;
      output_ = ReadFile(dir_ / kLog);
      return;
    }
    fs::create_directories(cache, ec);
    // Names that start with the current key are kept, since KEY-PID may be a bake another process
    // is still writing.
    for (const auto& old : fs::directory_iterator(cache, ec))  // bakes of earlier baker builds
      if (old.path().filename().string().rfind(key, 0) != 0) fs::remove_all(old.path(), ec);
    fs::path mine = dir_.string() + "-" + std::to_string(getpid());
    fs::remove_all(mine, ec);
    status_ = RunBaker(mine.string(), output_);
    // The failed status stays in status_, and SetUp then fails each test with the baker's output.
    if (status_ != 0) return;
    std::ofstream(mine / kLog) << output_;
    // Renaming onto a folder that already has files fails. The loser then removes its own copy and
    // uses the winner's, with status_ still 0.
    fs::rename(mine, dir_, ec);
    if (ec) fs::remove_all(mine, ec);  // another test process got there first
  }

  void SetUp() override { ASSERT_EQ(status_, 0) << output_; }

  static std::vector<fs::path> FilesWithExtension(const std::string& ext) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir_))
      if (entry.is_regular_file() && entry.path().extension() == ext) files.push_back(entry.path());
    // Directory order is unspecified; sorting keeps runs and their messages in the same order.
    std::sort(files.begin(), files.end());
    return files;
  }

  // A failed load is reported here but doesn't stop the test, so callers must check for null
  // before using the mesh.
  static MeshPtr Model(const std::string& resource) {
    std::string error;
    MeshPtr mesh = LoadGltfMesh(dir_ / (resource + ".glb"), error);
    EXPECT_TRUE(mesh) << error;
    return mesh;
  }

  static inline fs::path dir_;
  static inline int status_ = -1;
  static inline std::string output_;
};

TEST_F(BakerOutput, SkinTexturesCarDistinctSaturatedThemeColoursAtTheCentre) {
  std::vector<Rgba> themes;
  // The table beside them, which the game reads instead of decoding a picture, says the same.
  const nlohmann::json table =
      nlohmann::json::parse(ReadFile(dir_ / "PlayerSkinTextures" / "themes.json"), nullptr, false);
  // Parsing was told not to throw, so a missing or broken table arrives as a value that is not an
  // object and stops the test here.
  ASSERT_TRUE(table.is_object());
  EXPECT_EQ(table.size(), static_cast<size_t>(baker::kSkinCount));
  for (int id = 1; id <= baker::kSkinCount; ++id) {
    SCOPED_TRACE("skin " + std::to_string(id));
    Picture pic = LoadPicture(dir_ / "PlayerSkinTextures" / (std::to_string(id) + ".png"));
    // At least 32 pixels keeps the patch below inside the picture: with the centre at 16 it covers
    // 12 to 20.
    ASSERT_GE(pic.width, 32);
    ASSERT_GE(pic.height, 32);
    const int cx = pic.width / 2, cy = pic.height / 2;
    Rgba c = pic.At(cx, cy);
    // The same colour all around, so reading rows from the top or the bottom agrees.
    for (int dy = -4; dy <= 4; ++dy)
      for (int dx = -4; dx <= 4; ++dx) {
        Rgba n = pic.At(cx + dx, cy + dy);
        ASSERT_TRUE(n.r == c.r && n.g == c.g && n.b == c.b) << dx << "," << dy;
      }
    // The gap between the strongest and weakest channel is 0 for any grey; (200, 150, 140) gives
    // 60 and just passes.
    int spread = std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
    EXPECT_GE(spread, 60) << "theme colour is washed out";
    EXPECT_EQ(c.a, 255);
    // A missing id yields null, which differs from the four-number array and so fails without
    // throwing.
    EXPECT_EQ(table.value(std::to_string(id), nlohmann::json()), nlohmann::json({c.r, c.g, c.b, c.a}));
    themes.push_back(c);
  }
  for (size_t i = 0; i < themes.size(); ++i)
    for (size_t j = i + 1; j < themes.size(); ++j) {
      // Straight-line distance in RGB: (255, 0, 0) and (255, 24, 32) are exactly 40 apart and
      // still pass. Themes were added in id order from 1, hence the i + 1 in the message.
      double d = std::hypot(themes[i].r - themes[j].r, themes[i].g - themes[j].g, themes[i].b - themes[j].b);
      EXPECT_GE(d, 40) << "skins " << i + 1 << " and " << j + 1 << " look alike";
    }
}

// Every baked model: triangles, one normal and one UV per vertex, UVs inside the texture,
// normals that agree with the winding, closed parts facing out, and a texture that exists.
TEST_F(BakerOutput, EveryModelLoadsWithOutwardFacesNormalsAndUvs) {
  std::vector<fs::path> models = FilesWithExtension(".glb");
  EXPECT_TRUE(FilesWithExtension(".gltf").empty());  // no text model left to be found first
  // A floor, not an exact count: 27 skins, 14 models under Props and six for each of the four
  // scenery sets. More scenery doesn't break it.
  ASSERT_GE(models.size(), 27u + 14u + 24u);
  for (const fs::path& file : models) {
    SCOPED_TRACE(file.string());
    std::string error;
    MeshPtr mesh = LoadGltfMesh(file, error);
    ASSERT_TRUE(mesh) << error;
    ASSERT_FALSE(mesh->indices.empty());
    ASSERT_EQ(mesh->normals.size(), mesh->positions.size());
    ASSERT_EQ(mesh->uvs.size(), mesh->positions.size());
    for (const Vector2& uv : mesh->uvs) {
      ASSERT_GE(uv.x, 0.0f);
      ASSERT_LE(uv.x, 1.0f);
      ASSERT_GE(uv.y, 0.0f);
      ASSERT_LE(uv.y, 1.0f);
    }
    for (size_t t = 0; t < mesh->indices.size(); t += 3) {
      const Vector3& a = mesh->positions[mesh->indices[t]];
      const Vector3& b = mesh->positions[mesh->indices[t + 1]];
      const Vector3& c = mesh->positions[mesh->indices[t + 2]];
      Vector3 face = glm::cross(b - a, c - a);
      // A triangle with next to no area has no usable direction, and its dot product of about 0
      // would fail the check below.
      if (glm::length(face) < 1e-9f) continue;
      Vector3 n = mesh->normals[mesh->indices[t]] + mesh->normals[mesh->indices[t + 1]] +
                  mesh->normals[mesh->indices[t + 2]];
      ASSERT_GT(glm::dot(face, n), 0.0f) << "triangle " << t / 3 << " is wound against its normals";
    }
    // The loop above would accept a mesh with both winding and normals turned inward. Its signed
    // volume would be negative, so this catches it.
    EXPECT_GT(baker::SignedVolume(*mesh), 0.0f);

    // A .glb file: a 12-byte header, then the JSON chunk's length, type and text.
    const std::string bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), 20u);
    uint32_t jsonLength = 0;
    // The length is copied as it lies, which suits a little-endian machine, the byte order .glb
    // files use. The text then starts at 12 + 4 + 4 = 20.
    std::memcpy(&jsonLength, bytes.data() + 12, 4);
    ASSERT_LE(20u + jsonLength, bytes.size());
    nlohmann::json doc = nlohmann::json::parse(bytes.substr(20, jsonLength));
    ASSERT_TRUE(doc.contains("images"));
    // The image's uri is relative to the model's own folder, so the texture must lie where that
    // path leads from there.
    fs::path texture = file.parent_path() / doc["images"][0]["uri"].get<std::string>();
    EXPECT_TRUE(fs::is_regular_file(texture)) << texture;
  }
}

TEST_F(BakerOutput, CarsAndRunnersHaveTheirSizeStandOnTheGroundAndFaceForward) {
  for (int id = 1; id <= baker::kSkinCount; ++id) {
    SCOPED_TRACE("skin " + std::to_string(id));
    MeshPtr mesh = Model("PlayerSkinModels/" + std::to_string(id));
    ASSERT_TRUE(mesh);
    Vector3 lo = mesh->BoundsMin(), hi = mesh->BoundsMax(), size = hi - lo;
    EXPECT_NEAR(lo.y, 0.0f, 0.02f) << "should stand on the ground";
    EXPECT_NEAR((lo.x + hi.x) * 0.5f, 0.0f, 0.05f);
    EXPECT_NEAR((lo.z + hi.z) * 0.5f, 0.0f, 0.1f);
    // Where the parts mapped onto a cell of the atlas sit, on average along z.
    auto meanZ = [&](const baker::UvRect& r, int& count) {
      float sum = 0;
      count = 0;
      for (size_t i = 0; i < mesh->positions.size(); ++i) {
        Vector2 uv = mesh->uvs[i];
        // Parts are recognised by the atlas cell their UVs fall in, edges included, as the loaded
        // mesh is one list of vertices.
        if (uv.x >= r.min.x && uv.x <= r.max.x && uv.y >= r.min.y && uv.y <= r.max.y) {
          sum += mesh->positions[i].z;
          ++count;
        }
      }
      // An empty cell gives 0, which could pass for a real position, so callers look at count as
      // well.
      return count ? sum / count : 0.0f;
    };
    int count = 0;
    if (baker::IsCarSkin(id)) {
      EXPECT_GT(size.x, 0.5f);
      EXPECT_LT(size.x, 0.75f);
      EXPECT_GT(size.z, 1.0f);
      EXPECT_LT(size.z, 1.45f);
      EXPECT_GT(size.y, 0.3f);
      EXPECT_LT(size.y, 1.0f);
      // Forward is +z: headlights must average ahead of the middle, and tail lights behind it.
      EXPECT_GT(meanZ(baker::CarUv(baker::CarPart::HeadLight), count), 0.1f) << "headlights at the back";
      EXPECT_GT(count, 0);
      float tail = meanZ(baker::CarUv(baker::CarPart::TailLight), count);
      // Tail lights may be absent from a car; their place is checked only when some vertices use
      // that cell.
      if (count > 0) {
        EXPECT_LT(tail, -0.2f) << "tail lights at the front";
      }
    } else {
      EXPECT_GT(size.y, 0.9f);
      EXPECT_LT(size.y, 1.12f);
      EXPECT_LT(size.x, 0.6f);
      float bib = meanZ(baker::HumanUv(baker::HumanPart::ShirtFront), count);
      EXPECT_GT(count, 0);
      EXPECT_GT(bib, 0.0f) << "the race bib should be on the chest";
    }
  }
}

TEST_F(BakerOutput, PropsHazardsAndScenerySets) {
  MeshPtr bob = Model("Bob");
  ASSERT_TRUE(bob);
  // The tolerance lets the top lie from -0.06 to 0.34, around the pivot at 0.
  EXPECT_NEAR(bob->BoundsMax().y, 0.14f, 0.2f) << "the pivot is at the top";
  EXPECT_LT(bob->BoundsMin().y, -2.0f) << "it hangs down";
  MeshPtr lid = Model("Props/ChestLid");
  ASSERT_TRUE(lid);
  // The lid has to reach from z = 0 towards +z, so that turning it about its origin swings it on
  // the hinge.
  EXPECT_NEAR(lid->BoundsMin().z, 0.0f, 0.03f) << "origin on the hinge at the back edge";
  EXPECT_NEAR(lid->BoundsMin().y, 0.0f, 0.01f);
  for (const char* prop : {"RoadStart", "RoadEnd", "FinishLine", "ChestBody", "Coin", "CoinPile",
                           "FinishFlag", "Hammer", "TurningBar", "ShuttleBlock", "Spinner", "SpringBlock", "HazardFrame"})
    EXPECT_TRUE(Model(std::string("Props/") + prop)) << prop;

  for (const char* set : {"Meadow", "Desert", "Snow", "City"}) {
    SCOPED_TRACE(set);
    int items = 0;
    // Every entry must load as a model, so a set's folder can hold nothing else.
    for (const auto& entry : fs::directory_iterator(dir_ / "Scenery" / set)) {
      std::string error;
      MeshPtr mesh = LoadGltfMesh(entry.path(), error);
      ASSERT_TRUE(mesh) << error;
      Vector3 lo = mesh->BoundsMin(), hi = mesh->BoundsMax(), size = hi - lo;
      float largest = std::max({size.x, size.y, size.z});
      EXPECT_GE(largest, 0.5f) << entry.path();
      EXPECT_LE(largest, 6.0f) << entry.path();
      // On the ground: nothing floats, rocks may sink in a little.
      EXPECT_LE(lo.y, 0.05f) << entry.path();
      EXPECT_GE(lo.y, -0.3f) << entry.path();
      ++items;
    }
    EXPECT_GE(items, 6);
  }
}

TEST_F(BakerOutput, PicturesAndSpritesHaveTheirSizesAndTransparency) {
  struct Expect {
    std::string resource;
    int width, height;
    // True wants the top left pixel fully clear and false fully opaque; nothing between is
    // accepted.
    bool clearCorner;
  };
  std::vector<Expect> table = {{"Textures/Palette", 256, 256, false}, {"Textures/Checker", 256, 256, false},
                               {"Textures/Road", 256, 512, false},    {"Textures/Water", 256, 256, false},
                               {"Textures/Coin", 128, 128, true},     {"Textures/Particle", 64, 64, true},
                               {"Textures/Confetti", 128, 128, true}};
  for (int id = 19; id <= 27; ++id) table.push_back({"HumanSkinDisplays/" + std::to_string(id), 256, 256, true});
  for (const Expect& e : table) {
    SCOPED_TRACE(e.resource);
    Picture pic = LoadPicture(dir_ / (e.resource + ".png"));
    ASSERT_EQ(pic.width, e.width);
    ASSERT_EQ(pic.height, e.height);
    EXPECT_EQ(pic.At(0, 0).a, e.clearCorner ? 0 : 255);
  }
  // The loop above has already stopped the test if these two pictures have the wrong size, so the
  // centre pixels can be read directly.
  EXPECT_EQ(LoadPicture(dir_ / "Textures/Coin.png").At(64, 64).a, 255);
  EXPECT_GT(LoadPicture(dir_ / "Textures/Particle.png").At(32, 32).a, 240);
}

// 44.1 kHz 16-bit mono, 0.1 to 1.2 s, never touching full scale, fading in and out.
TEST_F(BakerOutput, SoundsAreShortCleanMonoWavs) {
  for (const char* name : {"Win", "PlayerDie", "CoinCollect", "ButtonClicked"}) {
    SCOPED_TRACE(name);
    std::string bytes = ReadFile(dir_ / "Audios" / (std::string(name) + ".wav"));
    ASSERT_GE(bytes.size(), 44u);
    // Builds the number low byte first on any machine. The uint8_t casts keep bytes of 0x80 and
    // above from turning negative and filling the high bits.
    auto u16 = [&](size_t at) { return static_cast<uint16_t>(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8); };
    auto u32 = [&](size_t at) { return uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16; };
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    // RIFF's size field leaves out its own tag and itself, 8 bytes in all.
    EXPECT_EQ(u32(4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32(16), 16u);
    EXPECT_EQ(u16(20), 1) << "PCM";
    EXPECT_EQ(u16(22), 1) << "mono";
    EXPECT_EQ(u32(24), 44100u);
    // 44100 samples a second at 2 bytes each.
    EXPECT_EQ(u32(28), 88200u);
    EXPECT_EQ(u16(32), 2);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(bytes.substr(36, 4), "data");
    ASSERT_EQ(u32(40), bytes.size() - 44);
    const size_t count = (bytes.size() - 44) / 2;
    double seconds = count / 44100.0;
    EXPECT_GE(seconds, 0.1);
    EXPECT_LE(seconds, 1.2);
    int peak = 0;
    std::vector<int> samples(count);
    for (size_t i = 0; i < count; ++i) {
      // The cast restores the sign, so 0xFFFF becomes -1. Samples are held as int, so even -32768
      // has an absolute value that fits.
      samples[i] = static_cast<int16_t>(u16(44 + 2 * i));
      peak = std::max(peak, std::abs(samples[i]));
    }
    EXPECT_LT(peak, 32000) << "clipped";
    EXPECT_GT(peak, 8000) << "too quiet";
    EXPECT_LT(std::abs(samples.front()), 200);
    // The last 44 samples are about 1 ms at this rate; a sound cut off while still loud would end
    // in a click.
    for (size_t i = count - 44; i < count; ++i) EXPECT_LT(std::abs(samples[i]), 400) << "no fade-out";
  }
}

TEST_F(BakerOutput, SummaryNamesEveryFamily) {
  // The skin textures' family holds their theme table too.
  for (const char* line : {"skin textures: 28 files", "skin models: 27 files", "human displays: 9 files",
                           "sounds: 4 files", "scenery Meadow:", "scenery City:", "total:"})
    EXPECT_NE(output_.find(line), std::string::npos) << line << "\n" << output_;
}

TEST_F(BakerOutput, BakingAgainGivesTheSameBytes) {
  // This name starts with the key too, so another process clearing out old bakes leaves it alone.
  fs::path again = dir_.string() + "-again";
  std::string output;
  ASSERT_EQ(RunBaker(again.string(), output), 0) << output;
  size_t compared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
    // The log is the fixture's own and not the baker's, so the second bake has no twin for it.
    if (!entry.is_regular_file() || entry.path().filename() == kLog) continue;
    fs::path twin = again / fs::relative(entry.path(), dir_);
    ASSERT_TRUE(fs::exists(twin)) << twin;
    EXPECT_EQ(ReadFile(entry.path()), ReadFile(twin)) << entry.path();
    ++compared;
  }
  // Without this, a walk that met almost no files would pass.
  EXPECT_GT(compared, 100u);
  fs::remove_all(again);
}

// Stands outside the fixture, so it needs no finished bake. Status 2 means the command line was
// wrong, 1 that the folder couldn't be used.
TEST(BakerCommandLine, RefusesMissingOrUnusableOutputFolders) {
  std::string output;
  EXPECT_EQ(RunBaker("", output), 2);
  EXPECT_NE(output.find("usage: hl-baker OUTPUT_DIR"), std::string::npos) << output;

  // An output "folder" that is a file: the baker names the path and fails.
  fs::path file = fs::temp_directory_path() / ("hl-baker-not-a-dir-" + std::to_string(getpid()));
  std::ofstream(file) << "x";
  EXPECT_EQ(RunBaker(file.string(), output), 1);
  EXPECT_NE(output.find(file.string()), std::string::npos) << output;
  fs::remove(file);
}

}  // namespace
}  // namespace hl
