// The asset pack and the folder sources behind AssetFiles: what the writer packs is what the
// reader finds, a damaged pack is refused whole with one line naming it, and nothing a source
// holds can lead a read out of it.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/platform/asset_files.h"
#include "engine/platform/asset_pack.h"
#include "engine/resources/gltf_mesh_loader.h"
#include "tools/pack/asset_pack_writer.h"

namespace hl {
namespace {
namespace fs = std::filesystem;

// Makes missing parent folders, so tests can name nested paths directly. The unnamed stream closes
// at the end of its statement, so the bytes are in the file before the caller goes on.
void Write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Writes the lowest byte first: Le(6, 2) gives 06 00. Bits above the asked width are dropped.
std::string Le(uint64_t v, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return out;
}

// One index record: a 2-byte name length, the name, then 8 bytes each for offset and size. A
// six-letter name makes 2 + 6 + 16 = 24 bytes.
std::string Entry(const std::string& name, uint64_t offset, uint64_t size) {
  return Le(name.size(), 2) + name + Le(offset, 8) + Le(size, 8);
}

class AssetPackTest : public ::testing::Test {
 protected:
  // The process id keeps tests running side by side out of each other's files; SetUp clears what
  // an earlier process with the same id may have left.
  fs::path root_ = fs::temp_directory_path() / ("hl_asset_pack_" + std::to_string(::getpid()));
  void SetUp() override { fs::remove_all(root_); }
  void TearDown() override {
    // The sources outlive a test within the process, so they are dropped before the files under
    // them are deleted.
    AssetFiles::Use({});
    fs::remove_all(root_);
  }
  // Finds and reads in one step. A missing asset comes back as "(none)", which tells it apart from
  // one that exists but is empty.
  std::string Text(std::string_view stem, std::vector<std::string> exts = {".json"}) {
    auto ref = AssetFiles::Find(stem, exts);
    if (!ref) return "(none)";
    AssetData data;
    std::string error;
    EXPECT_TRUE(AssetFiles::Read(*ref, data, error)) << error;
    return std::string(data.text());
  }
};

TEST_F(AssetPackTest, APackHoldsWhatTheFoldersHoldTheFirstFolderWinning) {
  const fs::path designer = root_ / "assets", baked = root_ / "baked", pack = root_ / "game.pack";
  Write(designer / "Roads/1.json", "designer road");
  Write(designer / "Shared.json", "designer's");
  Write(baked / "Shared.json", "baker's");
  // The length is given because a plain literal would end at its first zero byte, and the pack has
  // to keep such bytes.
  Write(baked / "Audios/Win.wav", std::string("RIFF\0\0", 6));
  Write(baked / ".baked", "");
  Write(baked / ".cache/x.json", "hidden");
  tools::PackSummary summary;
  std::string error;
  ASSERT_TRUE(tools::WriteAssetPack(pack, {designer, baked}, summary, error)) << error;
  // Six files were written: Shared.json counts once, and the two under dot names are left out,
  // which leaves three.
  EXPECT_EQ(summary.files, 3u);
  EXPECT_EQ(summary.bytes, fs::file_size(pack));

  // The same bytes again: the pack is made afresh at every build and installed as it is.
  const fs::path again = root_ / "again.pack";
  ASSERT_TRUE(tools::WriteAssetPack(again, {designer, baked}, summary, error)) << error;
  EXPECT_EQ(ReadAll(pack), ReadAll(again));

  // Designer's assets and baked ones from the pack alone, with the folders gone.
  fs::remove_all(designer);
  fs::remove_all(baked);
  std::vector<std::string> problems;
  AssetFiles::Use({pack.string()}, &problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(Text("Roads/1"), "designer road");
  EXPECT_EQ(Text("Shared"), "designer's");
  // There is no .ogg, so the lookup has to go on to the second extension.
  EXPECT_EQ(Text("Audios/Win", {".ogg", ".wav"}), std::string("RIFF\0\0", 6));
  EXPECT_EQ(Text(".cache/x"), "(none)");
  EXPECT_EQ(Text("Roads"), "(none)");
  auto ref = AssetFiles::Find("Roads/1", {".json"});
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->where, pack.string() + ":Roads/1.json");
}

TEST_F(AssetPackTest, ADamagedPackIsRefusedWholeWithOneLineNamingIt) {
  const std::string magic(kAssetPackMagic, sizeof kAssetPackMagic);
  const std::string head = magic + Le(1, 4);
  // Where the data starts after a head and one entry with a six-letter name. The single-entry rows
  // below all use six-letter names so that this offset holds for them; a bad name is then the only
  // thing wrong in its row.
  const uint64_t dataAt = head.size() + 2 + 6 + 16;
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"no count", magic + "\1\0", "count"},
      {"a count the file cannot hold", magic + Le(100000, 4) + std::string(64, '\0'), "cannot fit"},
      {"an index cut short", head + Le(6, 2) + "a.json" + Le(dataAt, 8), "entry 0"},
      {"a blob past the end", head + Entry("a.json", dataAt, 10) + "{}", "past the end"},
      {"a name leaving the pack", head + Entry("../a.j", dataAt, 2) + "{}", "'../a.j'"},
      {"an absolute name", head + Entry("/a.jso", dataAt, 2) + "{}", "'/a.jso'"},
      {"names out of order", magic + Le(2, 4) + Entry("b.json", 0, 0) + Entry("a.json", 0, 0), "sorted"},
  };
  // The rows share one file name, and each pass overwrites the pack and sets the sources anew.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path pack = root_ / "bad.pack";
    Write(pack, c.bytes);
    std::vector<std::string> problems;
    AssetFiles::Use({pack.string()}, &problems);
    ASSERT_EQ(problems.size(), 1u);
    // Finding the prefix with rfind at position 0 is a starts-with test: the line must open with
    // the pack's path.
    EXPECT_EQ(problems[0].rfind(pack.string() + ": ", 0), 0u) << problems[0];
    EXPECT_NE(problems[0].find(c.says), std::string::npos) << problems[0];
    // No source remains after the refusal, so not even entries before the damage can be found.
    EXPECT_TRUE(AssetFiles::Paths().empty());
    EXPECT_FALSE(AssetFiles::Find("a", {".json"}));
  }
}

