#include "engine/store/prefs_database.h"

#include <sqlite3.h>

#include <climits>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>

#include <unistd.h>

#include "engine/base/log.h"

namespace hl {

namespace fs = std::filesystem;

namespace {

#if defined(__EMSCRIPTEN__)
// In the browser the file lives in memory and is copied whole into IndexedDB after each commit
// (SaveSync). A journal file beside it would be copied on its own, at another moment, so the
// rollback journal stays in memory: IndexedDB only ever holds one file, taken between two
// commits. A tab closed mid-copy keeps the previous copy whole (an IndexedDB transaction is
// all or nothing), losing the commits since it.
constexpr const char* kJournalPragma = "PRAGMA journal_mode=MEMORY";
constexpr const char* kJournalMode = "memory";
#else
constexpr const char* kJournalPragma = "PRAGMA journal_mode=WAL";
constexpr const char* kJournalMode = "wal";
#endif

// The value column has no declared type (BLOB affinity), so SQLite keeps exactly what was
// bound: an integer stays an integer and "007" stays text. typeof() tells the two apart.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

bool IsUnreadableCode(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// Runs one statement that may return rows; `rows` collects the first column of each as text.
int Exec(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW)
    if (rows) {
      const unsigned char* text = sqlite3_column_text(st, 0);
      rows->emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
  sqlite3_finalize(st);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
  fs::path p = file;
  p += suffix;
  return p;
}

// Renames the store and its WAL companions to "<name>.corrupt-<unix time>"; returns the new
// name of the main file, or empty when it could not be moved.
fs::path MoveAside(const fs::path& file) {
  std::string stamp = ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::error_code ec;
  fs::path aside = WithSuffix(file, stamp);
  for (int n = 2; fs::exists(aside, ec); ++n) aside = WithSuffix(file, stamp + "-" + std::to_string(n));
  fs::rename(file, aside, ec);
  if (ec) return {};
  // The WAL may still hold the last commits of the old file: keep it beside it, never replay it
  // into the fresh store.
  std::string tail = aside.string().substr(file.string().size());
  for (const char* companion : {"-wal", "-shm"}) {
    fs::path from = WithSuffix(file, companion);
    if (fs::exists(from, ec)) fs::rename(from, WithSuffix(from, tail), ec);
  }
  return aside;
}

// Why an existing store cannot be written in place, or empty when it can. A WAL store needs its
// folder writable too, for the -wal and -shm files beside it.
std::string WhyNotWritable(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return {};
  if (::access(file.c_str(), W_OK) != 0) return std::string("the file cannot be written (") + std::strerror(errno) + ")";
  fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  if (::access(folder.c_str(), W_OK) != 0)
    return std::string("its folder cannot be written (") + std::strerror(errno) + ")";
  return {};
}

// An SQLite URI for a path: the characters that mean something in a URI are escaped.
std::string FileUri(const fs::path& file, const char* query) {
  std::string uri = "file:";
  for (char c : fs::absolute(file).string()) {
    if (c == '%' || c == '?' || c == '#') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      uri += hex;
    } else {
      uri += c;
    }
  }
  return uri + "?" + query;
}

}  // namespace

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const fs::path& file, PrefsSync sync, PrefsAccess access) {
  std::error_code ec;
  std::string notWritable;
  if (access == PrefsAccess::ReadWrite) {
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    notWritable = WhyNotWritable(file);
  }

  std::unique_ptr<PrefsDatabase> db(new PrefsDatabase(file));
  db->readOnly_ = access == PrefsAccess::ReadOnly || !notWritable.empty();
  std::string reason;
  Outcome outcome = db->Setup(sync, reason);
  if (outcome == Outcome::Ok) {
    if (!notWritable.empty())
      Log::Warning(file.string() + ": " + notWritable + "; loaded the save read-only, progress of this run will not be kept");
    return db;
  }
  db->Finalize();
  if (db->readOnly_) {
    Log::Error(file.string() + ": " + (outcome == Outcome::Unreadable ? "not a readable preference store" : "cannot open the preference store") +
               " (" + reason + "); left untouched" +
               (access == PrefsAccess::ReadWrite ? ", and progress will not be saved this session" : ""));
    return nullptr;
  }
  if (outcome == Outcome::Failed) {
    Log::Error(file.string() + ": cannot open the preference store (" + reason +
               "); settings and progress will not be saved this session");
    return nullptr;
  }

  fs::path aside = MoveAside(file);
  if (aside.empty()) {
    Log::Error(file.string() + ": not a readable preference store (" + reason +
               ") and it could not be moved aside; it is left untouched and progress will not be saved "
               "this session");
    return nullptr;
  }
  std::string retryReason;
  if (db->Setup(sync, retryReason) != Outcome::Ok) {
    db->Finalize();
    Log::Error(file.string() + ": not a readable preference store (" + reason + "); moved it to " +
               aside.string() + ", but a fresh store could not be created (" + retryReason + ")");
    return nullptr;
  }
  Log::Error(file.string() + ": not a readable preference store (" + reason + "); moved it to " +
             aside.string() + " and started a fresh one");
  return db;
}

