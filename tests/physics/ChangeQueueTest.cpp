// A step syncs only what was changed since the last one: scenery changed by code long after the
// load is still seen, and colliders removed in any order leave the world consistent and empty.
#include <string>
#include <vector>

#include "tests/physics/PhysicsFixture.h"

namespace pp {
namespace {

using ChangeQueueTest = PhysicsTest;

// Static boxes far from the action, so the changed one is one among many.
void AddScenery(Scene& scene, int count) {
  for (int i = 0; i < count; ++i) {
    AddBox(scene, "scenery", {float(i % 40) * 20.0f + 100.0f, 0, float(i / 40) * 20.0f}, {4, 4, 4});
  }
}

TEST_F(ChangeQueueTest, SceneryChangedByCodeLongAfterTheLoadIsSeenAtTheNextStep) {
  enum class Change { Moved, ParentMoved, GrandparentMoved, ParentShrunk, Resized, Disabled,
                      GrandparentDeactivated };
  struct Case {
    const char* name;
    Change change;
    float restY;  // where the body ends; below -5: it fell off
  } cases[] = {
      {"lowered", Change::Moved, -1.0f},
      {"its parent lowered", Change::ParentMoved, -1.0f},
      {"its grandparent lowered", Change::GrandparentMoved, -1.0f},
      {"its parent shrunk", Change::ParentShrunk, -100.0f},
      {"resized", Change::Resized, -100.0f},
      {"disabled", Change::Disabled, -100.0f},
      {"its grandparent deactivated", Change::GrandparentDeactivated, -100.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h(1, 0.02f);
    LoadEmptyScene(h);
    Scene& s = h.scene();
    AddScenery(s, 400);
    GameObject* top = s.CreateObject("top");
    GameObject* base = s.CreateObject("base", top);
    GameObject* floor = AddBox(s, "floor", {0, 0, 0}, {10, 1, 10});
    floor->transform().SetParent(&base->transform());
    RigidBody* drone = AddBody(s, "drone", {3, 1, 0});
    h.Step(300);  // long at rest: nothing of the scenery has changed for many steps
    ASSERT_NEAR(drone->position().y, 1.0f, 0.03f);

    switch (c.change) {
      case Change::Moved: floor->transform().SetPosition({0, -2, 0}); break;
      case Change::ParentMoved: base->transform().SetPosition({0, -2, 0}); break;
      case Change::GrandparentMoved: top->transform().SetPosition({0, -2, 0}); break;
      case Change::ParentShrunk: base->transform().SetLocalScale(Vec3(0.1f)); break;
      case Change::Resized: floor->GetComponent<BoxCollider>()->SetSize({1, 1, 1}); break;
      case Change::Disabled: floor->GetComponent<BoxCollider>()->SetEnabled(false); break;
      case Change::GrandparentDeactivated: top->SetActive(false); break;
    }
    h.Step(150);
    if (c.restY < -5.0f) {
      EXPECT_LT(drone->position().y, -5.0f);
    } else {
      EXPECT_NEAR(drone->position().y, c.restY, 0.03f);
    }
  }
}

TEST_F(ChangeQueueTest, CollidersRemovedInAnyOrderLeaveTheWorldConsistentAndEmpty) {
  // Floors in a row, a body resting on every tenth; two floors of three go in one frame, in an
  // order that moves the survivors around inside the world's own lists.
  constexpr int kFloors = 3000;
  std::vector<GameObject*> floors;
  std::vector<RigidBody*> bodies;
  for (int i = 0; i < kFloors; ++i) {
    floors.push_back(AddBox(scene(), "floor" + std::to_string(i), {float(i) * 20, 0, 0}, {10, 1, 10}));
    if (i % 10 == 0) bodies.push_back(AddBody(scene(), "body", {float(i) * 20, 1, 0}));
  }
  const int bodyCount = static_cast<int>(bodies.size());
  h.Step(100);
  ASSERT_EQ(world().collisionObjectCount(), kFloors + bodyCount);
  ASSERT_EQ(world().entryCount(), size_t(kFloors + bodyCount));
  for (int i = kFloors - 1; i >= 0; i -= 2) {  // from the back, then from the front
    if (i % 3 != 0) scene().Destroy(floors[i]);
  }
  for (int i = 0; i < kFloors; i += 2) {
    if (i % 3 != 0) scene().Destroy(floors[i]);
  }
  h.Step();
  const int kept = (kFloors + 2) / 3;
  EXPECT_EQ(world().collisionObjectCount(), kept + bodyCount);
  EXPECT_EQ(world().entryCount(), size_t(kept + bodyCount));

  // Every floor left still answers to its own object: lowered by code, its body follows it down.
  for (int i = 0; i < kFloors; i += 3) floors[i]->transform().SetPosition({float(i) * 20, -2, 0});
  h.Step(120);
  for (int b = 0; b < bodyCount; ++b) {
    SCOPED_TRACE(b);
    const int i = b * 10;
    const float expected = i % 3 == 0 ? -1.0f : -10.0f;  // on its lowered floor, or falling
    if (i % 3 == 0) {
      EXPECT_NEAR(bodies[b]->position().y, expected, 0.03f);
    } else {
      EXPECT_LT(bodies[b]->position().y, expected);
    }
  }

  for (int i = 0; i < kFloors; i += 3) scene().Destroy(floors[i]);
  for (RigidBody* b : bodies) scene().Destroy(&b->gameObject());
  h.Step();
  EXPECT_EQ(world().collisionObjectCount(), 0);
  EXPECT_EQ(world().entryCount(), 0u);

  // The emptied world takes new colliders as a fresh one does.
  AddBox(scene(), "floor", {0, 0, 0}, {10, 1, 10});
  RigidBody* drone = AddBody(scene(), "drone", {0, 3, 0});
  h.Step(150);
  EXPECT_NEAR(drone->position().y, 1.0f, 0.03f);
  EXPECT_EQ(world().collisionObjectCount(), 2);
}

}  // namespace
}  // namespace pp