TEST_F(AssetPackTest, NothingInASourceLeadsOutOfIt) {
  const fs::path folder = root_ / "assets";
  Write(root_ / "secret.json", "outside");
  // Three positions of three 4-byte floats take exactly 36 bytes, so a loader that did reach this
  // file would find a buffer of the right size.
  Write(root_ / "secret.bin", std::string(36, '\0'));
  Write(folder / "Inside.json", "inside");
  fs::create_symlink(root_ / "secret.json", folder / "Link.json");
  AssetFiles::Use({folder.string()});
  EXPECT_EQ(Text("Inside"), "inside");
  EXPECT_EQ(Text("Link"), "(none)");

  // A model's side-by-side buffer is read from its own source, never from beside it.
  Write(folder / "Props/Box.gltf", R"({"asset": {"version": "2.0"}, "buffers": [{"uri": "../../secret.bin",
      "byteLength": 36}], "bufferViews": [{"buffer": 0, "byteLength": 36}], "accessors": [{"bufferView": 0,
      "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [0, 0, 0]}],
      "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}]})");
  // The model itself is found and read without trouble; the failure has to come from its buffer's
  // path, which climbs from Props past the source folder to secret.bin.
  auto ref = AssetFiles::Find("Props/Box", {".gltf"});
  ASSERT_TRUE(ref);
  AssetData model;
  std::string error;
  ASSERT_TRUE(AssetFiles::Read(*ref, model, error)) << error;
  EXPECT_FALSE(LoadGltfMesh(model, error));
  EXPECT_EQ(error.rfind(ref->where + ": ", 0), 0u) << error;
}

}  // namespace
}  // namespace hl
