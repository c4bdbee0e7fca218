// Axes, Euler angles and hierarchy maths in the world's left-handed, z-x-y convention.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"
#include "tests/harness/Harness.h"

namespace pp {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// An angle is the same as another modulo 360 (358.99999 vs 0 must compare equal).
void ExpectAngles(const Vec3& a, const Vec3& b) {
  for (int i = 0; i < 3; ++i) {
    float d = std::fmod(std::fabs(a[i] - b[i]), 360.0f);
    EXPECT_LT(std::min(d, 360.0f - d), 1e-3f) << "axis " << i << ": " << a[i] << " vs " << b[i];
  }
}

TEST(RotationTest, AxesTurnAsTheWorldConventionSays) {
  struct Case {
    Vec3 euler;
    Vec3 in;
    Vec3 out;
  } cases[] = {
      {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},  // positive yaw turns clockwise seen from above
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
      {{0, 140, 0}, {-1, 0, 0}, {0.76604f, 0, 0.64279f}},  // own minus-x after a yaw of 140
      {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},                  // about +x, +y tips toward +z
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},                  // about +z, +x tips toward +y
      // roll first, then pitch, then yaw: +x rolled to +y, pitched to +z, yawed to +x
      {{90, 90, 90}, {1, 0, 0}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    ExpectNear(QuatFromEuler(c.euler) * c.in, c.out);
  }
}

TEST(RotationTest, EulerAnglesRoundTripInZxyOrderWithinZeroTo360) {
  const Vec3 cases[] = {{0, 0, 0},     {0, 140, 0},   {30, 0, 0},   {0, 0, 45},  {10, 20, 30},
                        {350, 200, 5}, {80, 270, 1},  {275, 10, 90}, {0, 359.5f, 0}};
  for (const Vec3& e : cases) {
    const Vec3 back = EulerFromQuat(QuatFromEuler(e));
    ExpectAngles(back, e);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
  // Negative and large inputs come back wrapped.
  ExpectAngles(EulerFromQuat(QuatFromEuler({-30, 0, 0})), {330, 0, 0});
  ExpectAngles(EulerFromQuat(QuatFromEuler({0, 500, 0})), {0, 140, 0});
  // Straight down: pitch 90 keeps the facing in yaw.
  const Vec3 down = EulerFromQuat(QuatFromEuler({90, 30, 0}));
  EXPECT_NEAR(down.x, 90, 1e-2);
  ExpectNear(QuatFromEuler(down) * Vec3(0, 0, 1), QuatFromEuler({90, 30, 0}) * Vec3(0, 0, 1), 1e-3f);
}

class TransformTest : public ::testing::Test {
 protected:
  Harness h;
  void SetUp() override {
    h.Register(0, [](Scene&) {});
    h.Load(0);
  }
  Transform& Make(const char* name, GameObject* parent = nullptr) {
    return h.scene().CreateObject(name, parent)->transform();
  }
};

TEST_F(TransformTest, ChildFollowsParentPositionRotationAndScale) {
  Transform& parent = Make("parent");
  Transform& child = Make("child", &parent.gameObject());
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});
  child.SetLocalPosition({0, 0, 1});
  ExpectNear(child.position(), {12, 0, 0});
  ExpectAngles(child.eulerAngles(), {0, 90, 0});
  ExpectNear(child.lossyScale(), {2, 2, 2});
  child.SetPosition({10, 5, 0});
  ExpectNear(child.localPosition(), {0, 2.5f, 0});
  ExpectNear(parent.InverseTransformPoint(parent.TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(TransformTest, SetParentKeepsTheWorldPlaceUnlessAskedNotTo) {
  Transform& drone = Make("drone");
  Transform& camera = Make("camera");
  drone.SetPosition({-87.2f, 149, -12.18f});
  drone.SetEulerAngles({0, 45, 0});
  camera.SetPosition({1, 2, 3});
  camera.SetParent(&drone);
  ExpectNear(camera.position(), {1, 2, 3});
  ExpectAngles(camera.eulerAngles(), {0, 0, 0});
  drone.Translate({10, 0, 0}, Space::World);
  ExpectNear(camera.position(), {11, 2, 3});
  Transform& smoke = Make("smoke");
  smoke.SetLocalPosition({0, 1, 0});
  smoke.SetParent(&drone, false);
  ExpectNear(smoke.localPosition(), {0, 1, 0});
  ExpectNear(smoke.position(), drone.position() + Vec3(0, 1, 0));
}

TEST_F(TransformTest, TranslateAndRotateUseOwnAxesUnlessWorldIsAsked) {
  Transform& t = Make("t");
  t.Rotate({0, 90, 0});
  t.Translate({0, 0, 1});  // own forward is world +x now
  ExpectNear(t.position(), {1, 0, 0});
  t.Translate({0, 0, 1}, Space::World);
  ExpectNear(t.position(), {1, 0, 1});
  // Pitch about the own x axis after the yaw: forward tips down toward -y... and +y toward +x.
  t.Rotate({1, 0, 0}, 90);
  ExpectNear(t.up(), {1, 0, 0});
  // World rotation about y turns the whole frame, whatever the own axes are.
  Transform& w = Make("w");
  w.Rotate({0, 0, 90});
  w.Rotate({0, 1, 0}, 90, Space::World);
  ExpectNear(w.up(), {0, 0, 1});  // own +y was world -x, yawed 90 becomes +z
  ExpectNear(w.right(), {0, 1, 0});
}

TEST_F(TransformTest, LookAtPointsForwardWithWorldUp) {
  Transform& cam = Make("cam");
  cam.SetPosition({0, 10, 0});
  cam.LookAt({10, 10, 0});
  ExpectNear(cam.forward(), {1, 0, 0});
  ExpectNear(cam.up(), {0, 1, 0});
  cam.LookAt({0, 0, 10});
  ExpectNear(cam.forward(), glm::normalize(Vec3(0, -10, 10)));
  EXPECT_GT(cam.up().y, 0.0f);
  cam.LookAt({0, -5, 0});  // straight down still gives a valid frame
  ExpectNear(cam.forward(), {0, -1, 0});
  EXPECT_NEAR(glm::length(cam.up()), 1.0f, 1e-4f);
}

TEST_F(TransformTest, ChangeFlagReachesDescendantsForTheirConsumer) {
  Transform& parent = Make("parent");
  Transform& child = Make("child", &parent.gameObject());
  (void)child.position();
  child.ClearChanged();
  parent.ClearChanged();
  parent.SetLocalPosition({1, 0, 0});
  EXPECT_TRUE(child.hasChanged());
  ExpectNear(child.position(), {1, 0, 0});
  child.ClearChanged();
  parent.SetLocalPosition({2, 0, 0});
  parent.SetLocalPosition({3, 0, 0});
  EXPECT_TRUE(child.hasChanged());
  ExpectNear(child.position(), {3, 0, 0});
}

}  // namespace
}  // namespace pp
