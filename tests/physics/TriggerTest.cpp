// Trigger entries: once per touching pair, to both sides, with the other collider.
#include "tests/physics/PhysicsFixture.h"

namespace pp {
namespace {

using TriggerTest = PhysicsTest;

TEST_F(TriggerTest, ReportedOncePerPairToBothSidesAndAgainAfterSeparating) {
  GameObject* zone = AddBox(scene(), "zone", {0, 0, 0}, {4, 1, 4}, true);
  zone->SetTag("hazard");
  zone->AddComponent<TriggerLog>(log);
  RigidBody* drone = AddBody(scene(), "drone", {0, 3, 0});
  drone->gameObject().SetTag("Player");
  drone->gameObject().AddComponent<TriggerLog>(log);
  drone->SetUseGravity(false);
  drone->SetVelocity({0, -5, 0});  // 0.1 a step: touches after 20 steps, leaves after 40

  h.Step(15);
  EXPECT_TRUE(log.empty());
  h.Step(10);
  const Log once{"zone<drone:Player", "drone<zone:hazard"};  // the zone registered first
  EXPECT_EQ(log, once);
  h.Step(30);  // through and out below: no response, no more reports
  EXPECT_EQ(log, once);
  EXPECT_LT(drone->position().y, -1.5f);
  EXPECT_EQ(world().touchingPairCount(), 0u);

  drone->SetVelocity({0, 5, 0});  // back up through it
  h.Step(30);
  EXPECT_EQ(log, (Log{once[0], once[1], once[0], once[1]}));
}

TEST_F(TriggerTest, ARestingBodyReportsOnceAndATriggerMovedOntoItReports) {
  AddBox(scene(), "floor", {0, 0, 0}, {10, 1, 10});
  // A trigger filling the floor's own volume: a body resting on the floor touches it.
  GameObject* skin = AddBox(scene(), "skin", {0, 0, 0}, {10, 1, 10}, true);
  skin->AddComponent<TriggerLog>(log);
  GameObject* pad = AddBox(scene(), "pad", {20, 1, 0}, {2, 2, 2}, true);
  pad->SetTag("cylinder");
  pad->AddComponent<TriggerLog>(log);
  RigidBody* drone = AddBody(scene(), "drone", {0, 1.2f, 0});
  drone->gameObject().AddComponent<TriggerLog>(log);

  h.Step(200);  // lands and rests, its contact with the skin jittering by solver amounts
  EXPECT_EQ(log, (Log{"skin<drone:Untagged", "drone<skin:Untagged"}));
  log.clear();

  pad->transform().SetPosition({0, 1, 0});  // code moves the pad onto the resting drone
  h.Step();
  EXPECT_EQ(log, (Log{"pad<drone:Untagged", "drone<pad:cylinder"}));
  h.Step(50);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_NEAR(drone->position().y, 1.0f, 0.03f);  // a trigger does not push
}

TEST_F(TriggerTest, ASeparationUnderACentimetreIsStillTouching) {
  struct Case {
    float gap;
    size_t entries;  // the drone's, after the trigger moved away by gap and back
  } cases[] = {{0.005f, 1}, {0.1f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "gap " << c.gap);
    log.clear();
    Harness h(1, 0.02f);
    LoadEmptyScene(h);
    AddBox(h.scene(), "floor", {0, 0, 0}, {10, 1, 10});
    AddBody(h.scene(), "drone", {0, 1, 0})->gameObject().AddComponent<TriggerLog>(log);
    GameObject* gate = AddBox(h.scene(), "gate", {1, 1, 0}, {1, 1, 1}, true);  // face to face
    h.Step(5);
    ASSERT_EQ(log, (Log{"drone<gate:Untagged"}));
    gate->transform().SetPosition({1 + c.gap, 1, 0});
    h.Step(2);
    gate->transform().SetPosition({1, 1, 0});
    h.Step(2);
    EXPECT_EQ(log.size(), c.entries);
  }
}

TEST_F(TriggerTest, TriggersRideOnTheirBodyAndKinematicBodiesReport) {
  // A drone whose solid box sits inside a larger trigger box, drifting toward a solid wall.
  RigidBody* drone = AddBody(scene(), "drone", {0, 5, 0});
  auto* halo = drone->gameObject().AddComponent<BoxCollider>();
  halo->SetSize({3, 3, 3});
  halo->SetTrigger(true);
  drone->gameObject().AddComponent<TriggerLog>(log);
  drone->SetUseGravity(false);
  drone->SetVelocity({5, 0, 0});
  GameObject* wall = AddBox(scene(), "wall", {4, 5, 0}, {1, 10, 10});  // halo reaches it at x 2
  wall->AddComponent<TriggerLog>(log);
  // A kinematic pad with a trigger, moved by code onto a resting box.
  AddBox(scene(), "ground", {0, 0, -20}, {10, 1, 10});
  RigidBody* box = AddBody(scene(), "box", {0, 1, -20});
  box->gameObject().AddComponent<TriggerLog>(log);
  GameObject* padObject = AddBox(scene(), "pad", {20, 1, -20}, {2, 2, 2}, true);
  padObject->AddComponent<RigidBody>()->SetKinematic(true);
  padObject->AddComponent<TriggerLog>(log);

  h.Step(10);  // the halo travels to x 1.0 plus its half 1.5: not yet at the wall (3.5)
  EXPECT_TRUE(log.empty());  // its own solid box inside it is no pair
  h.Step(15);
  EXPECT_EQ(log, (Log{"drone<wall:Untagged", "wall<drone:Untagged"}));
  log.clear();

  padObject->transform().SetPosition({0, 1, -20});
  h.Step();
  // A kinematic trigger meets static colliders too: the ground it now overlaps reports first.
  EXPECT_EQ(log, (Log{"pad<ground:Untagged", "box<pad:Untagged", "pad<box:Untagged"}));
  EXPECT_NEAR(box->position().y, 1.0f, 0.03f);
}

// Keeps the collider it was last told about.
class LastOther : public Component {
 public:
  Collider* other = nullptr;
  void OnTriggerEnter(Collider& c) override { other = &c; }
};

TEST_F(TriggerTest, TheOtherColliderIsTheOneThatTouched) {
  RigidBody* drone = AddBody(scene(), "drone", {0, 5, 0});  // a box on the left, one on the right
  auto* left = drone->gameObject().GetComponent<BoxCollider>();
  left->SetCenter({-1, 0, 0});
  auto* right = drone->gameObject().AddComponent<BoxCollider>();
  right->SetCenter({1, 0, 0});
  drone->SetUseGravity(false);
  drone->SetVelocity({5, 0, 0});
  auto* wall = AddBox(scene(), "wall", {3, 5, 0}, {1, 10, 10}, true)->AddComponent<LastOther>();
  auto* post = AddBox(scene(), "post", {-2, 5, 0}, {1, 10, 10}, true)->AddComponent<LastOther>();
  h.Step(15);  // the right box reaches the wall after 10
  EXPECT_EQ(wall->other, right);
  EXPECT_EQ(post->other, left);  // touched at the start, before the drone drew away
}

// On the first entry it destroys its own object and disables the trigger it touched.
class Crasher : public Component {
 public:
  explicit Crasher(Log& log) : log_(log) {}
  void OnTriggerEnter(Collider& other) override {
    log_.push_back(gameObject().name() + "<" + other.gameObject().name());
    scene().Destroy(&gameObject());
    other.SetEnabled(false);
  }

 private:
  Log& log_;
};

TEST_F(TriggerTest, HandlersMayDestroyAndDisableWhatIsBeingReported) {
  GameObject* first = AddBox(scene(), "first", {0, 0, 0}, {4, 1, 4}, true);
  GameObject* second = AddBox(scene(), "second", {0, 0, 0}, {4, 1, 4}, true);
  first->AddComponent<TriggerLog>(log);
  second->AddComponent<TriggerLog>(log);
  RigidBody* drone = AddBody(scene(), "drone", {0, 0.5f, 0});  // touches both in its first step
  drone->SetUseGravity(false);
  drone->gameObject().AddComponent<Crasher>(log);

  h.Step();
  // The first pair is told on both sides; the drone is going, so the second pair is not told.
  EXPECT_EQ(log, (Log{"first<drone:Untagged", "drone<first"}));
  EXPECT_FALSE(first->GetComponent<BoxCollider>()->enabled());
  EXPECT_EQ(scene().Find("drone"), nullptr);
  h.Step(5);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(world().collisionObjectCount(), 1);  // only the second trigger is left
}

}  // namespace
}  // namespace pp
