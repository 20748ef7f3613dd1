#pragma once
// PrefsDatabase: the preference store's file, one SQLite database in WAL mode (in the browser
// the journal stays in memory: see kJournalPragma). Every Put/Delete is its own committed
// transaction before it returns (or, between Begin and Commit, part of one
// shared transaction), so a killed process keeps every write that returned. PreferenceStore is the facade the game uses; this class is the disk side only.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace hl {

// How hard a commit waits for the disk.
//  Normal: in WAL mode the commit is written to the WAL file (the OS holds it), no fsync. Safe
//          against the process being killed at any point; a power cut may lose the last commits
//          (never corrupts the file).
//  Full:   additionally fsyncs the WAL at every commit: safe against a power cut too.
enum class PrefsSync { Normal, Full };

// ReadOnly never creates, writes or moves anything: for looking at a save (--dump-prefs) and for
// a save on a read-only disk.
enum class PrefsAccess { ReadWrite, ReadOnly };

struct PrefsValue {
  bool isInt = true;
  int intValue = 0;
  std::string stringValue;
  bool operator==(const PrefsValue&) const = default;
};

class PrefsDatabase {
 public:
  // Opens (creating) `file`. A file that is not a readable preference store is moved aside to
  // "<name>.corrupt-<unix time>" (never deleted; its -wal / -shm companions likewise), one error
  // names the file, and a fresh store is started in its place. Null (with one error logged) only
  // when no store can be opened there at all (missing permission, locked by another process, ...).
  // ReadWrite on a file that cannot be written (read-only file or folder) opens it read-only with
  // one warning; ReadOnly leaves a damaged file where it is, with one error.
  static std::unique_ptr<PrefsDatabase> Open(const std::filesystem::path& file, PrefsSync sync,
                                             PrefsAccess access = PrefsAccess::ReadWrite);
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  const std::filesystem::path& file() const { return file_; }
  // Writes then change nothing on disk and report nothing (the open said so once).
  bool readOnly() const { return readOnly_; }

  // Every stored entry (rows that are neither an integer nor text are skipped with a warning).
  std::vector<std::pair<std::string, PrefsValue>> LoadAll();

  // Each returns true once committed; a failure logs one error naming the file.
  bool PutInt(const std::string& key, int value);
  bool PutString(const std::string& key, const std::string& value);
  bool Delete(const std::string& key);
  bool DeleteAll();

  // One transaction around several writes: between Begin and Commit nothing reaches the file,
  // and Commit makes all of them durable at once. A failed commit is rolled back and logged.
  bool Begin();
  bool Commit();

 private:
  enum class Outcome { Ok, Unreadable, Failed };
  explicit PrefsDatabase(std::filesystem::path file) : file_(std::move(file)) {}
  Outcome Setup(PrefsSync sync, std::string& reason);
  Outcome SetupReadOnly(std::string& reason);
  int Prepare();  // an SQLite result code
  bool Run(sqlite3_stmt* statement, const std::string* key);  // key null: all keys
  void Finalize();

  std::filesystem::path file_;
  bool readOnly_ = false;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* put_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* selectAll_ = nullptr;
  bool failing_ = false;  // a write failed and nothing has succeeded since: log only once
};

}  // namespace hl
