// Preference store: the cost of one durable write (a committed transaction) and of a read.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/base/log.h"
#include "engine/store/preference_store.h"

namespace {

using hl::PreferenceStore;
using hl::PrefsSync;

struct BenchStoreFile {
  std::filesystem::path dir;
  explicit BenchStoreFile(PrefsSync sync) {
    dir = std::filesystem::temp_directory_path() / ("hl-store-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    ok = PreferenceStore::Open(dir / "prefs.db", sync);
  }
  ~BenchStoreFile() {
    PreferenceStore::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  bool ok = false;
};

void SetIntLoop(benchmark::State& state, PrefsSync sync) {
  BenchStoreFile file(sync);
  if (!file.ok) {
    state.SkipWithError("could not open a store in the temp folder");
    return;
  }
  int i = 0;
  for (auto _ : state) PreferenceStore::SetInt("PLAYER_COIN", ++i);
}

// The game's setting (WAL, synchronous=NORMAL).
void BM_PrefsSetInt(benchmark::State& state) { SetIntLoop(state, PreferenceStore::kDefaultSync); }
BENCHMARK(BM_PrefsSetInt);

// For comparison: the same write with an fsync of the WAL at every commit.
void BM_PrefsSetInt_SyncFull(benchmark::State& state) { SetIntLoop(state, PrefsSync::Full); }
BENCHMARK(BM_PrefsSetInt_SyncFull);

void BM_PrefsGetInt(benchmark::State& state) {
  BenchStoreFile file(PreferenceStore::kDefaultSync);
  for (int k = 0; k < 200; ++k) PreferenceStore::SetInt("PLAYER_SKIN_" + std::to_string(k), k);
  const std::string key = "PLAYER_SKIN_117";
  for (auto _ : state) benchmark::DoNotOptimize(PreferenceStore::GetInt(key));
}
BENCHMARK(BM_PrefsGetInt);

}  // namespace
