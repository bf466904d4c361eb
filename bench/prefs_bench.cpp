// Prefs speed: durable single writes to a file store (each one its own committed, fsynced
// transaction), writes grouped in a transaction, reads served from the cache, and opening a
// store of a game's size (every check, the first commit, the last good copy).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/prefs/sqlite_prefs.h"

namespace {

namespace fs = std::filesystem;

// A file store in a temporary folder, removed afterwards.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    dir_ = pattern;
    store_ = engine::SqlitePrefs::Open(dir_ / "prefs.db");
  }
  ~BenchStore() {
    store_.reset();
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  BenchStore(const BenchStore&) = delete;
  BenchStore& operator=(const BenchStore&) = delete;

  engine::PrefsStore* Get() const {
    return store_ && store_->Persistent() ? store_.get() : nullptr;
  }
  void Reopen() {
    store_.reset();
    store_ = engine::SqlitePrefs::Open(dir_ / "prefs.db");
  }

 private:
  fs::path dir_;
  std::unique_ptr<engine::PrefsStore> store_;
};

std::vector<std::string> Keys(int count) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back("bench_key_" + std::to_string(i));
  return keys;
}

// Every key holds its index, written in one transaction.
void Fill(engine::PrefsStore& store, const std::vector<std::string>& keys) {
  engine::Prefs::Transaction t(store);
  for (std::size_t k = 0; k < keys.size(); ++k) store.SetInt(keys[k], static_cast<int>(k));
  t.Commit();
}

void BM_PrefsDurableSetInt(benchmark::State& state) {
  BenchStore bench;
  engine::PrefsStore* store = bench.Get();
  if (!store) {
    state.SkipWithError("no file store");
    return;
  }
  const auto keys = Keys(8);
  std::int32_t i = 0;
  for (auto _ : state) {
    store->SetInt(keys[static_cast<std::size_t>(i) % keys.size()], i);
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsDurableSetInt)->UseRealTime();

// A purchase-sized group of writes committed once.
void BM_PrefsTransactionSetInt(benchmark::State& state) {
  BenchStore bench;
  engine::PrefsStore* store = bench.Get();
  if (!store) {
    state.SkipWithError("no file store");
    return;
  }
  const auto keys = Keys(static_cast<int>(state.range(0)));
  std::int32_t i = 0;
  for (auto _ : state) {
    engine::Prefs::Transaction t(*store);
    for (const auto& key : keys) store->SetInt(key, ++i);
    t.Commit();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PrefsTransactionSetInt)->Arg(4)->Arg(64)->UseRealTime();

void BM_PrefsCachedGetInt(benchmark::State& state) {
  BenchStore bench;
  engine::PrefsStore* store = bench.Get();
  if (!store) {
    state.SkipWithError("no file store");
    return;
  }
  const auto keys = Keys(64);
  Fill(*store, keys);
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->GetInt(keys[k]));
    k = (k + 1) % keys.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsCachedGetInt);

void BM_PrefsOpen(benchmark::State& state) {
  BenchStore bench;
  engine::PrefsStore* store = bench.Get();
  if (!store) {
    state.SkipWithError("no file store");
    return;
  }
  const auto keys = Keys(static_cast<int>(state.range(0)));
  Fill(*store, keys);
  for (auto _ : state) {
    bench.Reopen();
    benchmark::DoNotOptimize(bench.Get());
  }
}
BENCHMARK(BM_PrefsOpen)->Arg(64)->Arg(2000)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
