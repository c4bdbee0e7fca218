// The camera's projection in the left-handed world: ahead is +z, +x is right, +y is up on screen,
// and screen points come back as rays through the same places.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "tests/harness/Harness.h"

namespace pp {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  Harness h;
  Camera* camera = nullptr;
  static constexpr int kW = 1280, kH = 720;
  void SetUp() override {
    h.Register(0, [](Scene&) {});
    h.Load(0);
    camera = h.scene().CreateObject("camera")->AddComponent<Camera>();
  }
};

TEST_F(CameraTest, PointsAheadMapToTheScreenAsSeen) {
  struct Case {
    std::string name;
    Vec3 world;
    bool right, top;  // which half of the screen; centre counts as neither
    bool centre;
  };
  const std::vector<Case> cases = {
      {"ahead", {0, 0, 10}, false, false, true},
      {"ahead and right", {3, 0, 10}, true, false, false},
      {"ahead and up", {0, 3, 10}, false, true, false},
      {"ahead, left and down", {-3, -3, 10}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vec3 s = camera->WorldToScreenPoint(c.world, kW, kH);
    EXPECT_NEAR(s.z, 10.0f, 1e-4f);
    if (c.centre) {
      EXPECT_NEAR(s.x, kW / 2.0f, 1e-3f);
      EXPECT_NEAR(s.y, kH / 2.0f, 1e-3f);
      continue;
    }
    EXPECT_EQ(s.x > kW / 2.0f, c.right);
    EXPECT_EQ(s.y > kH / 2.0f, c.top);
    EXPECT_GE(s.x, 0.0f);
    EXPECT_LE(s.x, kW);
  }
  EXPECT_LT(camera->WorldToScreenPoint({0, 0, -10}, kW, kH).z, 0.0f);  // behind reads negative
}

TEST_F(CameraTest, ProjectionKeepsPointsBetweenNearAndFarInsideTheDepthRange) {
  camera->nearClip = 0.5f;
  camera->farClip = 100.0f;
  const Mat4 p = camera->ProjectionMatrix(16.0f / 9.0f);
  for (float z : {0.6f, 10.0f, 99.0f}) {
    const Vec4 clip = p * Vec4(0, 0, z, 1);
    EXPECT_GT(clip.w, 0.0f);
    EXPECT_GT(clip.z / clip.w, -1.0f);
    EXPECT_LT(clip.z / clip.w, 1.0f);
  }
  const Vec4 nearer = p * Vec4(0, 0, 1, 1), farther = p * Vec4(0, 0, 50, 1);
  EXPECT_LT(nearer.z / nearer.w, farther.z / farther.w);  // depth grows with distance
  const Vec4 behind = p * Vec4(0, 0, -5, 1);
  EXPECT_LT(behind.w, 0.0f);  // clipped away
}

TEST_F(CameraTest, TurnedAndMovedCameraLooksWhereItsForwardPoints) {
  camera->transform().SetPosition({5, 2, 0});
  camera->transform().SetRotation(AngleAxis(90, {0, 1, 0}));  // yaw right: +z turns to +x
  ASSERT_NEAR(glm::length(camera->transform().forward() - Vec3(1, 0, 0)), 0.0f, 1e-5f);
  const Vec3 ahead = camera->WorldToScreenPoint({15, 2, 0}, kW, kH);
  EXPECT_NEAR(ahead.x, kW / 2.0f, 1e-2f);
  EXPECT_NEAR(ahead.y, kH / 2.0f, 1e-2f);
  // Its right is now world -z.
  EXPECT_GT(camera->WorldToScreenPoint({15, 2, -3}, kW, kH).x, kW / 2.0f);
}

TEST_F(CameraTest, ScreenPointsComeBackAsRaysThroughTheSamePlace) {
  camera->transform().SetPosition({1, 3, -4});
  camera->transform().LookAt({0, 0, 10});
  camera->viewport = {0.5f, 0, 0.5f, 1};  // the right half of the screen
  for (const Vec3& world : {Vec3(0, 0, 10), Vec3(2, 1, 6), Vec3(-3, 4, 20)}) {
    const Vec3 s = camera->WorldToScreenPoint(world, kW, kH);
    EXPECT_GE(s.x, kW / 2.0f);
    Vec3 origin, direction;
    camera->ScreenPointToRay({s.x, s.y}, kW, kH, origin, direction);
    EXPECT_NEAR(glm::length(direction), 1.0f, 1e-4f);
    const Vec3 toPoint = world - origin;
    const Vec3 miss = toPoint - direction * glm::dot(toPoint, direction);
    EXPECT_NEAR(glm::length(miss), 0.0f, 1e-2f);
  }
}

}  // namespace
}  // namespace pp
