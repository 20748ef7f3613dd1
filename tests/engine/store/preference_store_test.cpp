// PreferenceStore: values round-trip by type, in memory and through the file; deletes stick.
#include "engine/store/preference_store.h"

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
  void SetUp() override {
    // The store is static state shared by the whole process, so closing it first drops whatever an
    // earlier test left in memory.
    PreferenceStore::Close();
    if (OnFile()) {
      ASSERT_TRUE(PreferenceStore::Open(dir / "prefs.db"));
    }
  }
  // Runs before dir is destroyed, so the file is closed by the time its folder is removed.
  void TearDown() override { PreferenceStore::Close(); }
  bool OnFile() const { return GetParam(); }
  // Reopens the file so reads come from disk (no-op in memory).
  void Reload() {
    if (!OnFile()) return;
    PreferenceStore::Close();
    // Between closing and reopening, the memory store must not know the key; otherwise a later
    // read could pass without touching the disk. A failed ASSERT here leaves only Reload, not the
    // calling test.
    ASSERT_FALSE(PreferenceStore::HasKey("PLAYER_COIN"));
    ASSERT_TRUE(PreferenceStore::Open(dir / "prefs.db"));
  }
  // Built before SetUp and destroyed after TearDown, so the folder exists for as long as the file
  // can be open.
  ScratchDir dir;
};

// Paired by position with the ints and strings in the test below, so the three lists must stay the
// same length. The last key needs its explicit length of 8: built from the bare literal, the
// string would end at the zero byte after "with".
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
  // The same trick with length 3 keeps the zero byte inside a value, and the last entry checks
  // that a long value is not cut.
  const std::string strings[] = {"", "2024-05-01 10:00:00", "'; DELETE FROM prefs; --", "ünïcødé ✓",
                                 std::string("a\0b", 3), std::string(100000, 'x')};
  int i = 0;
  for (const std::string& key : kOddKeys) {
    // The prefixes keep the int and the string of one odd key apart. Without them the second write
    // would replace the first, since a key holds one value of one type.
    PreferenceStore::SetInt("int:" + key, ints[i]);
    PreferenceStore::SetString("str:" + key, strings[i]);
    ++i;
  }
  Reload();
  i = 0;
  for (const std::string& key : kOddKeys) {
    SCOPED_TRACE("key #" + std::to_string(i));
    EXPECT_TRUE(PreferenceStore::HasKey("int:" + key));
    EXPECT_EQ(PreferenceStore::GetInt("int:" + key, 99), ints[i]);
    EXPECT_EQ(PreferenceStore::GetString("str:" + key, "default"), strings[i]);
    ++i;
  }
  // The table survived the key that looks like SQL.
  PreferenceStore::SetInt("after", 1);
  Reload();
  EXPECT_EQ(PreferenceStore::GetInt("after"), 1);
  // This key got ints[0], and it has now been through two reloads and a later write.
  EXPECT_EQ(PreferenceStore::GetInt("int:PLAYER_COIN"), INT_MIN);
}

// Values keep the type they were written with and are not converted on reading. A read of the
// other type behaves as if the key were missing, while HasKey looks only at the key.
TEST_P(PrefsRoundTrip, ReadingTheOtherTypeGivesTheDefault) {
  PreferenceStore::SetString("LastRewardTime", "42");
  PreferenceStore::SetInt("PLAYER_COIN", 42);
  // The second write replaces both value and type, so the old 5 must not show through GetInt
  // afterwards.
  PreferenceStore::SetInt("switched", 5);
  PreferenceStore::SetString("switched", "now text");
  Reload();
  EXPECT_EQ(PreferenceStore::GetInt("LastRewardTime", -3), -3);  // "42" is text, not a number
  EXPECT_EQ(PreferenceStore::GetString("PLAYER_COIN", "none"), "none");
  EXPECT_EQ(PreferenceStore::GetInt("switched", -1), -1);
  EXPECT_EQ(PreferenceStore::GetString("switched"), "now text");
  EXPECT_TRUE(PreferenceStore::HasKey("LastRewardTime"));
  EXPECT_EQ(PreferenceStore::GetInt("missing", 17), 17);
  EXPECT_EQ(PreferenceStore::GetString("missing", "d"), "d");
  EXPECT_FALSE(PreferenceStore::HasKey("missing"));
}

