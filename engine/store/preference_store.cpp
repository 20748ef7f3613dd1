#include "engine/store/preference_store.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/log.h"

namespace hl {

namespace {

struct Store {
  std::unique_ptr<PrefsDatabase> db;  // null: in-memory only
  // The file's contents. Writes go to the file first; a failed write is logged by the database
  // and still kept here so the session plays on consistently.
  std::unordered_map<std::string, PrefsValue> values;
  int batchDepth = 0;
  bool inTransaction = false;  // the open batch holds a database transaction
  std::vector<std::function<void()>> pending;  // notifications waiting for the commit
  std::function<void()> written;
};

Store& TheStore() {
  static Store store;
  return store;
}

// After a write: the file changed unless a batch is still holding it back.
void Wrote(Store& s) {
  if (s.db && !s.inTransaction && !s.db->readOnly() && s.written) s.written();
}

}  // namespace

bool PreferenceStore::Open(const std::filesystem::path& file, PrefsSync sync, PrefsAccess access) {
  Close();
  Store& s = TheStore();
  s.db = PrefsDatabase::Open(file, sync, access);
  if (!s.db) return false;
  for (auto& [key, value] : s.db->LoadAll()) s.values.insert_or_assign(std::move(key), std::move(value));
  return true;
}

void PreferenceStore::Close() {
  Store& s = TheStore();
  // A batch still open commits what it holds before the file goes.
  if (s.inTransaction && s.db) {
    s.db->Commit();
    s.inTransaction = false;
    Wrote(s);
  }
  s.inTransaction = false;
  s.db.reset();
  s.values.clear();
}

bool PreferenceStore::IsOpen() { return TheStore().db != nullptr; }
bool PreferenceStore::IsReadOnly() { return TheStore().db && TheStore().db->readOnly(); }

std::filesystem::path PreferenceStore::File() {
  Store& s = TheStore();
  return s.db ? s.db->file() : std::filesystem::path();
}

namespace {
// A key stored as the other type (a hand-edited or damaged save) reads as the default, with one
// warning per key and run.
void WarnWrongType(const std::string& key, bool wantedInt) {
  static std::unordered_set<std::string> warned;
  if (!warned.insert(key).second) return;
  std::filesystem::path file = PreferenceStore::File();
  Log::Warning((file.empty() ? std::string("save") : file.string()) + ": key \"" + key + "\" holds " +
               (wantedInt ? "text" : "a number") + ", expected " + (wantedInt ? "a whole number" : "text") +
               "; reading the default");
}
}  // namespace

int PreferenceStore::GetInt(const std::string& key, int defaultValue) {
  auto& values = TheStore().values;
  auto it = values.find(key);
  if (it == values.end()) return defaultValue;
  if (!it->second.isInt) {
    WarnWrongType(key, true);
    return defaultValue;
  }
  return it->second.intValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
  auto& values = TheStore().values;
  auto it = values.find(key);
  if (it == values.end()) return defaultValue;
  if (it->second.isInt) {
    WarnWrongType(key, false);
    return defaultValue;
  }
  return it->second.stringValue;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
  Store& s = TheStore();
  if (s.db) {
    s.db->PutInt(key, value);
    Wrote(s);
  }
  s.values.insert_or_assign(key, PrefsValue{true, value, {}});
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  Store& s = TheStore();
  if (s.db) {
    s.db->PutString(key, value);
    Wrote(s);
  }
  s.values.insert_or_assign(key, PrefsValue{false, 0, value});
}

bool PreferenceStore::HasKey(const std::string& key) { return TheStore().values.contains(key); }

void PreferenceStore::DeleteKey(const std::string& key) {
  Store& s = TheStore();
  if (s.db) {
    s.db->Delete(key);
    Wrote(s);
  }
  s.values.erase(key);
}

void PreferenceStore::DeleteAll() {
  Store& s = TheStore();
  if (s.db) {
    s.db->DeleteAll();
    Wrote(s);
  }
  s.values.clear();
}

std::vector<PreferenceStore::Entry> PreferenceStore::All() {
  std::vector<Entry> out;
  for (auto& [key, v] : TheStore().values) out.push_back({key, v.isInt, v.isInt ? v.intValue : 0, v.stringValue});
  std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  return out;
}

PreferenceStore::Batch::Batch() {
  Store& s = TheStore();
  if (s.batchDepth++ == 0 && s.db) s.inTransaction = s.db->Begin();  // failing: each write commits alone
}

PreferenceStore::Batch::~Batch() {
  Store& s = TheStore();
  if (--s.batchDepth > 0) return;
  if (s.inTransaction && s.db) {
    s.db->Commit();
    s.inTransaction = false;
    Wrote(s);
  }
  s.inTransaction = false;
  // A notification may open a batch of its own; its notifications then run inside this loop.
  auto pending = std::move(s.pending);
  s.pending.clear();
  for (auto& notify : pending) notify();
}

void PreferenceStore::OnFileWritten(std::function<void()> written) { TheStore().written = std::move(written); }

bool PreferenceStore::InBatch() { return TheStore().batchDepth > 0; }

void PreferenceStore::AfterCommit(std::function<void()> notify) {
  Store& s = TheStore();
  if (s.batchDepth > 0)
    s.pending.push_back(std::move(notify));
  else
    notify();
}

}  // namespace hl
