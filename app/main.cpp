// padpilot: the game's entry point. Parses the command line, opens the saved game, runs the loop.
#include <csignal>
#include <cstdio>
#include <chrono>
#include <memory>

#include "app/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "scenes/Scenes.h"

namespace {

volatile std::sig_atomic_t g_quit = 0;

void OnSignal(int) { g_quit = 1; }

void ApplyWrites(pp::Store& store, const std::vector<pp::StoreWrite>& writes) {
  for (const pp::StoreWrite& w : writes) {
    switch (w.kind) {
      case pp::StoreWrite::Kind::Int: store.SetInt(w.key, w.intValue); break;
      case pp::StoreWrite::Kind::Float: store.SetFloat(w.key, w.floatValue); break;
      case pp::StoreWrite::Kind::String: store.SetString(w.key, w.stringValue); break;
    }
  }
  store.Commit();
}

}  // namespace

int main(int argc, char** argv) {
  pp::Options options;
  const pp::ParseResult parsed = pp::ParseCommandLine(argc, argv, options);
  if (!parsed.ok) {
    std::fprintf(stderr, "padpilot: %s\n", parsed.error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(pp::UsageText().c_str(), stdout);
    return 0;
  }
  if (!options.headless) {
    std::fprintf(stderr, "padpilot: this build has no window yet; run it with --headless\n");
    return 2;
  }

  std::string dataDir = options.dataDir;
  if (dataDir.empty()) dataDir = pp::DefaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  std::unique_ptr<pp::Store> store;
  if (dataDir.empty()) {
    std::fprintf(stderr, "padpilot: neither XDG_DATA_HOME nor HOME is set; this game will not be saved "
                         "(use --data-dir DIR)\n");
    store = pp::Store::OpenInMemory();
  } else {
    store = pp::Store::Open(dataDir + "/store.db");
  }
  ApplyWrites(*store, options.writes);

  const uint64_t seed = options.seed ? *options.seed
                                     : static_cast<uint64_t>(std::chrono::steady_clock::now()
                                                                 .time_since_epoch()
                                                                 .count());
  pp::Engine engine(store.get(), seed);
  pp::RegisterScenes(engine.scenes());
  if (!engine.scenes().LoadNow(options.scene)) return 2;

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  const float dt = options.fixedDt ? *options.fixedDt : 1.0f / 60.0f;
  for (int64_t frame = 0; !g_quit && (options.frames < 0 || frame < options.frames); ++frame) {
    engine.Frame(dt);
  }
  store->Commit();
  return 0;
}
