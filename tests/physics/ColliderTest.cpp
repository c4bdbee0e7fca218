// Colliders leaving and rejoining the world, fast bodies against thin scenery, and lifetimes.
#include <cmath>
#include <functional>
#include <limits>

#include "engine/physics/CylinderCollider.h"
#include "engine/physics/MeshCollider.h"
#include "tests/physics/PhysicsFixture.h"

namespace pp {
namespace {

using ColliderTest = PhysicsTest;

std::shared_ptr<const MeshCollider::Mesh> Quad(float y, float half) {
  MeshCollider::Mesh quad;
  quad.vertices = {{-half, y, -half}, {half, y, -half}, {half, y, half}, {-half, y, half}};
  quad.indices = {0, 1, 2, 0, 2, 3};
  return std::make_shared<const MeshCollider::Mesh>(quad);
}

TEST_F(ColliderTest, RemovedDisabledOrInactiveCollidersNeitherHoldNorTrigger) {
  enum class Way { Destroy, Disable, Deactivate };
  struct Case {
    const char* name;
    Way way;
  } cases[] = {
      {"destroyed", Way::Destroy}, {"disabled", Way::Disable}, {"deactivated", Way::Deactivate}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    Harness h(1, 0.02f);
    LoadEmptyScene(h);
    Scene& s = h.scene();
    GameObject* floor = AddBox(s, "floor", {0, 0, 0}, {10, 1, 10});
    GameObject* zone = AddBox(s, "zone", {0, -3, 0}, {10, 1, 10}, true);
    zone->AddComponent<TriggerLog>(log);
    RigidBody* drone = AddBody(s, "drone", {0, 1, 0});
    h.Step(20);
    ASSERT_NEAR(drone->position().y, 1.0f, 0.03f);  // resting on the floor
    PhysicsWorld& w = *s.module<PhysicsWorld>();
    ASSERT_EQ(w.collisionObjectCount(), 3);

    for (GameObject* o : {floor, zone}) {
      auto* box = o->GetComponent<BoxCollider>();
      if (c.way == Way::Destroy) s.Destroy(box);
      if (c.way == Way::Disable) box->SetEnabled(false);
      if (c.way == Way::Deactivate) o->SetActive(false);
    }
    h.Step(70);
    EXPECT_LT(drone->position().y, -6.0f);  // fell through both
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(w.collisionObjectCount(), 1);
    if (c.way == Way::Destroy) {
      EXPECT_EQ(floor->GetComponent<BoxCollider>(), nullptr);
      continue;
    }
    for (GameObject* o : {floor, zone}) {
      if (c.way == Way::Disable) o->GetComponent<BoxCollider>()->SetEnabled(true);
      if (c.way == Way::Deactivate) o->SetActive(true);
    }
    drone->transform().SetPosition({0, -1.9f, 0});  // just above the zone: falls into it again
    drone->SetVelocity(Vec3(0.0f));
    h.Step(15);
    EXPECT_EQ(w.collisionObjectCount(), 3);
    EXPECT_EQ(log, (Log{"zone<drone:Untagged"}));
  }
}

TEST_F(ColliderTest, AColliderOnAnInactiveObjectJoinsWhenTheObjectIsActivated) {
  GameObject* map = scene().CreateObject("map");
  map->SetActive(false);
  GameObject* floor = AddBox(scene(), "floor", {0, 0, 0}, {10, 1, 10});
  floor->transform().SetParent(&map->transform());
  RigidBody* drone = AddBody(scene(), "drone", {0, 3, 0});
  drone->SetUseGravity(false);
  h.Step();
  EXPECT_EQ(world().collisionObjectCount(), 1);
  map->SetActive(true);  // the parent's activation brings the child's collider in
  drone->SetUseGravity(true);
  h.Step(100);
  EXPECT_EQ(world().collisionObjectCount(), 2);
  EXPECT_NEAR(drone->position().y, 1.0f, 0.03f);
}

TEST_F(ColliderTest, AFastBodyNeitherTunnelsThroughThinScenerySkipsAThinTrigger) {
  // The body (0.3 high) moves 1 unit a step; the scenery is thinner than that, and no discrete
  // pose of the body overlaps it: only a swept test sees them meet.
  struct Case {
    const char* name;
    std::function<void(Scene&)> build;
    bool solid;
    float restY;  // where a solid one stops the body
  } cases[] = {
      {"thin static box",
       [](Scene& s) {
         AddBox(s, "roof", {0, 0.45f, 0}, {10, 0.2f, 10});
       },
       true, 0.55f + 0.15f},
      {"mesh floor",
       [](Scene& s) {
         s.CreateObject("roof")->AddComponent<MeshCollider>()->SetMesh(Quad(0.45f, 5));
       },
       true, 0.45f + 0.15f},
      {"thin trigger box",
       [](Scene& s) {
         AddBox(s, "roof", {0, 0.45f, 0}, {10, 0.1f, 10}, true);
       },
       false, 0},
      {"trigger mesh",
       [](Scene& s) {
         auto* mesh = s.CreateObject("roof")->AddComponent<MeshCollider>();
         mesh->SetMesh(Quad(0.45f, 5));
         mesh->SetTrigger(true);
       },
       false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    Harness h(1, 0.02f);
    LoadEmptyScene(h);
    c.build(h.scene());
    h.scene().Find("roof")->AddComponent<TriggerLog>(log);
    RigidBody* drone = AddBody(h.scene(), "drone", {0, 10, 0}, {0.3f, 0.3f, 0.3f});
    drone->SetUseGravity(false);
    drone->SetVelocity({0, -50, 0});
    h.Step(20);
    if (c.solid) {
      EXPECT_NEAR(drone->position().y, c.restY, 0.05f);  // on the roof
      EXPECT_TRUE(log.empty());
    } else {
      EXPECT_LT(drone->position().y, -5.0f);  // through it
      EXPECT_EQ(log, (Log{"roof<drone:Untagged"}));
    }
  }
}

TEST_F(ColliderTest, ABodyKeepsItsMotionWhenItsCollidersChange) {
  RigidBody* drone = AddBody(scene(), "drone", {0, 10, 0});
  drone->SetUseGravity(false);
  drone->AddForce({250, 0, 0});  // 5 m/s after the first step, known only to Bullet
  h.Step(2);
  auto* extra = drone->gameObject().AddComponent<CylinderCollider>();  // rebuilt as a compound
  h.Step();
  EXPECT_NEAR(drone->velocity().x, 5.0f, 1e-4f);
  scene().Destroy(extra);
  scene().Destroy(drone->gameObject().GetComponent<BoxCollider>());
  h.Step(2);  // no collider left: the body still moves
  EXPECT_NEAR(drone->velocity().x, 5.0f, 1e-4f);
  EXPECT_NEAR(drone->position().x, 5 * 5 * 0.02f, 1e-3f);  // five steps at 5 m/s
  EXPECT_EQ(world().collisionObjectCount(), 1);
}

TEST(ColliderLifetimeTest, DestroyedBodiesAndSceneLoadsLeaveNothingBehind) {
  Log log;
  Harness h(1, 0.02f);
  h.Register(0, [&log](Scene& s) {
    AddBox(s, "floor", {0, 0, 0}, {10, 1, 10});
    AddBox(s, "zone", {0, 2, 0}, {4, 1, 4}, true)->AddComponent<TriggerLog>(log);
    AddBody(s, "drone", {0, 3.2f, 0});
    AddBody(s, "crate", {8, 8, 0});  // off the floor: falls for ever
  });
  h.Register(1, [](Scene& s) { AddBox(s, "floor", {0, 0, 0}, {10, 1, 10}); });
  h.Load(0);
  h.Step(15);  // both falling, the drone inside the zone
  ASSERT_EQ(h.scene().module<PhysicsWorld>()->collisionObjectCount(), 4);
  ASSERT_EQ(h.scene().module<PhysicsWorld>()->touchingPairCount(), 1u);
  h.scene().Destroy(h.Find("drone"));  // mid-flight, touching the zone
  h.Step();
  EXPECT_EQ(h.scene().module<PhysicsWorld>()->collisionObjectCount(), 3);
  h.Step();
  EXPECT_EQ(h.scene().module<PhysicsWorld>()->touchingPairCount(), 0u);

  h.engine().scenes().LoadScene(1);  // the crate is still falling when its world goes
  h.Step();
  EXPECT_EQ(h.engine().scenes().currentIndex(), 1);
  h.Step();
  EXPECT_EQ(h.scene().module<PhysicsWorld>()->collisionObjectCount(), 1);
  h.engine().scenes().LoadScene(0);
  h.Step(2);
  EXPECT_EQ(h.scene().module<PhysicsWorld>()->collisionObjectCount(), 4);
}

TEST_F(ColliderTest, BadValuesAreRefusedAndLeaveTheColliderAsItWas) {
  GameObject* o = scene().CreateObject("thing");
  auto* box = o->AddComponent<BoxCollider>();
  box->SetSize({1, -2, 1});
  EXPECT_EQ(box->size(), Vec3(1.0f));
  auto* cylinder = o->AddComponent<CylinderCollider>();
  cylinder->SetRadius(std::nanf(""));
  EXPECT_EQ(cylinder->radius(), 0.5f);
  auto* mesh = o->AddComponent<MeshCollider>();
  EXPECT_FALSE(mesh->SetMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}));  // index past the vertices
  EXPECT_FALSE(mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}));  // not whole triangles
  EXPECT_EQ(mesh->mesh(), nullptr);
  auto* body = o->AddComponent<RigidBody>();
  body->SetMass(0.0f);
  EXPECT_EQ(body->mass(), 1.0f);
  body->SetVelocity({std::nanf(""), 0, 0});
  body->AddForce({0, std::numeric_limits<float>::infinity(), 0});
  EXPECT_EQ(body->velocity(), Vec3(0.0f));
  EXPECT_EQ(body->pendingForce(), Vec3(0.0f));
  h.Step();  // an empty mesh collider adds nothing; the rest builds
  EXPECT_EQ(world().collisionObjectCount(), 1);
}

}  // namespace
}  // namespace pp