PrefsDatabase::Outcome PrefsDatabase::Setup(PrefsSync sync, std::string& reason) {
  auto fail = [&](int rc, bool schemaStep) {
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return IsUnreadableCode(rc) || (schemaStep && (rc & 0xff) == SQLITE_ERROR) ? Outcome::Unreadable
                                                                                : Outcome::Failed;
  };

  // A file that does not even start like a database is refused before SQLite opens it, so that
  // nothing (such as a stray -wal beside it) is touched before it is moved aside.
  {
    std::error_code ec;
    auto size = fs::file_size(file_, ec);
    if (!ec && size > 0) {
      std::ifstream in(file_, std::ios::binary);
      char header[16] = {};
      in.read(header, sizeof header);
      if (in.gcount() != sizeof header || std::memcmp(header, "SQLite format 3", 16) != 0) {
        reason = "the file is not an SQLite database";
        return Outcome::Unreadable;
      }
    }
  }

  if (readOnly_) return SetupReadOnly(reason);

  // One connection used only from the main thread: no SQLite mutexes needed.
  int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) return fail(rc, false);
  sqlite3_extended_result_codes(db_, 1);
  // Another instance of the game may hold the write lock for a moment.
  sqlite3_busy_timeout(db_, 2000);
  if (sqlite3_db_readonly(db_, "main") == 1) {
    reason = "the file is read-only";
    return Outcome::Failed;
  }

  // Everything is checked before anything is written, so a store that gets moved aside keeps
  // the bytes it had.
  std::vector<std::string> rows;
  if ((rc = Exec(db_, "PRAGMA quick_check", &rows)) != SQLITE_OK) return fail(rc, true);
  if (rows.size() != 1 || rows[0] != "ok") {
    reason = "integrity check: " + (rows.empty() ? std::string("no answer") : rows[0]);
    return Outcome::Unreadable;
  }
  rows.clear();
  if ((rc = Exec(db_, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", &rows)) != SQLITE_OK)
    return fail(rc, true);
  bool hasTable = !rows.empty();
  if (hasTable && (rc = Prepare()) != SQLITE_OK) return fail(rc, true);  // a "prefs" table of another shape

  rows.clear();
  if ((rc = Exec(db_, kJournalPragma, &rows)) != SQLITE_OK) return fail(rc, false);
  if (rows.empty() || rows[0] != kJournalMode) {
    reason = std::string("the file does not support journal mode ") + kJournalMode;
    return Outcome::Failed;
  }
  const char* syncPragma = sync == PrefsSync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
  if ((rc = Exec(db_, syncPragma)) != SQLITE_OK) return fail(rc, false);
  if (!hasTable) {
    if ((rc = Exec(db_, kSchema)) != SQLITE_OK) return fail(rc, false);
    if ((rc = Prepare()) != SQLITE_OK) return fail(rc, false);
  }
  return Outcome::Ok;
}

PrefsDatabase::Outcome PrefsDatabase::SetupReadOnly(std::string& reason) {
  // With a -wal beside the file (a game is running, or was killed) mode=ro reads its last
  // commits too. Without one the file is all there is: immutable reads it without making the
  // -wal and -shm companions a read-only WAL connection would otherwise leave behind. On a
  // read-only disk mode=ro may find no -shm to share; immutable then reads the file as it stands.
  std::error_code ec;
  const bool hasWal = fs::exists(WithSuffix(file_, "-wal"), ec);
  for (const char* query : {"mode=ro", "immutable=1"}) {
    if (!hasWal && std::string(query) == "mode=ro") continue;
    Finalize();
    std::string uri = FileUri(file_, query);
    int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_extended_result_codes(db_, 1);
      sqlite3_busy_timeout(db_, 2000);
    }
    std::vector<std::string> rows;
    if (rc == SQLITE_OK) rc = Exec(db_, "PRAGMA quick_check", &rows);
    if ((rc & 0xff) == SQLITE_CANTOPEN && std::string(query) == "mode=ro") continue;
    if (rc != SQLITE_OK) {
      reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
      return IsUnreadableCode(rc) || (rc & 0xff) == SQLITE_ERROR ? Outcome::Unreadable : Outcome::Failed;
    }
    if (rows.size() != 1 || rows[0] != "ok") {
      reason = "integrity check: " + (rows.empty() ? std::string("no answer") : rows[0]);
      return Outcome::Unreadable;
    }
    rows.clear();
    if ((rc = Exec(db_, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", &rows)) != SQLITE_OK) {
      reason = sqlite3_errmsg(db_);
      return Outcome::Unreadable;
    }
    if (rows.empty()) return Outcome::Ok;  // a store with nothing in it yet
    if ((rc = sqlite3_prepare_v3(db_, "SELECT key, value FROM prefs ORDER BY key", -1, SQLITE_PREPARE_PERSISTENT,
                                 &selectAll_, nullptr)) != SQLITE_OK) {
      reason = sqlite3_errmsg(db_);
      return Outcome::Unreadable;
    }
    return Outcome::Ok;
  }
  return Outcome::Failed;
}

int PrefsDatabase::Prepare() {
  struct {
    sqlite3_stmt** target;
    const char* sql;
  } statements[] = {
      {&put_, "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM prefs"},
      {&selectAll_, "SELECT key, value FROM prefs ORDER BY key"},
  };
  for (auto& s : statements) {
    int rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.target, nullptr);
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

void PrefsDatabase::Finalize() {
  for (sqlite3_stmt** st : {&put_, &delete_, &deleteAll_, &selectAll_}) {
    sqlite3_finalize(*st);
    *st = nullptr;
  }
  // sqlite3_close checkpoints the WAL into the main file and removes it.
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

PrefsDatabase::~PrefsDatabase() { Finalize(); }

std::vector<std::pair<std::string, PrefsValue>> PrefsDatabase::LoadAll() {
  std::vector<std::pair<std::string, PrefsValue>> out;
  if (!selectAll_) return out;
  int rc;
  while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
    const void* keyBytes = sqlite3_column_blob(selectAll_, 0);
    std::string key;
    if (keyBytes) key.assign(static_cast<const char*>(keyBytes), static_cast<size_t>(sqlite3_column_bytes(selectAll_, 0)));
    PrefsValue v;
    switch (sqlite3_column_type(selectAll_, 1)) {
      case SQLITE_INTEGER: {
        sqlite3_int64 i = sqlite3_column_int64(selectAll_, 1);
        if (i < INT_MIN || i > INT_MAX) {
          Log::Warning(file_.string() + ": key \"" + key + "\": expected a 32-bit integer or text; skipped");
          continue;
        }
        v.intValue = static_cast<int>(i);
        break;
      }
      case SQLITE_TEXT: {
        v.isInt = false;
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(selectAll_, 1));
        v.stringValue.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(selectAll_, 1)));
        break;
      }
      default:
        Log::Warning(file_.string() + ": key \"" + key + "\": expected an integer or text; skipped");
        continue;
    }
    out.emplace_back(std::move(key), std::move(v));
  }
  if (rc != SQLITE_DONE) Log::Error(file_.string() + ": reading the preference store failed (" + sqlite3_errmsg(db_) + ")");
  sqlite3_reset(selectAll_);
  return out;
}

bool PrefsDatabase::Run(sqlite3_stmt* st, const std::string* key) {
  if (readOnly_) return false;
  // Outside an explicit transaction every statement commits on its own before step returns.
  int rc = sqlite3_step(st);
  bool ok = rc == SQLITE_DONE;
  if (!ok && !failing_)
    Log::Error(file_.string() + ": " + (key ? "key \"" + *key + "\"" : std::string("clearing all keys")) +
               " was not saved (" + sqlite3_errmsg(db_) + "); later failures are not reported until a write succeeds");
  failing_ = !ok;
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  return ok;
}

bool PrefsDatabase::PutInt(const std::string& key, int value) {
  if (readOnly_) return false;
  sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(put_, 2, value);
  return Run(put_, &key);
}

bool PrefsDatabase::PutString(const std::string& key, const std::string& value) {
  if (readOnly_) return false;
  sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_text(put_, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
  return Run(put_, &key);
}

bool PrefsDatabase::Delete(const std::string& key) {
  if (readOnly_) return false;
  sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  return Run(delete_, &key);
}

bool PrefsDatabase::DeleteAll() { return Run(deleteAll_, nullptr); }

bool PrefsDatabase::Begin() {
  // IMMEDIATE takes the write lock now, so the commit cannot fail on a reader's lock later.
  int rc = Exec(db_, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) Log::Error(file_.string() + ": could not start a batch of writes (" + sqlite3_errmsg(db_) + ")");
  return rc == SQLITE_OK;
}

bool PrefsDatabase::Commit() {
  int rc = Exec(db_, "COMMIT");
  if (rc == SQLITE_OK) return true;
  Log::Error(file_.string() + ": a batch of writes was not saved (" + sqlite3_errmsg(db_) + ")");
  if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
  return false;
}

}  // namespace hl
