// One physics step with a drone among a map of static scenery (a 20 x 15 grid of buildings),
// through the scene as the engine loop runs it. Reports the time per step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace pp {
namespace {

enum class Scenery { Boxes, TriggerBoxes, Meshes };

std::shared_ptr<const MeshCollider::Mesh> BoxMesh() {
  auto m = std::make_shared<MeshCollider::Mesh>();
  for (int i = 0; i < 8; ++i) {
    m->vertices.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
  }
  m->indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
  return m;
}

// The map: ground, 300 buildings 4 to 16 high on a 10-unit grid, and the drone above them.
struct Map {
  explicit Map(Scenery scenery) : scene(services, 1) {
    services.time = &time;
    GameObject* ground = scene.CreateObject("ground");
    ground->transform().SetPosition({95, -0.5f, 70});
    ground->AddComponent<BoxCollider>()->SetSize({220, 1, 170});
    const auto mesh = BoxMesh();
    for (int i = 0; i < 300; ++i) {
      GameObject* b = scene.CreateObject("building");
      const float height = 4.0f + float((i * 7) % 13);
      b->transform().SetPosition({float(i % 20) * 10.0f, height * 0.5f, float(i / 20) * 10.0f});
      if (scenery == Scenery::Meshes) {
        b->transform().SetLocalScale({6, height, 6});
        b->AddComponent<MeshCollider>()->SetMesh(mesh);
      } else {
        auto* box = b->AddComponent<BoxCollider>();
        box->SetSize({6, height, 6});
        box->SetTrigger(scenery == Scenery::TriggerBoxes);
      }
    }
    GameObject* d = scene.CreateObject("drone");
    d->transform().SetPosition({5, scenery == Scenery::TriggerBoxes ? 8.0f : 25.0f, 5});
    d->AddComponent<BoxCollider>()->SetSize({1, 0.3f, 1});
    drone = d->AddComponent<RigidBody>();
    drone->SetDrag(0.5f);
    world = &scene.GetOrAddModule<PhysicsWorld>();
  }

  // What the flight model does each frame: hold height, steer along a slow circle over the map.
  void Fly(int step) {
    const float t = float(step) * Time::kFixedStep * 0.1f;
    const Vec3 target(95 + 80 * std::cos(t), drone->position().y, 70 + 60 * std::sin(t));
    const Vec3 toward = target - drone->position();
    drone->AddForce({toward.x * 0.5f, 9.81f + 0.2f * std::sin(t * 7.0f), toward.z * 0.5f});
    drone->AddForce({0.3f * std::sin(t * 13.0f), 0, 0.3f * std::cos(t * 11.0f)});  // jitter
  }

  Time time;
  Services services;
  Scene scene;
  RigidBody* drone = nullptr;
  PhysicsWorld* world = nullptr;
};

void StepWith(benchmark::State& state, Scenery scenery) {
  Map map(scenery);
  int step = 0;
  for (; step < 200; ++step) {  // builds the world, warms Bullet's pools
    map.Fly(step);
    map.scene.RunFixedStep(Time::kFixedStep);
  }
  for (auto _ : state) {
    map.Fly(step++);
    map.scene.RunFixedStep(Time::kFixedStep);
  }
  state.counters["objects"] = map.world->collisionObjectCount();
  state.counters["touching"] = double(map.world->touchingPairCount());
}

void BM_PhysicsStep_DroneOver300Boxes(benchmark::State& s) { StepWith(s, Scenery::Boxes); }
void BM_PhysicsStep_DroneThrough300TriggerBoxes(benchmark::State& s) {
  StepWith(s, Scenery::TriggerBoxes);
}
void BM_PhysicsStep_DroneOver300Meshes(benchmark::State& s) { StepWith(s, Scenery::Meshes); }

BENCHMARK(BM_PhysicsStep_DroneOver300Boxes);
BENCHMARK(BM_PhysicsStep_DroneThrough300TriggerBoxes);
BENCHMARK(BM_PhysicsStep_DroneOver300Meshes);

}  // namespace
}  // namespace pp