// One key is a prefix of the other, so a delete that matched by prefix would take PLAYER_SKIN_30
// along with PLAYER_SKIN_3.
TEST_P(PrefsRoundTrip, DeleteKeyRemovesOnlyThatKeyAndDeleteAllEverything) {
  PreferenceStore::SetInt("PLAYER_SKIN_3", 1);
  PreferenceStore::SetInt("PLAYER_SKIN_30", 1);
  PreferenceStore::SetString("LastRewardTime", "x");
  PreferenceStore::DeleteKey("PLAYER_SKIN_3");
  // Deleting an absent key must change nothing, which the checks after the reload confirm.
  PreferenceStore::DeleteKey("never-set");
  Reload();
  EXPECT_FALSE(PreferenceStore::HasKey("PLAYER_SKIN_3"));
  EXPECT_EQ(PreferenceStore::GetInt("PLAYER_SKIN_3", -1), -1);
  EXPECT_TRUE(PreferenceStore::HasKey("PLAYER_SKIN_30"));
  EXPECT_EQ(PreferenceStore::GetString("LastRewardTime"), "x");

  PreferenceStore::SetInt("PLAYER_SKIN_3", 2);  // a deleted key can come back
  Reload();
  EXPECT_EQ(PreferenceStore::GetInt("PLAYER_SKIN_3"), 2);

  PreferenceStore::DeleteAll();
  Reload();
  EXPECT_TRUE(PreferenceStore::All().empty());
  // Emptying the store must leave it usable: a new write still has to reach the file.
  PreferenceStore::SetInt("fresh", 1);
  Reload();
  EXPECT_EQ(PreferenceStore::GetInt("fresh"), 1);
}

// Keys sort by character code, not alphabetically: "B" (66) comes before "a" (97), so the order is
// B, a, b, c although they were written as b, a, c, B.
TEST_P(PrefsRoundTrip, AllListsEveryEntrySortedByKeyWithItsType) {
  PreferenceStore::SetInt("b", 2);
  PreferenceStore::SetString("a", "first");
  PreferenceStore::SetInt("c", -3);
  PreferenceStore::SetInt("B", 9);
  Reload();
  auto all = PreferenceStore::All();
  // Fatal on purpose, because the lines below index up to all[3].
  ASSERT_EQ(all.size(), 4u);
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

// The bool becomes the result of OnFile, and the lambda turns it into a readable suffix for the
// test name.
INSTANTIATE_TEST_SUITE_P(Store, PrefsRoundTrip, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OnFile" : "InMemory"; });

TEST(PreferenceStoreFile, OpenReplacesTheInMemoryStoreAndCloseReturnsToAnEmptyOne) {
  ScratchDir dir;
  PreferenceStore::Close();
  PreferenceStore::SetInt("scratch", 1);
  ASSERT_TRUE(PreferenceStore::Open(dir / "sub" / "folder" / "prefs.db"));  // folders are made
  EXPECT_TRUE(PreferenceStore::IsOpen());
  EXPECT_EQ(PreferenceStore::File(), dir / "sub" / "folder" / "prefs.db");
  // Opening a file does not carry the memory entries over into it.
  EXPECT_FALSE(PreferenceStore::HasKey("scratch"));
  PreferenceStore::SetInt("kept", 5);
  PreferenceStore::Close();
  EXPECT_FALSE(PreferenceStore::IsOpen());
  // The reverse also holds: closing leaves nothing of the file behind in memory, yet the value is
  // there again once the file is reopened.
  EXPECT_FALSE(PreferenceStore::HasKey("kept"));
  ASSERT_TRUE(PreferenceStore::Open(dir / "sub" / "folder" / "prefs.db"));
  EXPECT_EQ(PreferenceStore::GetInt("kept"), 5);
}

TEST(PreferenceStoreFile, AStoreThatCannotBeOpenedFallsBackToMemoryAndTouchesNothing) {
  ScratchDir dir;
  // Declared after dir, so it is destroyed first and the log sink is already reset when the
  // folder's destructor closes the store.
  test::LogCapture log;
  // A plain file stands where a folder is needed, so the path below it cannot be created.
  test::WriteBytes(dir / "not-a-folder", "keep me");
  EXPECT_FALSE(PreferenceStore::Open(dir / "not-a-folder" / "prefs.db"));
  EXPECT_FALSE(PreferenceStore::IsOpen());
  // Fatal, since lines[0] is read next and needs at least one captured line.
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_NE(log.lines[0].text.find("not-a-folder"), std::string::npos) << log.lines[0].text;
  EXPECT_EQ(test::ReadBytes(dir / "not-a-folder"), "keep me");
  PreferenceStore::SetInt("PLAYER_COIN", 3);  // the session still plays
  EXPECT_EQ(PreferenceStore::GetInt("PLAYER_COIN"), 3);
}

}  // namespace
}  // namespace hl
