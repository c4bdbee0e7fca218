// Bodies under gravity, forces, constraints and drag, in the real Bullet world.
#include <cmath>
#include <functional>

#include "engine/math/Rotation.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/MeshCollider.h"
#include "tests/physics/PhysicsFixture.h"

namespace pp {
namespace {

using BodyTest = PhysicsTest;

// Corners and faces of a unit cube centred on the origin.
MeshCollider::Mesh CubeMesh() {
  MeshCollider::Mesh m;
  for (int i = 0; i < 8; ++i)
    m.vertices.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
  m.indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
               2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
  return m;
}

TEST(BodyRestTest, FallsAndComesToRestOnTheFloor) {
  using Build = std::function<void(Scene&)>;
  const Build boxFloor = [](Scene& s) { AddBox(s, "floor", {0, 0, 0}, {10, 1, 10}); };  // top 0.5
  struct Case {
    const char* name;
    Build floor;
    std::function<void(GameObject&)> body;  // colliders for the falling object
    Vec3 start;
    float restY;  // the object's y at rest
  } cases[] = {
      {"box on box",
       boxFloor,
       [](GameObject& o) { o.AddComponent<BoxCollider>(); },
       {0, 3, 0},
       1.0f},
      {"cylinder on box",
       boxFloor,
       [](GameObject& o) { o.AddComponent<CylinderCollider>(); },
       {0, 3, 0},
       1.0f},
      {"hull of a mesh on a body",
       boxFloor,
       [](GameObject& o) {
         o.AddComponent<MeshCollider>()->SetMesh(
             std::make_shared<const MeshCollider::Mesh>(CubeMesh()));
       },
       {0, 3, 0},
       1.01f},  // a hull keeps its small margin outside
      {"two boxes make one body",
       boxFloor,
       [](GameObject& o) {
         o.AddComponent<BoxCollider>()->SetCenter({-0.6f, 0, 0});
         o.AddComponent<BoxCollider>()->SetCenter({0.6f, 0, 0});
       },
       {0, 3, 0},
       1.0f},
      {"collider offset on the body",
       boxFloor,
       [](GameObject& o) {
         o.AddComponent<BoxCollider>()->SetCenter({0, 0.5f, 0});
       },
       {0, 3, 0},
       0.5f},
      {"box on a triangle-mesh floor",
       [](Scene& s) {
         MeshCollider::Mesh quad;
         quad.vertices = {{-5, 0.5f, -5}, {5, 0.5f, -5}, {5, 0.5f, 5}, {-5, 0.5f, 5}};
         quad.indices = {0, 1, 2, 0, 2, 3};
         s.CreateObject("floor")->AddComponent<MeshCollider>()->SetMesh(
             std::make_shared<const MeshCollider::Mesh>(quad));
       },
       [](GameObject& o) { o.AddComponent<BoxCollider>(); },
       {0, 3, 0},
       1.0f},
      {"floor scaled by its object",
       [](Scene& s) {
         AddBox(s, "floor", {0, 0, 0}, {1, 1, 1})->transform().SetLocalScale({4, 1, 4});
       },
       [](GameObject& o) { o.AddComponent<BoxCollider>(); },
       {1.5f, 3, 0},
       1.0f},  // misses unscaled
      {"floor scaled by its parent",
       [](Scene& s) {
         GameObject* parent = s.CreateObject("map");
         parent->transform().SetLocalScale({10, 2, 10});
         AddBox(s, "floor", {0, 0, 0}, {1, 1, 1})
             ->transform()
             .SetParent(&parent->transform(), false);
       },
       [](GameObject& o) { o.AddComponent<BoxCollider>(); },
       {3, 3, 0},
       1.5f},  // top at 1
      {"floor collider offset down",
       [](Scene& s) {
         AddBox(s, "floor", {0, 0, 0}, {10, 1, 10})
             ->GetComponent<BoxCollider>()
             ->SetCenter({0, -1, 0});
       },
       [](GameObject& o) { o.AddComponent<BoxCollider>(); },
       {0, 3, 0},
       0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h(1, 0.02f);
    LoadEmptyScene(h);
    c.floor(h.scene());
    GameObject* o = h.scene().CreateObject("drone");
    o->transform().SetPosition(c.start);
    c.body(*o);
    auto* body = o->AddComponent<RigidBody>();
    h.Step(150);
    EXPECT_NEAR(o->transform().position().y, c.restY, 0.03f);
    EXPECT_NEAR(body->position().y, c.restY, 0.03f);
    EXPECT_LT(glm::length(body->velocity()), 0.05f);
  }
}

TEST_F(BodyTest, GravityIsPerBodyAndFollowsTheWorld) {
  RigidBody* floating = AddBody(scene(), "floating", {0, 10, 0});
  floating->SetUseGravity(false);
  RigidBody* falling = AddBody(scene(), "falling", {5, 10, 0});
  h.Step(50);  // 1 s
  EXPECT_FLOAT_EQ(floating->position().y, 10.0f);
  EXPECT_EQ(floating->velocity(), Vec3(0.0f));
  EXPECT_NEAR(falling->velocity().y, -9.81f, 1e-3f);

  world().SetGravity({2, 0, 0});  // bodies already built take the new gravity
  falling->SetVelocity(Vec3(0.0f));
  h.Step(50);
  EXPECT_NEAR(falling->velocity().x, 2.0f, 1e-3f);
  EXPECT_NEAR(falling->velocity().y, 0.0f, 1e-5f);
  EXPECT_EQ(floating->velocity(), Vec3(0.0f));
}

// A body's gravity scale multiplies the world's gravity, set before or after the body is built,
// and keeps applying when the world's gravity changes; a scale that is not finite is refused.
TEST_F(BodyTest, GravityScaleMultipliesTheWorldsGravity) {
  RigidBody* before = AddBody(scene(), "before", {0, 10, 0});
  before->SetGravityScale(2.5f);  // kept until the body is built
  RigidBody* after = AddBody(scene(), "after", {5, 10, 0});
  RigidBody* plain = AddBody(scene(), "plain", {10, 10, 0});
  h.Step(1);
  after->SetGravityScale(-0.5f);  // on a built body, upward
  after->SetVelocity(Vec3(0.0f));
  before->SetVelocity(Vec3(0.0f));
  plain->SetVelocity(Vec3(0.0f));
  h.Step(50);  // 1 s
  EXPECT_NEAR(before->velocity().y, -2.5f * 9.81f, 1e-3f);
  EXPECT_NEAR(after->velocity().y, 0.5f * 9.81f, 1e-3f);
  EXPECT_NEAR(plain->velocity().y, -9.81f, 1e-3f);

  before->SetGravityScale(std::nanf(""));
  EXPECT_FLOAT_EQ(before->gravityScale(), 2.5f);
  world().SetGravity({0, -2, 0});
  before->SetVelocity(Vec3(0.0f));
  h.Step(50);
  EXPECT_NEAR(before->velocity().y, -5.0f, 1e-3f);
  before->SetUseGravity(false);  // off still means none, whatever the scale
  before->SetVelocity(Vec3(0.0f));
  h.Step(50);
  EXPECT_EQ(before->velocity(), Vec3(0.0f));
}

// A descent cushion holds a slow sink (gravity 9.81 against 2 x the sink speed settles at about
// 4.9 units/s), fades between its two speeds, lets a faster fall go on freely, never pushes a
// climbing body, and refuses settings out of order.
TEST_F(BodyTest, ADescentCushionHoldsASlowSinkAndLetsAFastFallThrough) {
  RigidBody* slow = AddBody(scene(), "slow", {0, 500, 0});
  RigidBody* fast = AddBody(scene(), "fast", {5, 500, 0});
  RigidBody* rising = AddBody(scene(), "rising", {10, 500, 0});
  for (RigidBody* b : {slow, fast, rising}) b->SetDescentCushion(2.0f, 6.0f, 10.0f);
  const struct {
    float vy, push;
  } kCases[] = {{1.0f, 0.0f}, {0.0f, 0.0f}, {-3.0f, 6.0f}, {-6.0f, 12.0f}, {-8.0f, 6.0f},
                {-10.0f, 0.0f}, {-30.0f, 0.0f}};
  for (const auto& c : kCases) EXPECT_FLOAT_EQ(slow->DescentCushion(c.vy), c.push) << c.vy;
  h.Step(1);
  slow->SetVelocity(Vec3(0.0f));
  fast->SetVelocity(Vec3(0, -12, 0));
  rising->SetVelocity(Vec3(0, 5, 0));
  h.Step(250);  // 5 s
  EXPECT_NEAR(slow->velocity().y, -9.81f / 2.0f, 0.05f);
  EXPECT_LT(fast->velocity().y, -12.0f - 9.81f * 4.5f);  // in free fall the whole time
  EXPECT_NEAR(rising->velocity().y, slow->velocity().y, 0.05f);  // rose, then sank the same

  slow->SetDescentCushion(1.0f, 8.0f, 4.0f);  // gone before full: refused
  EXPECT_FLOAT_EQ(slow->DescentCushion(-6.0f), 12.0f);
}

TEST(BodyForceTest, AForceActsInTheNextStepOnlyAndOnce) {
  struct Case {
    const char* name;
    float frameDt;
    int framesBefore;
    int steps[3];  // physics steps in each of the three frames after AddForce
    float vx[3];   // and the velocity after each
  } cases[] = {
      {"a step every frame", 0.02f, 1, {1, 1, 1}, {0.1f, 0.1f, 0.1f}},
      {"a frame without a step waits for the next", 1.0f / 60.0f, 6, {0, 1, 1}, {0.0f, 0.1f, 0.1f}},
      {"two steps in a frame: only the first", 0.04f, 1, {2, 2, 2}, {0.1f, 0.1f, 0.1f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h(1, c.frameDt);
    LoadEmptyScene(h);
    RigidBody* body = AddBody(h.scene(), "drone", {0, 10, 0}, Vec3(1.0f), 2.0f);
    body->SetUseGravity(false);
    h.Step(c.framesBefore);
    body->AddForce({10, 0, 0});  // 10 N on 2 kg for one 0.02 s step: 0.1 m/s
    for (int f = 0; f < 3; ++f) {
      h.Step();
      EXPECT_EQ(h.engine().fixedStepsLastFrame(), c.steps[f]) << "frame " << f;
      EXPECT_NEAR(body->velocity().x, c.vx[f], 1e-5f) << "frame " << f;
    }
    EXPECT_EQ(body->pendingForce(), Vec3(0.0f));
  }
}

TEST_F(BodyTest, FreezingAllStopsAFallAndReleasingResumesIt) {
  RigidBody* body = AddBody(scene(), "drone", {0, 20, 0});
  h.Step(10);
  ASSERT_LT(body->velocity().y, -1.0f);
  body->FreezeAll();
  EXPECT_EQ(body->constraints(), kFreezeAll);
  EXPECT_EQ(body->velocity(), Vec3(0.0f));
  EXPECT_EQ(body->angularVelocity(), Vec3(0.0f));
  const Vec3 held = body->position();
  body->AddForce({0, 100, 0});
  body->SetVelocity({1, 2, 3});  // as the flight code may while the drone is paused
  h.Step(25);
  EXPECT_NEAR(glm::length(body->position() - held), 0.0f, 1e-6f);
  EXPECT_EQ(body->velocity(), Vec3(0.0f));

  body->ReleaseAll();
  h.Step(10);
  EXPECT_LT(body->velocity().y, -1.0f);
  EXPECT_LT(body->position().y, held.y - 0.1f);
}

TEST_F(BodyTest, FreezingOneAxisKeepsItWhileTheOthersMove) {
  RigidBody* body = AddBody(scene(), "drone", {0, 5, 0});
  body->FreezePosition(false, true, false);
  body->FreezeRotation(false, true, false);
  EXPECT_EQ(body->constraints(), uint32_t{kFreezePositionY | kFreezeRotationY});
  body->SetAngularDrag(0.0f);
  body->SetAngularVelocity({1, 1, 0});
  for (int i = 0; i < 20; ++i) {
    body->AddForce({10, 0, 0});
    h.Step();
  }
  EXPECT_FLOAT_EQ(body->position().y, 5.0f);  // gravity pulls, the axis holds
  EXPECT_NEAR(body->velocity().x, 20 * 10 * 0.02f, 1e-4f);
  EXPECT_GT(body->position().x, 0.5f);
  EXPECT_EQ(body->angularVelocity().y, 0.0f);
  EXPECT_NEAR(body->angularVelocity().x, 1.0f, 1e-4f);
}

TEST_F(BodyTest, SettingsMadeBeforeTheFirstStepApplyWhenTheBodyIsBuilt) {
  RigidBody* frozen = AddBody(scene(), "frozen", {0, 10, 0});
  frozen->FreezeAll();
  RigidBody* moving = AddBody(scene(), "moving", {5, 10, 0});
  moving->SetUseGravity(false);
  moving->SetAngularDrag(0.0f);
  moving->SetVelocity({3, 0, 0});
  moving->SetAngularVelocity({0, 1, 0});         // radians per second
  EXPECT_EQ(moving->velocity(), Vec3(3, 0, 0));  // read back before any step
  h.Step();
  EXPECT_EQ(frozen->position(), Vec3(0, 10, 0));
  EXPECT_NEAR(moving->velocity().x, 3.0f, 1e-5f);
  EXPECT_NEAR(moving->angularVelocity().y, 1.0f, 1e-5f);
  EXPECT_NEAR(moving->position().x, 5.06f, 1e-5f);
  // 0.02 rad about +y in one step, written back to the transform.
  const Quat expected = AngleAxis(0.02f * kRadToDeg, {0, 1, 0});
  EXPECT_NEAR(std::abs(glm::dot(moving->transform().rotation(), expected)), 1.0f, 1e-6f);
}

TEST_F(BodyTest, DragScalesTheVelocityEachStep) {
  struct Case {
    float drag, angularDrag;
  } cases[] = {{0.0f, 0.0f}, {0.5f, 1.0f}, {2.0f, 5.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "drag " << c.drag << " angular " << c.angularDrag);
    RigidBody* body = AddBody(scene(), "drone", {0, 10, 0});
    body->SetUseGravity(false);
    body->SetDrag(c.drag);
    body->SetAngularDrag(c.angularDrag);
    body->SetVelocity({10, 0, 0});
    body->SetAngularVelocity({0, 2, 0});
    h.Step(10);
    const float keep = std::pow(1.0f / (1.0f + c.drag * 0.02f), 10.0f);
    const float keepAngular = std::pow(1.0f / (1.0f + c.angularDrag * 0.02f), 10.0f);
    EXPECT_NEAR(body->velocity().x, 10.0f * keep, 1e-3f);
    EXPECT_NEAR(body->angularVelocity().y, 2.0f * keepAngular, 1e-4f);
    scene().Destroy(&body->gameObject());
    h.Step();
  }
}

}  // namespace
}  // namespace pp
