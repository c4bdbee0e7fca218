// The engine core's frame cost and lookups, headless.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/store/Store.h"

namespace pp {
namespace {

// A typical behaviour: reads the clock and moves its object a little.
class Drifter : public Component {
 public:
  // The speed is 0.1 units per second along y, so a delta of 1/60 s moves the object about 0.0017.
  void Update() override { transform().Translate({0, services().time->deltaTime() * 0.1f, 0}); }
};

// Reads in the late pass the position of an object that has no Drifter of its own; DoNotOptimize
// keeps the otherwise unused read from being dropped.
class Watcher : public Component {
 public:
  void LateUpdate() override { benchmark::DoNotOptimize(transform().position()); }
};

// 500 objects in a small hierarchy (50 parents with 9 children each), 100 of them with a behaviour.
void BuildFrameScene(Scene& scene) {
  int behaviours = 0;
  for (int p = 0; p < 50; ++p) {
    GameObject* parent = scene.CreateObject("parent");
    for (int c = 0; c < 9; ++c) {
      GameObject* child = scene.CreateObject("child", parent);
      child->SetTag(c == 0 ? "Rotor" : "Untagged");
      // The first two children of each parent qualify, 50 x 2 = 100, so the cap is met exactly at
      // the last parent: 50 Drifters, 50 Watchers.
      if (c < 2 && behaviours < 100) {
        if (c == 0) child->AddComponent<Drifter>(); else child->AddComponent<Watcher>();
        ++behaviours;
      }
    }
  }
}

void BM_Frame500Objects100Components(benchmark::State& state) {
  // Declared before the engine, which holds a raw pointer to it, so it is destroyed after the
  // engine.
  auto store = Store::OpenInMemory();
  Engine engine(store.get(), 1);
  engine.scenes().Register(0, BuildFrameScene);
  engine.scenes().LoadNow(0);
  engine.Frame(1.0f / 60);  // starts
  for (auto _ : state) engine.Frame(1.0f / 60);
}
BENCHMARK(BM_Frame500Objects100Components);

void BM_FindByNameAmong500(benchmark::State& state) {
  auto store = Store::OpenInMemory();
  Engine engine(store.get(), 1);
  engine.scenes().Register(0, [](Scene& s) {
    BuildFrameScene(s);
    // Object 501, created last; the others are all named "parent" or "child", so just this one
    // matches.
    s.CreateObject("InternalServices");
  });
  engine.scenes().LoadNow(0);
  for (auto _ : state) benchmark::DoNotOptimize(engine.scene()->Find("InternalServices"));
}
BENCHMARK(BM_FindByNameAmong500);

void BM_SceneLoad500Objects(benchmark::State& state) {
  auto store = Store::OpenInMemory();
  Engine engine(store.get(), 1);
  engine.scenes().Register(0, BuildFrameScene);
  // No frame runs between loads, so first-frame work stays out of the time.
  for (auto _ : state) engine.scenes().LoadNow(0);
}
BENCHMARK(BM_SceneLoad500Objects);

}  // namespace
}  // namespace pp
