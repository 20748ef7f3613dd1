// Where the save goes: --data-dir, then $XDG_DATA_HOME, then ~/.local/share.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/base/log.h"
#include "engine/platform/data_folder.h"

namespace hl {
namespace {
namespace fs = std::filesystem;

// Checks how DataFolder picks, tidies and creates the save folder, and how FolderLock guards it.
// Environment variables are replaced for one scope at a time and put back by a destructor. Each
// test works in its own folder under the system's temporary directory and collects log lines
// through a sink, so it can check both what was reported and how often. The chosen folder and the
// sink are static state, cleared in SetUp and TearDown.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied before the change, because setenv and unsetenv may invalidate the pointer getenv
    // returned.
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // An empty optional means the variable did not exist, which is different from existing with an
  // empty value.
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  // Not copied: the name must outlive this object, as a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs at the same time apart; remove_all clears what an earlier run
    // with the same id left.
    root_ = fs::temp_directory_path() / ("hl_data_folder_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    DataFolder::Set({});
    Log::SetSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
  }
  void TearDown() override {
    // The sink captures this fixture, so it is taken out first.
    Log::SetSink(nullptr);
    DataFolder::Set({});
    fs::remove_all(root_);
  }
  fs::path root_;
  std::vector<std::string> lines_;
};

TEST_F(DataFolderTest, PrecedenceSetThenXdgThenHome) {
  const std::string home = (root_ / "home").string(), xdg = (root_ / "xdg").string();
  const std::string chosen = (root_ / "chosen").string();
  struct Case {
    const char* what;
    const char* xdg;
    const char* set;
    fs::path expected;
  };
  // A null xdg removes the variable, while "" leaves it set but empty; both must fall back to
  // HOME.
  const Case cases[] = {
      {"home only", nullptr, nullptr, root_ / "home/.local/share/hazard-lane"},
      {"xdg wins over home", xdg.c_str(), nullptr, root_ / "xdg/hazard-lane"},
      {"empty xdg is ignored", "", nullptr, root_ / "home/.local/share/hazard-lane"},
      {"relative xdg is ignored", "relative/data", nullptr, root_ / "home/.local/share/hazard-lane"},
      {"--data-dir wins over both", xdg.c_str(), chosen.c_str(), root_ / "chosen"},
  };
  ScopedEnv homeEnv("HOME", home.c_str());
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdg);
    // An empty path means that no folder was chosen, so IsSet is false.
    DataFolder::Set(c.set ? fs::path(c.set) : fs::path());
    EXPECT_EQ(DataFolder::IsSet(), c.set != nullptr);
    // Get comes before the directory check because it is the call that creates the folder.
    EXPECT_EQ(DataFolder::Get(), c.expected);
    EXPECT_TRUE(fs::is_directory(c.expected)) << "created on demand";
    EXPECT_EQ(DataFolder::Parent(), c.expected.parent_path());
  }
  EXPECT_TRUE(lines_.empty());
}

TEST_F(DataFolderTest, GivenPathsAreMadeAbsoluteAndTidy) {
  // A trailing separator or a relative path must not make Parent() the folder itself or empty.
  DataFolder::Set((root_ / "saves" / "").string());
  EXPECT_EQ(DataFolder::Get(), root_ / "saves");
  EXPECT_EQ(DataFolder::Parent(), root_);

  // Neither a nor b exists, so tidying the path cannot depend on the folders being there.
  DataFolder::Set(root_ / "a" / ".." / "b" / ".");
  EXPECT_EQ(DataFolder::Get(), root_ / "b");

  const fs::path here = fs::current_path();
  // The working directory belongs to the whole process, so it is put back straight after Set has
  // resolved the relative path.
  fs::current_path(root_);
  DataFolder::Set("relative-saves");
  fs::current_path(here);  // a later change of folder does not move the data
  EXPECT_EQ(DataFolder::Get(), root_ / "relative-saves");
  EXPECT_EQ(DataFolder::Parent(), root_);
}

TEST_F(DataFolderTest, AFileInTheWayIsReportedOnceNamingThePath) {
  const fs::path blocked = root_ / "blocked";
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // used.
  std::ofstream(blocked) << "not a folder";
  DataFolder::Set(blocked);
  EXPECT_EQ(DataFolder::Get(), blocked);
  EXPECT_EQ(DataFolder::Get(), blocked);
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find(blocked.string()), std::string::npos) << lines_[0];
  EXPECT_TRUE(fs::is_regular_file(blocked)) << "the file is left alone";
}

TEST_F(DataFolderTest, MakeUsableCreatesTheFolderOrSaysWhyNot) {
  DataFolder::Set(root_ / "new" / "saves");
  std::string why;
  EXPECT_TRUE(DataFolder::MakeUsable(why)) << why;
  EXPECT_TRUE(fs::is_directory(root_ / "new" / "saves"));
  EXPECT_TRUE(fs::is_empty(root_ / "new" / "saves")) << "the write test leaves nothing behind";

  const fs::path blocked = root_ / "blocked";
  std::ofstream(blocked) << "not a folder";
  // The parent is a regular file, so the folder cannot be created below it.
  DataFolder::Set(blocked / "saves");
  EXPECT_FALSE(DataFolder::MakeUsable(why));
  EXPECT_NE(why.find("cannot create the folder"), std::string::npos) << why;
  // A failed MakeUsable has already given its reason to the caller; a later Get must not log the
  // same failure.
  DataFolder::Get();
  EXPECT_TRUE(lines_.empty()) << "the caller reports it, once";
}

TEST_F(DataFolderTest, OneLockPerFolderUntilItsHolderEnds) {
  std::unique_ptr<FolderLock> first, second, third;
  EXPECT_EQ(FolderLock::Acquire(root_, first), FolderLock::Result::Locked);
  // Both attempts come from this process, so the lock must conflict between holders and not just
  // between processes. The refused caller's pointer stays null.
  EXPECT_EQ(FolderLock::Acquire(root_, second), FolderLock::Result::HeldByAnother);
  EXPECT_FALSE(second);
  first.reset();
  EXPECT_EQ(FolderLock::Acquire(root_, third), FolderLock::Result::Locked);
  // A folder that cannot be locked at all is told apart from one that is in use.
  EXPECT_EQ(FolderLock::Acquire(root_ / "missing", second), FolderLock::Result::Unavailable);
}

}  // namespace
}  // namespace hl
