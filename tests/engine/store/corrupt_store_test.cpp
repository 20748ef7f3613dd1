// A store file that cannot be read is moved aside (never deleted) with one message, and a fresh
// store takes its place; a store that is merely in use is left alone.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <ctime>
#include <random>
#include <set>

#include "engine/store/preference_store.h"
#include "tests/engine/store/store_test_support.h"

namespace hl {
namespace {

using test::ScratchDir;

// The same size and seed give the same bytes each time, so a test can build the expected content
// again instead of keeping it.
std::string RandomBytes(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng() & 0xff);
  return s;
}

// An ASSERT needs a function returning void and leaves only this function; the calling test
// carries on with the failure recorded.
void RunSql(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Ways a store file turns up unreadable: each writes the bad file at `file`.
struct Damage {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  void (*make)(const std::filesystem::path& file);
};

const Damage kDamages[] = {
    {"RandomGarbage", [](const std::filesystem::path& f) { test::WriteBytes(f, RandomBytes(4096, 1)); }},
    {"ShortText", [](const std::filesystem::path& f) { test::WriteBytes(f, "PLAYER_COIN=500\n"); }},
    {"SqliteHeaderThenGarbage",
     [](const std::filesystem::path& f) {
       // The length 16 keeps the NUL that ends the SQLite header; without it the string would stop
       // after 15 characters. The random part brings the file to 8192 bytes.
       test::WriteBytes(f, std::string("SQLite format 3\0", 16) + RandomBytes(8192 - 16, 2));
     }},
    {"DamagedPageOfARealStore",
     [](const std::filesystem::path& f) {
       ASSERT_TRUE(PreferenceStore::Open(f));
       // The values alone take 400 * 40 = 16000 bytes, which is enough to pass the three pages of
       // 4096 bytes required below.
       for (int i = 0; i < 400; ++i) PreferenceStore::SetString("key" + std::to_string(i), std::string(40, 'v'));
       // Closing the last connection brings the rows from the write-ahead log into the main file,
       // which is read and damaged next.
       PreferenceStore::Close();
       std::string bytes = test::ReadBytes(f);
       ASSERT_GT(bytes.size(), 3u * 4096);
       bytes.replace(4096, 4096, RandomBytes(4096, 3));  // the second page
       test::WriteBytes(f, bytes);
     }},
    {"DatabaseOfAnotherShape",
     [](const std::filesystem::path& f) { RunSql(f, "CREATE TABLE prefs (name TEXT, amount REAL); INSERT INTO prefs VALUES ('a', 1.5);"); }},
};

// GoogleTest finds this by argument type and prints the name, where it would otherwise print the
// raw bytes of the struct.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class CorruptStore : public ::testing::TestWithParam<Damage> {};

TEST_P(CorruptStore, IsMovedAsideWithOneMessageAndAFreshStoreWorks) {
  ScratchDir dir;
  const auto file = dir / "prefs.db";
  GetParam().make(file);
  // Must be read before Open, which moves the file away and puts a new one in its place.
  const std::string badBytes = test::ReadBytes(file);

  test::LogCapture log;
  ASSERT_TRUE(PreferenceStore::Open(file));
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  const std::string& message = log.lines[0].text;
  EXPECT_NE(message.find(file.string()), std::string::npos) << message;

  auto aside = dir.Files("prefs.db.corrupt-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_NE(message.find(aside[0]), std::string::npos) << message;
  EXPECT_TRUE(test::ReadBytes(dir / aside[0]) == badBytes) << "the moved file differs from what was there";
  // "<name>.corrupt-<unix time>"
  long long stamp = std::stoll(aside[0].substr(std::string("prefs.db.corrupt-").size()));
  EXPECT_NEAR(static_cast<double>(stamp), static_cast<double>(std::time(nullptr)), 60.0);

  EXPECT_TRUE(PreferenceStore::All().empty());
  PreferenceStore::SetInt("PLAYER_CURRENT_LEVEL", 4);
  PreferenceStore::Close();
  ASSERT_TRUE(PreferenceStore::Open(file));
  EXPECT_EQ(PreferenceStore::GetInt("PLAYER_CURRENT_LEVEL"), 4);
  // The second Open met a healthy store, so there is still one message and one moved file from the
  // first.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(dir.Files("prefs.db.corrupt-").size(), 1u);
}

TEST_P(CorruptStore, OpenedReadOnlyItIsLeftWhereItIsWithOneError) {
  ScratchDir dir;
  const auto file = dir / "prefs.db";
  GetParam().make(file);
  const std::string badBytes = test::ReadBytes(file);
  // The whole folder is listed, so a side file left by the read-only attempt would be noticed as
  // well.
  const auto before = dir.Files();

  test::LogCapture log;
  EXPECT_FALSE(PreferenceStore::Open(file, PreferenceStore::kDefaultSync, PrefsAccess::ReadOnly));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].text.find(file.string()), std::string::npos) << log.lines[0].text;
  EXPECT_EQ(dir.Files(), before);
  EXPECT_TRUE(test::ReadBytes(file) == badBytes);
}

INSTANTIATE_TEST_SUITE_P(Store, CorruptStore, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CorruptStoreFile, ItsWriteAheadLogIsMovedAsideWithItAndNeverReplayed) {
  ScratchDir dir;
  const auto file = dir / "prefs.db";
  test::WriteBytes(file, RandomBytes(4096, 4));
  test::WriteBytes(dir / "prefs.db-wal", RandomBytes(1000, 5));
  test::LogCapture log;
  ASSERT_TRUE(PreferenceStore::Open(file));
  auto aside = dir.Files("prefs.db.corrupt-");
  ASSERT_EQ(aside.size(), 1u);
  // Takes everything after "prefs.db", which is ".corrupt-" and the time, so the moved log is
  // expected as "prefs.db-wal.corrupt-" with the same time.
  std::string stamp = aside[0].substr(std::string("prefs.db").size());
  EXPECT_TRUE(test::ReadBytes(dir / ("prefs.db-wal" + stamp)) == RandomBytes(1000, 5));
  PreferenceStore::SetInt("x", 1);
  EXPECT_EQ(PreferenceStore::GetInt("x"), 1);
}

TEST(ReadOnlyStore, ReadsTheLastCommitsOfARunningGameAndWritesNothing) {
  ScratchDir dir;
  const auto file = dir / "prefs.db";
  auto game = PrefsDatabase::Open(file, PrefsSync::Normal);  // still open: its commits sit in the -wal
  ASSERT_TRUE(game);
  ASSERT_TRUE(game->PutInt("PLAYER_COIN", 350));
  ASSERT_TRUE(game->PutString("name", "kept"));
  // Both files are recorded while the game's connection is open, to be compared after the
  // read-only session has ended.
  const std::string bytes = test::ReadBytes(file);
  const std::string wal = test::ReadBytes(dir / "prefs.db-wal");

  test::LogCapture log;
  ASSERT_TRUE(PreferenceStore::Open(file, PreferenceStore::kDefaultSync, PrefsAccess::ReadOnly));
  EXPECT_TRUE(PreferenceStore::IsReadOnly());
  EXPECT_EQ(PreferenceStore::GetInt("PLAYER_COIN"), 350);
  EXPECT_EQ(PreferenceStore::GetString("name"), "kept");
  PreferenceStore::SetInt("PLAYER_COIN", 1);  // kept in memory only
  EXPECT_EQ(PreferenceStore::GetInt("PLAYER_COIN"), 1);
  // Like the SetInt above, this must stay in memory; the 350 read at the end shows that neither
  // reached the file.
  PreferenceStore::DeleteAll();
  PreferenceStore::Close();
  EXPECT_TRUE(log.lines.empty());
  EXPECT_TRUE(test::ReadBytes(file) == bytes);
  EXPECT_TRUE(test::ReadBytes(dir / "prefs.db-wal") == wal);
  // Closes the game's connection before the store is opened for writing.
  game.reset();

  ASSERT_TRUE(PreferenceStore::Open(file));
  EXPECT_EQ(PreferenceStore::GetInt("PLAYER_COIN"), 350);
}

TEST(ReadOnlyStore, AMissingFileIsNotCreated) {
  ScratchDir dir;
  test::LogCapture log;
  // The folder "sub" does not exist either, and the empty listing below shows that it was not
  // made.
  EXPECT_FALSE(PreferenceStore::Open(dir / "sub" / "prefs.db", PreferenceStore::kDefaultSync, PrefsAccess::ReadOnly));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(dir.Files().empty());
}

TEST(CorruptStoreFile, TwoCorruptionsInOneSecondKeepBothCopies) {
  ScratchDir dir;
  const auto file = dir / "prefs.db";
  test::LogCapture log;
  for (unsigned seed : {6u, 7u}) {
    // Lets go of the store from the previous round before its file is overwritten.
    PreferenceStore::Close();
    test::WriteBytes(file, RandomBytes(2048, seed));
    ASSERT_TRUE(PreferenceStore::Open(file));
  }
  PreferenceStore::Close();
  auto aside = dir.Files("prefs.db.corrupt-");
  ASSERT_EQ(aside.size(), 2u);
  std::set<std::string> contents;
  for (auto& name : aside) contents.insert(test::ReadBytes(dir / name));
  // Two rounds can fall within one second, where a name built from the time alone would be the
  // same twice. Comparing the contents shows that the second copy did not replace the first.
  EXPECT_EQ(contents, (std::set<std::string>{RandomBytes(2048, 6), RandomBytes(2048, 7)}));
}

TEST(CorruptStoreFile, AStoreLockedByAnotherProgramIsNotMistakenForCorrupt) {
  ScratchDir dir;
  const auto file = dir / "prefs.db";
  ASSERT_TRUE(PreferenceStore::Open(file));
  PreferenceStore::SetInt("PLAYER_COIN", 900);
  PreferenceStore::Close();

  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
  // In exclusive locking mode SQLite keeps the file lock after COMMIT until the connection closes,
  // so Open meets a locked file although no transaction is running.
  ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                 "INSERT INTO prefs VALUES ('held', 1); COMMIT;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(holder);

  test::LogCapture log;
  EXPECT_FALSE(PreferenceStore::Open(file));  // waits out the busy timeout, then gives up
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(dir.Files("prefs.db.corrupt-").empty());
  sqlite3_close(holder);

  ASSERT_TRUE(PreferenceStore::Open(file));
  EXPECT_EQ(PreferenceStore::GetInt("PLAYER_COIN"), 900);
  // The row written by the other connection is there too, so this is the same file and not a fresh
  // store.
  EXPECT_EQ(PreferenceStore::GetInt("held"), 1);
}

}  // namespace
}  // namespace hl
