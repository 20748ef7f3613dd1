/*
 * Keeps integers and strings by key in one process-wide map, with an optional database behind it.
 * Opening fills the map from the database; from then on reads touch only the map, while writes and
 * deletes go to the database first and then to the map. With no database open, the same calls work
 * on the map alone.
 */
#include "engine/store/player_prefs.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace hl {

namespace {

struct Store {
  std::unique_ptr<PrefsDatabase> db;  // null: in-memory only
  // The file's contents. Writes go to the file first; a failed write is logged by the database
  // and still kept here so the session plays on consistently.
  std::unordered_map<std::string, PrefsValue> values;
};

Store& TheStore() {
  static Store store;
  return store;
}

}  // namespace

bool PlayerPrefs::Open(const std::filesystem::path& file, PrefsSync sync) {
  // Dropping the old values first keeps two files' keys from mixing, and means a failed open
  // leaves an empty in-memory store.
  Close();
  Store& s = TheStore();
  s.db = PrefsDatabase::Open(file, sync);
  if (!s.db) return false;
  for (auto& [key, value] : s.db->LoadAll()) s.values.insert_or_assign(std::move(key), std::move(value));
  return true;
}

void PlayerPrefs::Close() {
  Store& s = TheStore();
  s.db.reset();
  s.values.clear();
}

bool PlayerPrefs::IsOpen() { return TheStore().db != nullptr; }

std::filesystem::path PlayerPrefs::File() {
  Store& s = TheStore();
  return s.db ? s.db->file() : std::filesystem::path();
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  auto& values = TheStore().values;
  auto it = values.find(key);
  // The type must match as well: after SetString("n", "5"), GetInt("n", 1) gives 1, since text is
  // not parsed.
  return it != values.end() && it->second.isInt ? it->second.intValue : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  auto& values = TheStore().values;
  auto it = values.find(key);
  return it != values.end() && !it->second.isInt ? it->second.stringValue : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  Store& s = TheStore();
  if (s.db) s.db->PutInt(key, value);
  // Replaces the type along with the value, so a key that held text now makes GetString return its
  // default.
  s.values.insert_or_assign(key, PrefsValue{true, value, {}});
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  Store& s = TheStore();
  if (s.db) s.db->PutString(key, value);
  s.values.insert_or_assign(key, PrefsValue{false, 0, value});
}

bool PlayerPrefs::HasKey(const std::string& key) { return TheStore().values.contains(key); }

void PlayerPrefs::DeleteKey(const std::string& key) {
  Store& s = TheStore();
  if (s.db) s.db->Delete(key);
  s.values.erase(key);
}

void PlayerPrefs::DeleteAll() {
  Store& s = TheStore();
  if (s.db) s.db->DeleteAll();
  s.values.clear();
}

std::vector<PlayerPrefs::Entry> PlayerPrefs::All() {
  std::vector<Entry> out;
  for (auto& [key, v] : TheStore().values) out.push_back({key, v.isInt, v.isInt ? v.intValue : 0, v.stringValue});
  // The map has no order of its own; sorting by its unique keys makes the result repeatable.
  std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  return out;
}

}  // namespace hl
