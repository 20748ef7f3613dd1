// PlayerPrefs: values round-trip by type, in memory and through the file; deletes stick.
#include "engine/store/player_prefs.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/engine/store/store_test_support.h"

namespace hl {
namespace {

using test::ScratchDir;

// Runs each case twice: on the in-memory store, and on a file that is closed and reopened
// before reading, so what is read back came from disk.
class PrefsRoundTrip : public ::testing::TestWithParam<bool> {
 protected:
  // The store is shared by the whole process, so closing it first drops whatever an earlier test
  // left behind.
  void SetUp() override {
    PlayerPrefs::Close();
    if (OnFile()) {
      ASSERT_TRUE(PlayerPrefs::Open(dir / "prefs.db"));
    }
  }
  // Runs before the members are destroyed, so the store is closed by the time the scratch folder
  // goes.
  void TearDown() override { PlayerPrefs::Close(); }
  bool OnFile() const { return GetParam(); }
  // Reopens the file so reads come from disk (no-op in memory).
  void Reload() {
    if (!OnFile()) return;
    PlayerPrefs::Close();
    // A closed store must not answer for a key written earlier; otherwise the reads after
    // reopening might come from memory.
    ASSERT_FALSE(PlayerPrefs::HasKey("PLAYER_COIN"));
    ASSERT_TRUE(PlayerPrefs::Open(dir / "prefs.db"));
  }
  ScratchDir dir;
};

// The round-trip test pairs these by position with its six ints and six strings, so a new key
// needs a new value in both arrays. The explicit length 8 keeps the NUL inside the last key.
const std::string kOddKeys[] = {
    "PLAYER_COIN",
    "",
    "it's \"quoted\"",
    "'); DROP TABLE prefs; --",
    "ключ-🚗",
    std::string("with\0nul", 8),
};

TEST_P(PrefsRoundTrip, IntsAndStringsUnderAnyKeyReadBackAsWritten) {
  const int ints[] = {INT_MIN, -1, 0, 7, INT_MAX, 123456};
  const std::string strings[] = {"", "2024-05-01 10:00:00", "'; DELETE FROM prefs; --", "ünïcødé ✓",
                                 std::string("a\0b", 3), std::string(100000, 'x')};
  int i = 0;
  for (const std::string& key : kOddKeys) {
    // A key holds one value of one type, so the prefixes keep the int and the string from
    // overwriting each other.
    PlayerPrefs::SetInt("int:" + key, ints[i]);
    PlayerPrefs::SetString("str:" + key, strings[i]);
    ++i;
  }
  Reload();
  i = 0;
  for (const std::string& key : kOddKeys) {
    SCOPED_TRACE("key #" + std::to_string(i));
    EXPECT_TRUE(PlayerPrefs::HasKey("int:" + key));
    // The default 99 is not among the written ints, so a lost value cannot pass for a stored one.
    EXPECT_EQ(PlayerPrefs::GetInt("int:" + key, 99), ints[i]);
    EXPECT_EQ(PlayerPrefs::GetString("str:" + key, "default"), strings[i]);
    ++i;
  }
  // The table survived the key that looks like SQL.
  PlayerPrefs::SetInt("after", 1);
  Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
  // PLAYER_COIN is the first key and so got the first int, INT_MIN; it is still there after a
  // later write and a second reload.
  EXPECT_EQ(PlayerPrefs::GetInt("int:PLAYER_COIN"), INT_MIN);
}

TEST_P(PrefsRoundTrip, ReadingTheOtherTypeGivesTheDefault) {
  PlayerPrefs::SetString("LastRewardTime", "42");
  PlayerPrefs::SetInt("PLAYER_COIN", 42);
  PlayerPrefs::SetInt("switched", 5);
  // Writing the other type replaces the entry, so reading the key as an int gives the default from
  // here on.
  PlayerPrefs::SetString("switched", "now text");
  Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("LastRewardTime", -3), -3);  // "42" is text, not a number
  EXPECT_EQ(PlayerPrefs::GetString("PLAYER_COIN", "none"), "none");
  EXPECT_EQ(PlayerPrefs::GetInt("switched", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("switched"), "now text");
  EXPECT_TRUE(PlayerPrefs::HasKey("LastRewardTime"));
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 17), 17);
  EXPECT_EQ(PlayerPrefs::GetString("missing", "d"), "d");
  EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
}

