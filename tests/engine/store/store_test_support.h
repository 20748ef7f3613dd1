/*
 * Gives tests a private folder on disk and access to two pieces of global state, the preference
 * store and the log sink, with destructors that put both back. Destruction order matters: the
 * store is closed before its folder goes, and the sink is cleared before the captured lines do.
 * The byte helpers and the read-only query bypass the store's own code, so a test can compare what
 * it reports with what is on disk.
 */
#pragma once
// A scratch folder per test, a capture of the log lines it produced, and a look into a store
// file from a second connection.
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/store/preference_store.h"

namespace hl::test {

struct ScratchDir {
  std::filesystem::path path;
  ScratchDir() {
    static int counter = 0;
    // The process id separates test programs running in parallel, and the counter separates
    // folders within one process.
    path = std::filesystem::temp_directory_path() /
           ("hl-store-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    // Process ids are reused, so a folder left by an earlier crashed run may have the same name.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~ScratchDir() {
    PreferenceStore::Close();
    // Taking an error code keeps remove_all from throwing out of a destructor, which would end the
    // program.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path operator/(const std::string& name) const { return path / name; }
  // Names in the folder that start with `prefix`.
  std::vector<std::string> Files(const std::string& prefix = "") const {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(path)) {
      std::string name = e.path().filename().string();
      // Searching backwards from position 0 can match only at the start, so this is a prefix test;
      // an empty prefix accepts every name. The order of the result is unspecified.
      if (name.rfind(prefix, 0) == 0) out.push_back(name);
    }
    return out;
  }
};

struct LogCapture {
  struct Line {
    LogLevel level;
    std::string text;
  };
  std::vector<Line> lines;
  LogCapture() {
    // The sink holds this object's address, so a capture must not be copied or moved while active.
    // The text is copied because a string_view does not own its characters.
    Log::SetSink([this](LogLevel level, std::string_view text) { lines.push_back({level, std::string(text)}); });
  }
  ~LogCapture() { Log::SetSink(nullptr); }
  int Count(LogLevel level) const {
    int n = 0;
    for (auto& l : lines) n += l.level == level;
    return n;
  }
};

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a second connection finds in the store file under `key` (-1: absent).
inline int StoredIntInFile(const std::filesystem::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  // Stays -1 as well when the file cannot be opened or the query cannot be prepared.
  int value = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW) value = sqlite3_column_int(st, 0);
    }
    sqlite3_finalize(st);
  }
  // SQLite may hand out a handle even when opening fails, so it is closed on both paths.
  sqlite3_close(db);
  return value;
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace hl::test
