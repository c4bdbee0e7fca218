// One physics step with a drone among a map of static scenery (a grid of buildings), through the
// scene as the engine loop runs it, and the same colliders in a bare Bullet world stepped the same
// way (the floor the engine's step is measured against). Reports the time per step. Also the load
// (the scene built and its first step) and the unload of a big map.
// Run pinned: `taskset -c A,B build/bench/bench_physics`.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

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

// The map's layout: `count` buildings 4 to 16 high on a 10-unit grid 20 wide (300: 20 x 15) or
// 200 wide (30,000: 200 x 150), on a ground box under them all.
struct Layout {
  explicit Layout(int buildings) : count(buildings), columns(buildings > 300 ? 200 : 20) {}
  int count;
  int columns;
  int rows() const { return (count + columns - 1) / columns; }
  Vec3 centre() const { return {float(columns - 1) * 5.0f, 0.0f, float(rows() - 1) * 5.0f}; }
  Vec3 groundSize() const { return {float(columns) * 10.0f + 20, 1, float(rows()) * 10.0f + 20}; }
  float Height(int i) const { return 4.0f + float((i * 7) % 13); }
  Vec3 Position(int i) const {
    return {float(i % columns) * 10.0f, Height(i) * 0.5f, float(i / columns) * 10.0f};
  }
};

// What the flight model does each frame: hold height, steer along a slow circle over the map.
Vec3 FlyForce(const Layout& layout, int step, const Vec3& position) {
  const float t = float(step) * Time::kFixedStep * 0.1f;
  const Vec3 c = layout.centre();
  const Vec3 target(c.x + 80 * std::cos(t), position.y, c.z + 60 * std::sin(t));
  const Vec3 toward = target - position;
  return Vec3(toward.x * 0.5f, 9.81f + 0.2f * std::sin(t * 7.0f), toward.z * 0.5f) +
         Vec3(0.3f * std::sin(t * 13.0f), 0, 0.3f * std::cos(t * 11.0f));  // and a jitter
}

