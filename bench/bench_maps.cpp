// Frames per second of each map on the GL renderer, offscreen at 1280x720. BM_<map> draws the
// scenery alone from the start point, looking down toward the level 10 pad, with the default fog
// and sky; BM_<map>Flight draws the real map scene as it starts (level 10, drone 1), with its own
// fog, camera and HUD. Run it as a 2-core machine with
// `LP_NUM_THREADS=2 taskset -c 0,1 build/bench/bench_maps`.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "app/ChosenFlight.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/device/Device.h"
#include "engine/store/Store.h"
#include "engine/text/FontLibrary.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/GlBackend.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "scenes/maps/CityScenery.h"
#include "scenes/maps/HavanaScenery.h"
#include "scenes/maps/IndustrialScenery.h"
#include "scenes/maps/MountainsScenery.h"
#include "scenes/maps/PadPositions.h"
#include "scenes/maps/SceneryKit.h"
#include "scenes/Scenes.h"
#include "scenes/Sprites.h"
#include "tests/render/OffscreenGl.h"

namespace pp {
namespace {

// CPU seconds of every thread of the process (the rasteriser's included): a cost that holds
// even when other work shares the cores.
double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

using SceneryBuilder = void (*)(Scene&, GameObject&);

void BenchMap(benchmark::State& state, SceneryBuilder build, Vec3 start, Vec3 lookAt) {
  std::string why;
  auto gl = OffscreenGl::Create(1280, 720, why);
  if (!gl) {
    state.SkipWithError(("no GL ES 3.0 context: " + why).c_str());
    return;
  }
  auto backend = GlBackend::Create();
  if (!backend) {
    state.SkipWithError("the GL backend did not start");
    return;
  }
  {
    RenderSystem renderer(*backend);
    Engine engine(nullptr, 1);
    engine.scenes().Register(0, [&](Scene& s) {
      s.GetOrAddModule<RenderSettings>();
      s.CreateObject("sun")->AddComponent<DirectionalLight>()->transform().SetEulerAngles({50, 30, 0});
      GameObject* camera = s.CreateObject("Main Camera");
      camera->transform().SetPosition(start + Vec3(4, 7, 0));
      camera->transform().LookAt(lookAt);
      camera->AddComponent<Camera>();
      build(s, *SceneryKit::MakeMapRoot(s));
    });
    engine.scenes().LoadNow(0);
    engine.AddSystem(&renderer);
    for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60);  // uploads and the static batch
    backend->Finish();
    const auto t0 = std::chrono::steady_clock::now();
    const double cpu0 = ProcessCpuSeconds();
    for (auto _ : state) {
      engine.Frame(1.0f / 60);
      backend->Finish();
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = s > 0 ? frames / s : 0;
    state.counters["cpu_ms"] = (ProcessCpuSeconds() - cpu0) * 1e3 / frames;  // per frame
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
  }
  backend.reset();
}

// Each map from its start point toward its level 10 pad.
void BM_Industrial(benchmark::State& s) {
  BenchMap(s, BuildIndustrialScenery, PadPositions::StartPoint(), PadPositions::Industrial()[9]);
}
void BM_Mountains(benchmark::State& s) {
  BenchMap(s, BuildMountainsScenery, PadPositions::StartPoint(), PadPositions::Mountains()[9]);
}
void BM_City(benchmark::State& s) {
  BenchMap(s, BuildCityScenery, PadPositions::CityStartPoint(), PadPositions::City()[9]);
}
void BM_Havana(benchmark::State& s) {
  BenchMap(s, BuildHavanaScenery, PadPositions::StartPoint(), PadPositions::Havana()[9]);
}
BENCHMARK(BM_Industrial)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Mountains)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_City)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Havana)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The whole game on the GL renderer at 1280x720: `start` loads what is to be drawn (and adds the
// renderer to the engine when it should), then each iteration is one finished frame.
void BenchGame(benchmark::State& state,
               const std::function<void(Engine&, Store&, RenderSystem&)>& start) {
  std::string why;
  auto gl = OffscreenGl::Create(1280, 720, why);
  if (!gl) {
    state.SkipWithError(("no GL ES 3.0 context: " + why).c_str());
    return;
  }
  auto backend = GlBackend::Create();
  if (!backend) {
    state.SkipWithError("the GL backend did not start");
    return;
  }
  {
    const GameSprites sprites;
    const auto fonts = FontLibrary::LoadDefault();
    const auto audio = AudioSystem::CreateSilent();
    Device device;
    auto store = Store::OpenInMemory();
    RenderSystem renderer(*backend);
    Engine engine(store.get(), 1);
    engine.services().fonts = fonts.get();
    engine.services().audio = audio.get();
    engine.services().device = &device;
    RegisterScenes(engine.scenes(), sprites);
    start(engine, *store, renderer);
    backend->Finish();
    const auto t0 = std::chrono::steady_clock::now();
    const double cpu0 = ProcessCpuSeconds();
    for (auto _ : state) {
      engine.Frame(1.0f / 60);
      backend->Finish();
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = s > 0 ? frames / s : 0;
    state.counters["cpu_ms"] = (ProcessCpuSeconds() - cpu0) * 1e3 / frames;  // per frame
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
  }
  backend.reset();
}

// The real map scene, as the flight starts, drawn by the GL renderer.
void BenchFlight(benchmark::State& state, Map map) {
  BenchGame(state, [map](Engine& engine, Store& store, RenderSystem& renderer) {
    FlightChoice choice;
    choice.map = map;
    choice.level = 10;
    engine.scenes().LoadNow(ApplyChosenFlight(store, choice, "en"));
    engine.AddSystem(&renderer);
    for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60);  // uploads and the static batch
  });
}
void BM_IndustrialFlight(benchmark::State& s) { BenchFlight(s, Map::Industrial); }
void BM_MountainsFlight(benchmark::State& s) { BenchFlight(s, Map::Mountains); }
void BM_CityFlight(benchmark::State& s) { BenchFlight(s, Map::City); }
void BM_HavanaFlight(benchmark::State& s) { BenchFlight(s, Map::Havana); }
BENCHMARK(BM_IndustrialFlight)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_MountainsFlight)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_CityFlight)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_HavanaFlight)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Each scene as padpilot_report times its frames: a fresh store, the menu shown first (it writes
// the first-run values), then the scene loaded as it is (the menu 0, the maps 1-4), 30 frames to
// warm up.
void BM_Scene(benchmark::State& state) {
  const int scene = static_cast<int>(state.range(0));
  BenchGame(state, [scene](Engine& engine, Store&, RenderSystem& renderer) {
    engine.AddSystem(&renderer);
    engine.scenes().LoadNow(0);
    for (int i = 0; i < 10; ++i) engine.Frame(1.0f / 60);
    engine.scenes().LoadNow(scene);
    for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60);
  });
}
BENCHMARK(BM_Scene)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
}  // namespace pp

