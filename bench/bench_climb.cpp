// Climb and sink of drone 1 against rotor speed, in the real Industrial scene on Beginner, headless
// at 1/60 s frames: the drone starts at rest at y 110 above its start point with a fixed rotor
// speed. Reports the rise after 1 s, the vertical velocity at 1 s and after 8 s (steady), and when
// it first sinks faster than 40 units/s (the warning). For the steady figure the drone is lifted or
// lowered by 100 whenever it leaves heights 60 to 260, keeping its velocity, so neither the ground
// nor the ceiling ends the run.
#include <benchmark/benchmark.h>

#include "app/ChosenFlight.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/Store.h"
#include "engine/text/FontLibrary.h"
#include "flight/DroneProperties.h"
#include "scenes/Scenes.h"
#include "scenes/Sprites.h"

namespace pp {
namespace {

constexpr float kDt = 1.0f / 60.0f;

void BM_DroneOneClimbRate(benchmark::State& state) {
  const float rpm = static_cast<float>(state.range(0)) / 100.0f;
  const GameSprites sprites;
  const auto fonts = FontLibrary::LoadDefault();
  const auto audio = AudioSystem::CreateSilent();
  Device device;
  float rise1 = 0, vy1 = 0, vySteady = 0, toWarning = 0;
  bool crashed = false;
  for (auto _ : state) {
    auto store = Store::OpenInMemory();
    Engine engine(store.get(), 1);
    engine.services().fonts = fonts.get();
    engine.services().audio = audio.get();
    engine.services().device = &device;
    RegisterScenes(engine.scenes(), sprites);
    FlightChoice choice;
    choice.map = Map::Industrial;
    choice.level = 2;  // an ordinary level: the first flies the guide
    choice.drone = 1;
    choice.difficulty = 1;
    engine.scenes().LoadNow(ApplyChosenFlight(*store, choice, "en"));
    for (int i = 0; i < 3; ++i) engine.Frame(kDt);  // the flight places and releases the drone
    GameObject* drone = engine.scene()->Find("drone1");
    if (!drone) {
      state.SkipWithError("no drone1 in the scene");
      return;
    }
    auto* props = drone->GetComponent<DroneProperties>();
    auto* body = drone->GetComponent<RigidBody>();
    const Vec3 start = drone->transform().position();
    drone->transform().SetPosition({start.x, 110.0f, start.z});
    body->SetVelocity(Vec3(0.0f));
    props->rpmCurrent = rpm;
    engine.Frame(kDt);  // the move reaches the body
    body->SetVelocity(Vec3(0.0f));
    const float y0 = drone->transform().position().y;
    for (int f = 1; f <= 480; ++f) {
      props->rpmCurrent = rpm;
      engine.Frame(kDt);
      const float y = drone->transform().position().y;
      if (toWarning == 0 && body->velocity().y < -40.0f) toWarning = static_cast<float>(f) * kDt;
      if (f == 60) {
        rise1 = y - y0;
        vy1 = body->velocity().y;
      }
      if (f > 60 && (y < 60.0f || y > 260.0f)) {
        const Vec3 p = drone->transform().position();
        drone->transform().SetPosition({p.x, y < 60.0f ? y + 100.0f : y - 100.0f, p.z});
      }
    }
    vySteady = body->velocity().y;
    crashed = props->droneCrashed;
  }
  state.counters["rise_1s"] = rise1;
  state.counters["vy_1s"] = vy1;
  state.counters["vy_8s"] = vySteady;
  state.counters["s_to_warning"] = toWarning;  // first time below -40; 0 when never
  if (crashed) state.SkipWithError("the drone crashed while measuring");
}
BENCHMARK(BM_DroneOneClimbRate)
    ->Arg(10)->Arg(20)->Arg(30)->Arg(50)->Arg(65)->Arg(80)->Arg(90)->Arg(100)
    ->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pp
