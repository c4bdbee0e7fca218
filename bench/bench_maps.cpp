// Frames per second of each map's scenery on the GL renderer, offscreen at 1280x720: the view a
// player has from the start point, looking down toward the pads, with fog and the sky. Run it
// as a 2-core machine with `LP_NUM_THREADS=2 taskset -c 0,1 build/bench/bench_maps`.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "scenes/maps/CityScenery.h"
#include "scenes/maps/HavanaScenery.h"
#include "scenes/maps/IndustrialScenery.h"
#include "scenes/maps/MountainsScenery.h"
#include "scenes/maps/PadPositions.h"
#include "scenes/maps/SceneryKit.h"
#include "tests/render/OffscreenGl.h"

namespace pp {
namespace {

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
    for (auto _ : state) {
      engine.Frame(1.0f / 60);
      backend->Finish();
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.counters["fps"] = s > 0 ? static_cast<double>(state.iterations()) / s : 0;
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

}  // namespace
}  // namespace pp