namespace pp {
namespace {

// A load as padpilot_report times it: from the menu (or, for the menu, from Industrial), the
// scene built, its first frame drawn and finished, and frames on until its first fixed step.
// Counters: build_ms, the building alone (LoadNow); the rest is the first frame.
void BM_LoadFromMenu(benchmark::State& state) {
  const int scene = static_cast<int>(state.range(0));
  std::string why;
  auto gl = OffscreenGl::Create(1280, 720, why);
  if (!gl) {
    state.SkipWithError(("no GL ES 3.0 context: " + why).c_str());
    return;
  }
  auto backend = GlBackend::Create();
  {
    const GameSprites sprites;
    const auto fonts = FontLibrary::LoadDefault();
    const auto audio = AudioSystem::CreateSilent();
    Device device;
    auto store = Store::OpenInMemory();
    RenderSystem renderer(*backend);
    Engine engine(store.get(), 1);
    engine.services().fonts = fonts.get();
    engine.services().audio = audio.get();
    engine.services().device = &device;
    RegisterScenes(engine.scenes(), sprites);
    engine.AddSystem(&renderer);
    auto frame = [&] {
      engine.Frame(1.0f / 60);
      backend->Finish();
    };
    auto load = [&](int index, double* buildMs) {
      using Clock = std::chrono::steady_clock;
      const auto t0 = Clock::now();
      engine.scenes().LoadNow(index);
      const auto t1 = Clock::now();
      frame();
      while (engine.fixedStepsLastFrame() == 0) frame();
      if (buildMs) *buildMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
      return std::chrono::duration<double, std::milli>(Clock::now() - t1).count() +
             std::chrono::duration<double, std::milli>(t1 - t0).count();
    };
    const int from = scene == 0 ? 1 : 0;
    for (int i = 0; i < 2; ++i) {  // the first builds warm the caches
      load(from, nullptr);
      load(scene, nullptr);
    }
    double buildMs = 0, totalMs = 0;
    for (auto _ : state) {
      state.PauseTiming();
      load(from, nullptr);
      state.ResumeTiming();
      totalMs += load(scene, &buildMs);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["load_ms"] = totalMs / n;
    state.counters["build_ms"] = buildMs / n;
    engine.scenes().LoadNow(from);
  }
  backend.reset();
}
BENCHMARK(BM_LoadFromMenu)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace pp

namespace pp {
namespace {

// The headless frame as padpilot_report times it: the null renderer, the loop of --headless, the
// scene loaded from the menu, 120 frames to settle, then frames with no input.
// Apart, so a profile can collect these frames alone (--toggle-collect=*HeadlessFrames*).
__attribute__((noinline)) void HeadlessFrames(benchmark::State& state, Engine& engine) {
  for (auto _ : state) engine.Frame(1.0f / 60);
}

void BM_HeadlessFrame(benchmark::State& state) {
  const GameSprites sprites;
  const auto fonts = FontLibrary::LoadDefault();
  const auto audio = AudioSystem::CreateSilent();
  Device device;
  auto store = Store::OpenInMemory();
  NullBackend null;
  RenderSystem renderer(null);
  Engine engine(store.get(), 1);
  engine.services().fonts = fonts.get();
  engine.services().audio = audio.get();
  engine.services().device = &device;
  RegisterScenes(engine.scenes(), sprites);
  engine.AddSystem(&renderer);
  engine.scenes().LoadNow(0);
  engine.scenes().LoadNow(static_cast<int>(state.range(0)));
  for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60);
  HeadlessFrames(state, engine);
}
BENCHMARK(BM_HeadlessFrame)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace
}  // namespace pp

