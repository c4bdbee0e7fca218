// A physics step in a running scene allocates nothing once warmed up.
#include "engine/physics/MeshCollider.h"
#include "tests/physics/BulletAllocations.h"
#include "tests/physics/PhysicsFixture.h"
#include "tests/support/AllocationCounter.h"

namespace pp {
namespace {

// Goes down and up through a trigger, so pairs begin and end over and over.
class Shuttle : public Component {
 public:
  RigidBody* body = nullptr;
  float speed = -4.0f;
  void Update() override {
    const float y = body->position().y;
    if (y < -2.0f) speed = 4.0f;
    if (y > 2.0f) speed = -4.0f;
    body->SetVelocity({body->velocity().x, speed, 0});
    body->AddForce({0.5f - body->position().x, 0, 0});  // a spring about x 0.5: it stays near
  }
};

// Counts trigger entries without allocating.
class EntryCounter : public Component {
 public:
  int entries = 0;
  void OnTriggerEnter(Collider&) override { ++entries; }
};

TEST(StepAllocationTest, AWarmStepAllocatesNothing) {
  Harness h(1, 0.02f);
  LoadEmptyScene(h);
  Scene& s = h.scene();
  AddBox(s, "floor", {0, -10, 0}, {20, 1, 20});
  for (int i = 0; i < 20; ++i) {
    AddBox(s, "building", {float(i % 5) * 4 - 8, -8, float(i / 5) * 4 - 6}, {2, 3, 2});
  }
  MeshCollider::Mesh quad;
  quad.vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
  quad.indices = {0, 1, 2, 0, 2, 3};
  GameObject* sheet = s.CreateObject("sheet");  // a trigger mesh across the path
  sheet->transform().SetPosition({0, 1, 0});
  auto* mesh = sheet->AddComponent<MeshCollider>();
  mesh->SetMesh(std::move(quad.vertices), std::move(quad.indices));
  mesh->SetTrigger(true);
  auto* zone = AddBox(s, "zone", {0, 0, 0}, {4, 1, 4}, true)->AddComponent<EntryCounter>();
  AddBody(s, "resting", {0, -9, 0});
  RigidBody* body = AddBody(s, "shuttle", {0, 2, 0});
  body->SetUseGravity(false);
  body->SetDrag(1.0f);
  auto* shuttle = body->gameObject().AddComponent<Shuttle>();
  shuttle->body = body;
  h.Step(300);  // warm-up: several passes through the zone and the sheet
  ASSERT_GE(zone->entries, 4);
  const int warm = zone->entries;
  MeshCollider::WaitForTrees();  // the sheet's tree is built: no other thread allocates meanwhile

  PhysicsWorld& world = *s.module<PhysicsWorld>();
  CountBulletAllocations();
  AllocationCounter::Start();
  for (int i = 0; i < 300; ++i) {
    shuttle->Update();  // what a frame's update does to the body
    world.FixedStep(0.02f);
  }
  EXPECT_EQ(AllocationCounter::Stop(), 0);
  EXPECT_GE(zone->entries, warm + 4);  // pairs kept beginning while counted
}

}  // namespace
}  // namespace pp
