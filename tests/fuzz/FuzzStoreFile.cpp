// libFuzzer: the input is the bytes of store.db. The store must open it (using it, or setting it
// aside and starting fresh), read every key, take new writes, commit them, and read them back
// after reopening, whatever the bytes were.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/store/Store.h"

namespace {

char g_folder[64];  // a plain array: still there when the exit handler runs

const char* Folder() {
  if (!g_folder[0]) {
    // Memory-backed when the machine has it: the store syncs its file, and only its logic is fuzzed.
    std::snprintf(g_folder, sizeof g_folder, "/dev/shm/padpilot-fuzz-store-XXXXXX");
    if (!mkdtemp(g_folder)) {
      std::snprintf(g_folder, sizeof g_folder, "/tmp/padpilot-fuzz-store-XXXXXX");
      if (!mkdtemp(g_folder)) abort();
    }
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(g_folder, ec);
    });
  }
  return g_folder;
}

void Check(bool ok) {
  if (!ok) __builtin_trap();  // a broken promise of the store is a finding
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(Folder(), ec)) fs::remove(e.path(), ec);
  const std::string file = std::string(Folder()) + "/store.db";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  {
    auto store = pp::Store::Open(file);
    const std::vector<std::string> held = store->Keys();
    for (const std::string& key : held) {
      switch (store->TypeOf(key)) {
        case pp::Store::ValueType::Int: (void)store->GetInt(key); break;
        case pp::Store::ValueType::Float: (void)store->GetFloat(key); break;
        case pp::Store::ValueType::String: (void)store->GetString(key); break;
        case pp::Store::ValueType::None: Check(false); break;  // a listed key has a type
      }
    }
    // Writes of every type, also over keys the file held with another type.
    const std::string text(reinterpret_cast<const char*>(data), size < 64 ? size : 64);
    store->SetInt("fuzzInt", static_cast<int>(size));
    store->SetFloat("fuzzFloat", 0.25f);
    store->SetString("fuzzString", text);
    if (!held.empty() && held.front().rfind("fuzz", 0) != 0) store->SetInt(held.front(), 7);
    store->Commit();
    if (store->inMemory()) return 0;  // the file could not be used at all: nothing to reopen
    Check(!store->HasPendingWrites());
  }
  auto again = pp::Store::Open(file);
  Check(!again->recovered());  // what the store wrote itself is always readable
  Check(again->GetInt("fuzzInt") == static_cast<int>(size));
  Check(again->GetFloat("fuzzFloat") == 0.25f);
  Check(again->GetString("fuzzString") ==
        std::string(reinterpret_cast<const char*>(data), size < 64 ? size : 64));
  return 0;
}
