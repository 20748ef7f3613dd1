// Reading a scene's files ahead on another thread, then handing them to the caches.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/resources/resources.h"

namespace hl {
namespace {
namespace fs = std::filesystem;

struct Blob {
  std::string text;
};

// Creates the parent folders first, since opening an output stream doesn't make them; the
// temporary stream closes, and so flushes, at the end of its statement.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

TEST(ReadAheadTest, EverythingTheSceneNamesIsReadOffThreadAndServedFromTheCaches) {
  fs::path root = fs::temp_directory_path() / ("hl_read_ahead_" + std::to_string(::getpid()));
  fs::remove_all(root);
  Write(root / "scenes/S.json", R"({"name": "S", "children": [{"template": "@Props/A"}], "skin": "Tex/T"})");
  Write(root / "Props/A.json", R"({"name": "A", "look": "Tex/U"})");
  Write(root / "Tex/T.blob", "first");
  Write(root / "Tex/U.blob", "second");
  Resources::SetRoots({root});
  std::atomic<int> loadsOnMain{0};
  const auto mainThread = std::this_thread::get_id();
  Resources::InstallLoader<Blob>({".blob"}, [&](const AssetData& file, std::string&) {
    if (std::this_thread::get_id() == mainThread) ++loadsOnMain;
    return std::make_shared<Blob>(Blob{std::string(file.text())});
  });
  Resources::MarkThreadSafe<Blob>();

  std::atomic<bool> cancelled{false};
  std::function<void()> finish;
  // The work is made on this thread and runs on another while this one changes the folders:
  // the work reads its own copies (the thread sanitizer sees any shared read).
  Resources::ReadAheadWork work = Resources::ReadAhead("scenes/S");
  std::thread worker([&] { finish = work(cancelled); });
  for (int i = 0; i < 50; ++i) Resources::SetRoots({root});
  worker.join();
  ASSERT_TRUE(finish);
  // The files are gone; what was read ahead must serve every later request.
  fs::remove_all(root / "Tex");
  fs::remove(root / "Props/A.json");
  finish();

  std::string file;
  auto a = Resources::LoadJson("Props/A", nullptr, &file);
  ASSERT_TRUE(a);
  EXPECT_EQ((*a)["name"], "A");
  EXPECT_EQ(file, (root / "Props/A.json").string());
  auto t = Resources::Load<Blob>("Tex/T");
  auto u = Resources::Load<Blob>("Tex/U");
  ASSERT_TRUE(t && u);
  EXPECT_EQ(t->text, "first");
  EXPECT_EQ(u->text, "second");
  EXPECT_EQ(loadsOnMain, 0);
  fs::remove_all(root);
  Resources::ClearCache();
}

TEST(ReadAheadTest, ACancelledReadHandsNothingOver) {
  std::atomic<bool> cancelled{true};
  EXPECT_FALSE(Resources::ReadAhead("scenes/Whatever")(cancelled));
}

}  // namespace
}  // namespace hl