// The map as the game builds it: one object per building, the drone a box with a body.
struct Map {
  Map(Scenery scenery, int buildings) : layout(buildings), scene(services, 1) {
    services.time = &time;
    GameObject* ground = scene.CreateObject("ground");
    const Vec3 c = layout.centre();
    ground->transform().SetPosition({c.x, -0.5f, c.z});
    ground->AddComponent<BoxCollider>()->SetSize(layout.groundSize());
    const auto mesh = BoxMesh();
    for (int i = 0; i < layout.count; ++i) {
      GameObject* b = scene.CreateObject("building");
      const float height = layout.Height(i);
      b->transform().SetPosition(layout.Position(i));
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
    d->transform().SetPosition(
        {c.x - 90, scenery == Scenery::TriggerBoxes ? 8.0f : 25.0f, c.z - 65});
    d->AddComponent<BoxCollider>()->SetSize({1, 0.3f, 1});
    drone = d->AddComponent<RigidBody>();
    drone->SetDrag(0.5f);
    world = &scene.GetOrAddModule<PhysicsWorld>();
  }

  void Step(int step) {
    drone->AddForce(FlyForce(layout, step, drone->position()));
    scene.RunFixedStep(Time::kFixedStep);
  }

  Layout layout;
  Time time;
  Services services;
  Scene scene;
  RigidBody* drone = nullptr;
  PhysicsWorld* world = nullptr;
};

void StepWith(benchmark::State& state, Scenery scenery) {
  Map map(scenery, static_cast<int>(state.range(0)));
  int step = 0;
  for (; step < 200; ++step) map.Step(step);  // builds the world, warms Bullet's pools
  for (auto _ : state) map.Step(step++);
  state.counters["objects"] = map.world->collisionObjectCount();
  state.counters["touching"] = double(map.world->touchingPairCount());
}

// The same map in a bare Bullet world, set up as the engine sets it up (filter groups, sleeping
// scenery, bounds updated only for what moves, the same pools), and the drone pushed the same way.
struct BareMap {
  explicit BareMap(int buildings)
      : layout(buildings), config(PoolSizes()), dispatcher(&config),
        world(&dispatcher, &broadphase, &solver, &config) {
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0, -9.81f, 0));
    const Vec3 c = layout.centre();
    const Vec3 g = layout.groundSize() * 0.5f;
    AddStatic(btVector3(g.x, g.y, g.z), btVector3(c.x, -0.5f, c.z));
    for (int i = 0; i < layout.count; ++i) {
      const Vec3 p = layout.Position(i);
      AddStatic(btVector3(3, layout.Height(i) * 0.5f, 3), btVector3(p.x, p.y, p.z));
    }
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.15f, 0.5f)));
    btVector3 inertia(0, 0, 0);
    shapes.back()->calculateLocalInertia(1.0f, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shapes.back().get(), inertia);
    info.m_startWorldTransform.setIdentity();
    info.m_startWorldTransform.setOrigin(btVector3(c.x - 90, 25.0f, c.z - 65));
    drone = std::make_unique<btRigidBody>(info);
    drone->setFlags(drone->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    drone->forceActivationState(DISABLE_DEACTIVATION);
    drone->setCcdMotionThreshold(0.15f);
    drone->setCcdSweptSphereRadius(0.15f);
    world.addRigidBody(drone.get(), btBroadphaseProxy::DefaultFilter,
                       btBroadphaseProxy::AllFilter);
    drone->setGravity(btVector3(0, -9.81f, 0));
    const float dt = Time::kFixedStep;  // the engine's drag 0.5 and angular drag 0.05
    drone->setDamping(1.0f - std::pow(1.0f / (1.0f + 0.5f * dt), 1.0f / dt),
                      1.0f - std::pow(1.0f / (1.0f + 0.05f * dt), 1.0f / dt));
  }
  ~BareMap() {
    world.removeRigidBody(drone.get());
    for (auto& o : objects) world.removeCollisionObject(o.get());
  }

  static btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
  }
  void AddStatic(const btVector3& half, const btVector3& at) {
    shapes.push_back(std::make_unique<btBoxShape>(half));
    objects.push_back(std::make_unique<btCollisionObject>());
    btCollisionObject& o = *objects.back();
    o.setCollisionShape(shapes.back().get());
    o.setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    world.addCollisionObject(&o, btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::SensorTrigger);
    o.forceActivationState(ISLAND_SLEEPING);
  }
  void Step(int step) {
    const btVector3& p = drone->getWorldTransform().getOrigin();
    const Vec3 f = FlyForce(layout, step, Vec3(p.x(), p.y(), p.z()));
    drone->applyCentralForce(btVector3(f.x, f.y, f.z));
    world.stepSimulation(Time::kFixedStep, 0, Time::kFixedStep);
  }

  Layout layout;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::unique_ptr<btRigidBody> drone;
};

void BM_PhysicsStep_DroneOverBoxes(benchmark::State& s) { StepWith(s, Scenery::Boxes); }
void BM_PhysicsStep_DroneThroughTriggerBoxes(benchmark::State& s) {
  StepWith(s, Scenery::TriggerBoxes);
}
void BM_PhysicsStep_DroneOverMeshes(benchmark::State& s) { StepWith(s, Scenery::Meshes); }
void BM_BareBulletStep_DroneOverBoxes(benchmark::State& state) {
  BareMap map(static_cast<int>(state.range(0)));
  int step = 0;
  for (; step < 200; ++step) map.Step(step);
  for (auto _ : state) map.Step(step++);
  state.counters["objects"] = map.world.getNumCollisionObjects();
}

BENCHMARK(BM_PhysicsStep_DroneOverBoxes)->Arg(300)->Arg(30000);
BENCHMARK(BM_BareBulletStep_DroneOverBoxes)->Arg(300)->Arg(30000);
BENCHMARK(BM_PhysicsStep_DroneThroughTriggerBoxes)->Arg(300);
BENCHMARK(BM_PhysicsStep_DroneOverMeshes)->Arg(300);

// A map of 30,000 box colliders built, stepped once (its Bullet objects made) and torn down.
void BM_LoadAndUnload30000Colliders(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  double loadMs = 0, unloadMs = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    auto map = std::make_unique<Map>(Scenery::Boxes, 30000);
    map->Step(0);
    const auto t1 = Clock::now();
    map.reset();
    const auto t2 = Clock::now();
    loadMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
    unloadMs += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["load_ms"] = loadMs / n;
  state.counters["unload_ms"] = unloadMs / n;
}
BENCHMARK(BM_LoadAndUnload30000Colliders)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace pp
