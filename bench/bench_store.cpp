// The store's costs: one write committed on its own (with either durability),
// a frame of ten writes, and a read from memory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/store/Store.h"

namespace {

// A store file in a fresh temp folder, removed afterwards.
class BenchFile {
 public:
  BenchFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pp_bench_store_XXXXXX").string();
    // mkdtemp writes the folder's real name over the six X's in pattern, so dir_ is taken from it
    // only on success; an empty dir_ marks a failure.
    if (mkdtemp(pattern.data())) dir_ = pattern;
  }
  ~BenchFile() {
    std::error_code ec;
    // An empty dir_ must not reach remove_all, and the error code keeps the destructor from
    // throwing.
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  std::string path() const { return dir_ + "/store.db"; }

 private:
  std::string dir_;
};

// file is declared before store, so the store is destroyed first and its folder removed only
// afterwards. An in-memory store would time no disk work, so it is reported as an error.
void OneWriteCommit(benchmark::State& state, pp::Store::Sync sync) {
  BenchFile file;
  auto store = pp::Store::Open(file.path(), sync);
  if (store->inMemory()) state.SkipWithError("no store file");
  int value = 0;
  for (auto _ : state) {
    // ++value gives each commit a new number, so no write repeats what is already stored.
    store->SetInt("OverallScore", ++value);
    store->Commit();
  }
}

void BM_WriteCommit_WalNormal(benchmark::State& state) { OneWriteCommit(state, pp::Store::Sync::Normal); }
void BM_WriteCommit_WalFull(benchmark::State& state) { OneWriteCommit(state, pp::Store::Sync::Full); }
BENCHMARK(BM_WriteCommit_WalNormal);
BENCHMARK(BM_WriteCommit_WalFull);

void BM_FrameOfTenWrites_WalNormal(benchmark::State& state) {
  BenchFile file;
  auto store = pp::Store::Open(file.path());
  if (store->inMemory()) state.SkipWithError("no store file");
  std::string keys[10];
  for (int n = 0; n < 10; ++n) keys[n] = "cityAchieveBestScoreLvl" + std::to_string(n + 1);
  int value = 0;
  for (auto _ : state) {
    ++value;
    for (int n = 0; n < 8; ++n) store->SetInt(keys[n], value);
    // The frame mixes types: eight ints, a float and a string. value % 2 changes the string on
    // each pass.
    store->SetFloat(keys[8], value * 0.25f);
    store->SetString(keys[9], value % 2 ? "fr" : "de");
    store->Commit();
  }
}
BENCHMARK(BM_FrameOfTenWrites_WalNormal);

void BM_GetInt(benchmark::State& state) {
  auto store = pp::Store::OpenInMemory();
  for (int n = 1; n <= 400; ++n) store->SetInt("havanaLevelUnlocked" + std::to_string(n), n);
  store->Commit();
  const std::string key = "havanaLevelUnlocked17";
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(key));
}
BENCHMARK(BM_GetInt);

}  // namespace
