// Rotors, spinning decorations, the path arrow and the pause button.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "flight/DroneProperties.h"
#include "flight/PathArrowManager.h"
#include "flight/Pause.h"
#include "flight/Rotate.h"
#include "flight/RotateRotor.h"
#include "state/Keys.h"
#include "tests/harness/Harness.h"

namespace pp {
namespace {

constexpr float kDt = 0.02f;  // 20 degrees of a rotor per frame

// Starts each test with an empty scene. The tests add their own objects and set their fields
// before the first step, so the components run with everything in place.
class DecorationsTest : public ::testing::Test {
 protected:
  Harness h{1, kDt};
  void SetUp() override {
    h.Register(1, [](Scene&) {});
    h.Load(1);
  }
  Scene& s() { return h.scene(); }
};

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(DecorationsTest, RotorsSpinByTheirSenseUntilStopped) {
  GameObject* drone = s().CreateObject("drone1");
  RotateRotor* rotors[4];
  for (int i = 0; i < 4; ++i) {
    GameObject* r = s().CreateObject("rotor", drone);
    rotors[i] = r->AddComponent<RotateRotor>();
    // Odd rotors turn the other way, which gives two of each sense: one to stop and one to keep
    // turning.
    rotors[i]->ccw = (i % 2) == 1;  // alternating, as on the drone models
  }
  h.Step(3);  // 3 x 1000 deg/s x 0.02 s = 60 degrees
  for (int i = 0; i < 4; ++i) {
    const Vec3 e = rotors[i]->transform().localEulerAngles();
    // Angles are read back from 0 to 360, so 60 degrees in the negative sense appears as 300.
    EXPECT_NEAR(e.z, rotors[i]->ccw ? 300.0f : 60.0f, 1e-3f) << i;
    EXPECT_NEAR(e.x, 0.0f, 1e-3f);
    EXPECT_NEAR(e.y, 0.0f, 1e-3f);
  }
  // Stopping works per rotor. In the two frames that follow, the stopped pair holds its angle
  // while the others turn 40 degrees more, from 60 to 100 and from 300 to 260.
  rotors[0]->StopRotors();
  rotors[1]->StopRotors();
  h.Step(2);
  EXPECT_NEAR(rotors[0]->transform().localEulerAngles().z, 60.0f, 1e-3f);
  EXPECT_NEAR(rotors[1]->transform().localEulerAngles().z, 300.0f, 1e-3f);
  EXPECT_NEAR(rotors[2]->transform().localEulerAngles().z, 100.0f, 1e-3f);
  EXPECT_NEAR(rotors[3]->transform().localEulerAngles().z, 260.0f, 1e-3f);
}

TEST_F(DecorationsTest, RotateTurnsItsObjectAboutThatObjectsOwnY) {
  GameObject* windmill = s().CreateObject("windmill");
  windmill->transform().SetLocalEulerAngles({0, 0, 90});  // lying on its side: own y is world -x
  auto* spinner = s().CreateObject("decorations")->AddComponent<Rotate>();
  spinner->rotateObject = windmill;
  const Vec3 up = windmill->transform().up();
  const Vec3 forward = windmill->transform().forward();
  h.Step(450);                                 // 10 deg/s for 9 s: a quarter turn
  ExpectNear(windmill->transform().up(), up);  // turned about its own y, not the world's
  // The dot product of two unit vectors is the cosine of the angle between them. This gives the
  // size of the turn but not its sense, and the tolerance leaves room for rounding over 450 small
  // steps.
  const float turned = std::acos(glm::dot(windmill->transform().forward(), forward)) * kRadToDeg;
  EXPECT_NEAR(turned, 90.0f, 0.05f);
  // The identity rotation, w first: the component turns the object it refers to, not the one it
  // sits on.
  EXPECT_EQ(spinner->transform().localRotation(), Quat(1, 0, 0, 0));  // the carrier stays put

  s().Destroy(windmill);
  h.Step(2);  // a destroyed decoration is skipped
}

TEST_F(DecorationsTest, PathArrowPointsAtThePadKeepingWorldUp) {
  GameObject* arrow = s().CreateObject("PathArrow");
  arrow->transform().SetPosition({0, 10, 0});
  auto* manager = s().CreateObject("InternalServices")->AddComponent<PathArrowManager>();
  manager->arrow = arrow;
  GameObject* pad = s().CreateObject("LandingPoint");
  pad->SetTag("landing_point");
  // The arrow is at height 10, so these pads lie below it, level with it, steeply down and steeply
  // up. None is exactly above or below, where world up could not settle which way is right.
  const Vec3 pads[] = {{30, 0, 40}, {-100, 10, 0}, {0, -50, -5}, {7, 300, 7}};
  for (Vec3 p : pads) {
    SCOPED_TRACE(p.x);
    // The pad moves between frames with the same manager running, so the arrow has to be aimed
    // anew in each frame, not just at the start.
    pad->transform().SetPosition(p);
    h.Step();
    const Transform& t = arrow->transform();
    ExpectNear(t.forward(), glm::normalize(p - Vec3(0, 10, 0)));
    EXPECT_NEAR(t.right().y, 0.0f, 1e-5f);  // no roll: its right stays level
    EXPECT_GT(t.up().y, 0.0f);              // and it stays upright
  }
}

TEST_F(DecorationsTest, PauseButtonPausesTheSavedDroneEvenAfterACrash) {
  // The button is given no drone; the saved number 3 decides that drone3 is the one to pause.
  h.store().SetInt(keys::kCurrentDrone, 3);
  GameObject* d = s().CreateObject("drone3");
  auto* body = d->AddComponent<RigidBody>();
  auto* dp = d->AddComponent<DroneProperties>();
  dp->SetEnabled(false);  // only the pause path runs
  dp->drone = d;
  GameObject* camera = s().CreateObject("Main Camera");
  GameObject* landing = s().CreateObject("CameraLanding");
  GameObject* pause = s().CreateObject("CameraPause");
  GameObject* crash = s().CreateObject("CameraCrash");
  // The flight and landing cameras stay on, so that the checks after the pause can see them being
  // switched off.
  pause->SetActive(false);
  crash->SetActive(false);
  dp->camera = camera;
  dp->cameraLanding = landing;
  dp->cameraPause = pause;
  dp->cameraCrash = crash;
  auto* button = s().CreateObject("PauseButton")->AddComponent<Pause>();
  h.Step();
  // Called directly, so it crashes the drone even though the component is disabled and gets no
  // updates.
  dp->BatteryEmpty();  // crashed: the crash camera over the flight camera
  ASSERT_TRUE(dp->droneCrashed);
  ASSERT_TRUE(crash->activeSelf());

  button->OnGamePause();
  EXPECT_FALSE(camera->activeSelf());
  EXPECT_FALSE(landing->activeSelf());
  EXPECT_TRUE(pause->activeSelf());
  // With all axes frozen, physics can neither move nor turn the drone during the pause.
  EXPECT_EQ(body->constraints(), static_cast<uint32_t>(kFreezeAll));
}

// The save names drone 4 but only drone1 exists. Its pause camera is wired up, so a button that
// fell back to another drone would switch that camera on and fail the check.
TEST_F(DecorationsTest, PauseWithoutTheFlownDroneDoesNothing) {
  h.store().SetInt(keys::kCurrentDrone, 4);
  GameObject* pause = s().CreateObject("CameraPause");
  pause->SetActive(false);
  auto* dp = s().CreateObject("drone1")->AddComponent<DroneProperties>();
  dp->SetEnabled(false);
  dp->cameraPause = pause;
  auto* button = s().CreateObject("PauseButton")->AddComponent<Pause>();
  h.Step();
  button->OnGamePause();
  EXPECT_FALSE(pause->activeSelf());
}

}  // namespace
}  // namespace pp
