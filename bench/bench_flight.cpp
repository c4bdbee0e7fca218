// A whole flight, headless: City level 13 with drone 5 on Advanced, flown by the autopilot through
// the touch zones, as `--autopilot` flies it. Reports the time per frame and for the flight.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/Autopilot.h"
#include "app/ChosenFlight.h"
#include "engine/audio/AudioSystem.h"
#include "engine/device/Device.h"
#include "engine/core/Engine.h"
#include "engine/store/Store.h"
#include "engine/text/FontLibrary.h"
#include "scenes/Scenes.h"
#include "scenes/Sprites.h"

namespace pp {
namespace {

void BM_CityLevel13Flight(benchmark::State& state) {
  const GameSprites sprites;  // what the app hands every scene: sprites, fonts, a mixer, a device
  const auto fonts = FontLibrary::LoadDefault();
  const auto audio = AudioSystem::CreateSilent();
  Device device;
  int64_t frames = 0;
  double flightSeconds = 0;
  for (auto _ : state) {
    auto store = Store::OpenInMemory();
    Engine engine(store.get(), 1);
    engine.services().fonts = fonts.get();
    engine.services().audio = audio.get();
    engine.services().device = &device;
    RegisterScenes(engine.scenes(), sprites);
    FlightChoice choice;
    choice.map = Map::City;
    choice.level = 13;
    choice.drone = 5;
    choice.difficulty = 2;
    engine.scenes().LoadNow(ApplyChosenFlight(*store, choice, "en"));
    Autopilot pilot(engine, 180.0f);
    engine.AddSystem(&pilot);
    const auto t0 = std::chrono::steady_clock::now();
    while (!pilot.finished()) engine.Frame(1.0f / 60.0f);
    flightSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    frames += pilot.result().frames;
    if (pilot.result().outcome != "landed") state.SkipWithError("the flight did not land");
  }
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["us_per_frame"] = frames > 0 ? flightSeconds * 1e6 / static_cast<double>(frames) : 0;
  state.counters["flight_ms"] = flightSeconds * 1e3 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CityLevel13Flight)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace pp
