// PreferenceStore::Batch: the writes of a batch reach the file together or not at all, and the
// notifications posted inside it run after the commit, in order.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/store/preference_store.h"
#include "tests/engine/store/store_test_support.h"

namespace hl {
namespace {

TEST(PreferenceStoreBatch, NotificationsRunAfterTheCommitInPostingOrderWithEveryValueOnDisk) {
  test::ScratchDir dir;
  const auto file = dir / "prefs.db";
  ASSERT_TRUE(PreferenceStore::Open(file));
  std::vector<std::string> heard;
  {
    PreferenceStore::Batch outer;
    PreferenceStore::SetInt("PLAYER_COIN", 100);
    PreferenceStore::AfterCommit([&] {
      heard.push_back("coin " + std::to_string(test::StoredIntInFile(file, "PLAYER_COIN")) + " skin " +
                      std::to_string(test::StoredIntInFile(file, "PLAYER_SKIN_7")));
    });
    {
      PreferenceStore::Batch inner;  // nested: commits with the outer one
      PreferenceStore::SetInt("PLAYER_SKIN_7", 1);
      PreferenceStore::AfterCommit([&] { heard.push_back("second"); });
    }
    EXPECT_TRUE(heard.empty()) << "a notification ran before the commit";
    EXPECT_EQ(PreferenceStore::GetInt("PLAYER_COIN"), 100) << "reads inside the batch see its writes";
    EXPECT_EQ(test::StoredIntInFile(file, "PLAYER_SKIN_7"), -1) << "a write reached the file before the commit";
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"coin 100 skin 1", "second"}));
  // Outside a batch a notification runs at once.
  PreferenceStore::AfterCommit([&] { heard.push_back("now"); });
  EXPECT_EQ(heard.back(), "now");
  PreferenceStore::Close();
  ASSERT_TRUE(PreferenceStore::Open(file));
  EXPECT_EQ(PreferenceStore::GetInt("PLAYER_COIN"), 100);
  EXPECT_EQ(PreferenceStore::GetInt("PLAYER_SKIN_7"), 1);
}

TEST(PreferenceStoreBatch, AProcessKilledInsideABatchKeepsNoneOfItsWrites) {
  test::ScratchDir dir;
  const auto file = dir / "prefs.db";
  PreferenceStore::Close();  // no connection may cross the fork
  {
    ASSERT_TRUE(PreferenceStore::Open(file));
    PreferenceStore::SetInt("PLAYER_COIN", 2000);
    PreferenceStore::Close();
  }
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    if (!PreferenceStore::Open(file)) _exit(2);
    PreferenceStore::Batch batch;
    PreferenceStore::SetInt("PLAYER_COIN", 500);
    PreferenceStore::SetInt("PLAYER_SKIN_7", 1);
    char c = 1;
    if (write(ready[1], &c, 1) != 1) _exit(3);
    for (;;) pause();  // killed here, before the batch ends
  }
  close(ready[1]);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));

  ASSERT_TRUE(PreferenceStore::Open(file));
  EXPECT_EQ(PreferenceStore::GetInt("PLAYER_COIN"), 2000);
  EXPECT_FALSE(PreferenceStore::HasKey("PLAYER_SKIN_7"));
}

}  // namespace
}  // namespace hl
