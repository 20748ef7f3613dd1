#pragma once
// PreferenceStore: the game's persistent preference store of integers and strings by key.
//
// Open() binds it to one SQLite file (WAL mode; in the browser, its journal kept in memory).
// Every Set/Delete is committed to the file before it returns, so whatever a killed process had
// written stays. Reads come from an in-memory copy
// loaded at Open. Without Open (tests), or after Close, an empty in-memory store is used.
// A file that is not a readable store is moved aside to "<name>.corrupt-<unix time>" with one
// error naming it, and a fresh store starts. Main thread only.
//
// A Batch groups several writes into one transaction: a purchase that takes coins and stores what
// was bought is on disk either whole or not at all. Change notifications that owners of stored
// values raise go through AfterCommit, so inside a batch listeners hear of the change only once
// it is committed, and see every value of the batch already in place.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/store/prefs_database.h"

namespace hl {

class PreferenceStore {
 public:
  // WAL with synchronous=NORMAL: each commit is in the OS's hands before the write returns, so it
  // survives the process being killed at any moment (only a power cut can drop the last few
  // commits, and never corrupts the file). FULL adds an fsync per write: ~85 us against ~16 us
  // on a desktop disk and milliseconds on phone flash, on the main thread; see BM_PrefsSetInt.
  static constexpr PrefsSync kDefaultSync = PrefsSync::Normal;

  // Opens (creating) the store file; replaces whatever store was in use. Returns false only when
  // no store could be opened there at all; the game then runs on an in-memory store. A store
  // opened read-only (asked for, or a file that cannot be written) keeps writes in memory only.
  static bool Open(const std::filesystem::path& file, PrefsSync sync = kDefaultSync,
                   PrefsAccess access = PrefsAccess::ReadWrite);
  static bool IsReadOnly();
  static void Close();
  static bool IsOpen();
  // The open file, or empty.
  static std::filesystem::path File();

  // A key stored as the other type reads as the default.
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Every stored key with its value, sorted by key (for --dump-prefs).
  struct Entry {
    std::string key;
    bool isInt;
    int intValue;
    std::string stringValue;
  };
  static std::vector<Entry> All();

  // Opens a batch for its lifetime; batches nest, the outermost one commits when it ends, then
  // runs the notifications posted meanwhile in posting order. Reads inside a batch see its writes.
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
  };
  static bool InBatch();
  // Runs `written` after each change that reached the file: a write outside a batch, the commit
  // of a batch. (The browser copies the file into IndexedDB then.) Kept across Open and Close.
  static void OnFileWritten(std::function<void()> written);
  // Runs `notify` now, or, while a batch is open, right after that batch's commit.
  static void AfterCommit(std::function<void()> notify);
};

}  // namespace hl