TEST_P(PrefsRoundTrip, DeleteKeyRemovesOnlyThatKeyAndDeleteAllEverything) {
  PlayerPrefs::SetInt("PLAYER_SKIN_3", 1);
  // Begins with the full name of the key deleted below, so a deletion that matched by prefix would
  // remove it too.
  PlayerPrefs::SetInt("PLAYER_SKIN_30", 1);
  PlayerPrefs::SetString("LastRewardTime", "x");
  PlayerPrefs::DeleteKey("PLAYER_SKIN_3");
  // Deleting a key that was never set is allowed and changes nothing.
  PlayerPrefs::DeleteKey("never-set");
  Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("PLAYER_SKIN_3"));
  EXPECT_EQ(PlayerPrefs::GetInt("PLAYER_SKIN_3", -1), -1);
  EXPECT_TRUE(PlayerPrefs::HasKey("PLAYER_SKIN_30"));
  EXPECT_EQ(PlayerPrefs::GetString("LastRewardTime"), "x");

  PlayerPrefs::SetInt("PLAYER_SKIN_3", 2);  // a deleted key can come back
  Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("PLAYER_SKIN_3"), 2);

  PlayerPrefs::DeleteAll();
  Reload();
  EXPECT_TRUE(PlayerPrefs::All().empty());
  PlayerPrefs::SetInt("fresh", 1);
  Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
}

TEST_P(PrefsRoundTrip, AllListsEveryEntrySortedByKeyWithItsType) {
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::SetString("a", "first");
  PlayerPrefs::SetInt("c", -3);
  PlayerPrefs::SetInt("B", 9);
  Reload();
  auto all = PlayerPrefs::All();
  ASSERT_EQ(all.size(), 4u);
  // Keys sort by character code, so the capital "B" (66) comes before "a" (97).
  EXPECT_EQ(all[0].key, "B");
  EXPECT_EQ(all[1].key, "a");
  EXPECT_FALSE(all[1].isInt);
  EXPECT_EQ(all[1].stringValue, "first");
  EXPECT_EQ(all[2].key, "b");
  EXPECT_TRUE(all[2].isInt);
  EXPECT_EQ(all[2].intValue, 2);
  EXPECT_EQ(all[3].key, "c");
  EXPECT_EQ(all[3].intValue, -3);
}

INSTANTIATE_TEST_SUITE_P(Store, PrefsRoundTrip, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OnFile" : "InMemory"; });

TEST(PlayerPrefsFile, OpenReplacesTheInMemoryStoreAndCloseReturnsToAnEmptyOne) {
  ScratchDir dir;
  PlayerPrefs::Close();
  // Goes into the in-memory store; Open does not carry it over into the file.
  PlayerPrefs::SetInt("scratch", 1);
  ASSERT_TRUE(PlayerPrefs::Open(dir / "sub" / "folder" / "prefs.db"));  // folders are made
  EXPECT_TRUE(PlayerPrefs::IsOpen());
  EXPECT_EQ(PlayerPrefs::File(), dir / "sub" / "folder" / "prefs.db");
  EXPECT_FALSE(PlayerPrefs::HasKey("scratch"));
  PlayerPrefs::SetInt("kept", 5);
  PlayerPrefs::Close();
  EXPECT_FALSE(PlayerPrefs::IsOpen());
  EXPECT_FALSE(PlayerPrefs::HasKey("kept"));
  ASSERT_TRUE(PlayerPrefs::Open(dir / "sub" / "folder" / "prefs.db"));
  // The value was absent while the store was closed and is back now, so it was read from the file.
  EXPECT_EQ(PlayerPrefs::GetInt("kept"), 5);
}

TEST(PlayerPrefsFile, AStoreThatCannotBeOpenedFallsBackToMemoryAndTouchesNothing) {
  ScratchDir dir;
  test::LogCapture log;
  // A plain file stands where a folder is needed, so the store's folder cannot be made whatever
  // rights the user has.
  test::WriteBytes(dir / "not-a-folder", "keep me");
  EXPECT_FALSE(PlayerPrefs::Open(dir / "not-a-folder" / "prefs.db"));
  EXPECT_FALSE(PlayerPrefs::IsOpen());
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_NE(log.lines[0].text.find("not-a-folder"), std::string::npos) << log.lines[0].text;
  EXPECT_EQ(test::ReadBytes(dir / "not-a-folder"), "keep me");
  PlayerPrefs::SetInt("PLAYER_COIN", 3);  // the session still plays
  EXPECT_EQ(PlayerPrefs::GetInt("PLAYER_COIN"), 3);
}

}  // namespace
}  // namespace hl
