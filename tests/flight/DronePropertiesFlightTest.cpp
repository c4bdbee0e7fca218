// The flight model: thrust by rotor speed, movement steps and their limits, fences, ceiling,
// tilt, the gauge, the per-drone tuning, beginner jitter and gusts.
#include <cmath>

#include "engine/core/Time.h"
#include "tests/flight/DronePropertiesTestScene.h"

namespace pp {
namespace {

// Checks how the drone answers rotor speed, steering, bounds, height and wind, by setting values
// on the flight model and reading the body or a public field after a frame. Start builds the map
// scene, runs its first two frames and fills props and body, so it, or the same steps done by
// hand, must come before a test reads either. Calm takes the thrust away where a velocity set by
// the test has to survive the step. A force queued in one frame stays readable in pendingForce
// until the next physics step uses it.
class DroneFlightTest : public DroneSceneTest {};

TEST_F(DroneFlightTest, ThrustFollowsTheRotorSpeedBands) {
  DroneProperties& p = Start({});
  ASSERT_FLOAT_EQ(p.droneForceMin, 1575.0f);
  p.StopDrone();  // a still body: every band reads a vertical velocity of 0
  struct Case {
    float rpm;
    float force;  // drone 1, frame time 0.02
  };
  // One unit of thrust is 1575 x 0.02 = 31.5. At 0.81 the climb gives 2 x 0.81 x 31.5 = 51.03,
  // while 0.8 falls in the hold band and gives 0.8 x 31.5 = 25.2. Sinking at 0.49 gives -0.49 x
  // 31.5 = -15.435, and below 0.2 the force no longer depends on the rotor speed.
  const Case cases[] = {
      {1.0f, 63.0f},      // climb: 2 x rpm x 1575 x dt
      {0.81f, 51.03f},    // climb
      {0.8f, 25.2f},      // hold only, not climb
      {0.5f, 15.75f},     // hold
      {0.49f, -15.435f},  // sink
      {0.2f, -6.3f},      // sink, not drop
      {0.19f, -94.5f},    // drop: -3 x 1575 x dt
      {-0.01f, -94.5f},   // one step below 0 still drops
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rpm);
    p.rpmCurrent = c.rpm;
    h.Step();
    EXPECT_NEAR(body->pendingForce().y, c.force, 1e-3f);
    // The default difficulty of 0 has no jitter and no wind, so thrust is the only force queued.
    EXPECT_EQ(body->pendingForce().x, 0.0f);
  }
}

// The limit is compared with the step before adding to it: 37 calls reach 88.8, still under 90, so
// the 38th goes through and ends at 91.2. The rest of the 60 calls add nothing. Left and forward
// count downwards, hence their negative ends.
TEST_F(DroneFlightTest, MovementStepsStopOneStepPastTheLimit) {
  DroneProperties& p = Start({});
  struct Case {
    void (DroneProperties::*move)();
    void (DroneProperties::*reset)();
    float DroneProperties::*step;
    float end;  // drone 1: step 2.4, limit 90
  };
  const Case cases[] = {
      {&DroneProperties::MoveDroneRight, &DroneProperties::ResetMovementStepRight,
       &DroneProperties::movementStepRight, 91.2f},
      {&DroneProperties::MoveDroneLeft, &DroneProperties::ResetMovementStepLeft,
       &DroneProperties::movementStepLeft, -91.2f},
      {&DroneProperties::MoveDroneForward, &DroneProperties::ResetMovementStepForward,
       &DroneProperties::movementStepForward, -91.2f},
      {&DroneProperties::MoveDroneBackward, &DroneProperties::ResetMovementStepBackward,
       &DroneProperties::movementStepBackward, 91.2f},
  };
  for (const Case& c : cases) {
    // The last pass through the loop switched the controls off, so each direction has to switch
    // them on again.
    p.controlsActivated = true;
    for (int i = 0; i < 60; ++i) (p.*c.move)();
    EXPECT_NEAR(p.*c.step, c.end, 1e-3f);
    p.controlsActivated = false;
    (p.*c.move)();
    EXPECT_NEAR(p.*c.step, c.end, 1e-3f);  // ignored with the controls off
    (p.*c.reset)();
    EXPECT_EQ(p.*c.step, 0.0f);  // the reset acts all the same
    (p.*c.move)();
    EXPECT_EQ(p.*c.step, 0.0f);
  }
  p.controlsActivated = true;
  // The diagonal move takes one full step on each of its two axes; the steps are not shortened to
  // keep the combined length at 2.4.
  p.MoveDroneBackwardLeft();
  EXPECT_FLOAT_EQ(p.movementStepBackward, 2.4f);
  EXPECT_FLOAT_EQ(p.movementStepLeft, -2.4f);
}

// A step of 10 moves the drone 10 x 0.02 = 0.2 in a frame. With the bound 0.1 ahead it stays where
// it is instead of going the 0.1 that would fit; with the bound 0.3 ahead it moves the whole 0.2.
TEST_F(DroneFlightTest, AMoveThatWouldLeaveTheBoundsIsRefusedWhole) {
  DroneProperties& p = Start({});
  p.StopDrone();
  h.Step();
  const float x0 = body->position().x;
  struct Case {
    float xMaxAhead;  // the bound, ahead of the body
    bool controls;
    float moved;
  };
  const Case cases[] = {{0.1f, true, 0.0f}, {0.3f, true, 0.2f}, {0.3f, false, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xMaxAhead);
    // The step must be 0 before the drone is put back, or the syncing frame would already move it
    // away from x0.
    p.movementStepBackward = 0.0f;
    p.drone->transform().SetPosition(Vec3(x0, 149.0f, -12.18f));
    h.Step();  // the body follows the transform
    p.droneXMax = x0 + c.xMaxAhead;
    p.controlsActivated = c.controls;
    p.movementStepBackward = 10.0f;  // 0.2 a frame along the drone's own x
    h.Step();
    EXPECT_NEAR(p.drone->transform().position().x - x0, c.moved, 1e-4f);
  }
}

// The fence takes the whole velocity away, not just the part that points outwards. At 3 units a
// second the body covers 0.06 in a frame, so a bound 1.0 ahead is not reached and the velocity
// stays.
TEST_F(DroneFlightTest, FencesStopTheBodyOnAndBeyondEachBound) {
  DroneProperties& p = Start({});
  Calm();
  struct Case {
    float DroneProperties::*bound;
    float at;  // offset of the bound from the body
    Vec3 velocity;
    bool stops;
  };
  const Case cases[] = {
      {&DroneProperties::droneZMax, 0.0f, {0, 0, 3}, true},
      {&DroneProperties::droneZMin, 0.0f, {0, 0, -3}, true},
      {&DroneProperties::droneXMax, 0.0f, {3, 0, 0}, true},
      {&DroneProperties::droneXMin, 0.0f, {-3, 0, 0}, true},
      {&DroneProperties::droneXMax, 1.0f, {3, 0, 0}, false},  // not yet there
  };
  // Kept in the order in which the loop writes them back, so a bound moved for one case cannot
  // stop the body in the next.
  const float saved[] = {p.droneZMax, p.droneZMin, p.droneXMax, p.droneXMin};
  for (const Case& c : cases) {
    p.droneZMax = saved[0], p.droneZMin = saved[1], p.droneXMax = saved[2], p.droneXMin = saved[3];
    const Vec3 b = body->position();
    // Comparing the member pointers tells which coordinate of the body the bound is measured
    // against.
    const bool zAxis =
        c.bound == &DroneProperties::droneZMax || c.bound == &DroneProperties::droneZMin;
    p.*c.bound = (zAxis ? b.z : b.x) + c.at;
    StepWithVelocity(c.velocity);
    if (c.stops) {
      EXPECT_EQ(body->velocity(), Vec3(0.0f));
    } else {
      EXPECT_NEAR(glm::length(body->velocity() - c.velocity), 0.0f, 1e-4f);
    }
  }
}

TEST_F(DroneFlightTest, AtTheCeilingTheDroneSinksSlowlyWithoutClimbThrust) {
  DroneProperties& p = Start({});
  EXPECT_FLOAT_EQ(p.droneHeightMax, 340.0f);
  // Lowering the ceiling to 1 below the body puts the drone over it without having to fly up to
  // 340.
  p.droneHeightMax = body->position().y - 1.0f;
  // 0.9 lies in the climb band and would queue 2 x 0.9 x 1575 x 0.02 = 56.7 upwards, so the 0
  // expected below shows that the ceiling held it back.
  p.rpmCurrent = 0.9f;
  StepWithVelocity(Vec3(2, 5, 2));
  EXPECT_EQ(body->velocity(), Vec3(0, -1, 0));
  EXPECT_EQ(body->pendingForce().y, 0.0f);
}

TEST_F(DroneFlightTest, RollTiltStaysInsideThreeDegreesAndReturnsToASmallResidual) {
  DroneProperties& p = Start({});
  p.ActivateDroneRotationRight();
  // 80 frames at 0.06 degrees each would add up to 4.8, so it is the limit and not the time that
  // keeps the tilt under 3. They are also enough for the way back.
  h.Step(80);
  EXPECT_GT(p.droneRotateActualX, 2.9f);
  EXPECT_LT(p.droneRotateActualX, 3.0f);
  p.DeactivateDroneRotationRight();
  h.Step(80);
  EXPECT_GT(p.droneRotateActualX, 0.0f);
  EXPECT_LT(p.droneRotateActualX, 0.06f);  // below one step of 3 x 0.02
  // The tilt does not come to rest at exactly 0, so the check with both sides held compares
  // against this value.
  const float rest = p.droneRotateActualX;
  p.ActivateDroneRotationRight();
  p.ActivateDroneRotationLeft();
  h.Step(10);
  EXPECT_FLOAT_EQ(p.droneRotateActualX, rest);  // both held: one step up, one down
}

// The needle turns by minus the rotor speed times 180 and is read back within 0 to 360: 0.5151 x
// 180 = 92.718 reads as 267.282. The first frame shows 82.5 instead, which is 0.5 x 165.
// MoveDroneUp turns the needle itself, so no frame is stepped before reading it.
TEST_F(DroneFlightTest, TheGaugeNeedleShowsTheRotorSpeed) {
  DroneProperties& p = Start({});
  Transform& needle = h.Find("GaugeArrow")->transform();
  EXPECT_NEAR(needle.localEulerAngles().z, 360.0f - 82.5f, 1e-3f);  // the first frame's factor
  p.MoveDroneUp();
  EXPECT_FLOAT_EQ(p.rpmCurrent, 0.5151f);
  EXPECT_NEAR(needle.localEulerAngles().z, 360.0f - 0.5151f * 180.0f, 1e-3f);
  // The speed may pass its limit by less than one step: 33 more calls from 0.5151 give 1.0134, and
  // the others change nothing. On the way down 68 steps end at -0.0134, just below 0, which is why
  // the thrust bands also cover a negative speed.
  for (int i = 0; i < 100; ++i) p.MoveDroneUp();
  EXPECT_GE(p.rpmCurrent, 1.01f);
  EXPECT_LT(p.rpmCurrent, 1.01f + p.rpmStep);
  for (int i = 0; i < 100; ++i) p.MoveDroneDown();
  EXPECT_LE(p.rpmCurrent, 0.0f);
  EXPECT_GT(p.rpmCurrent, -p.rpmStep);
}

TEST_F(DroneFlightTest, TheCameraPitchesBetweenSixtyAndSixtyFourAndTheEngineFollowsTheRotor) {
  DroneProperties& p = Start({});
  Transform& cam = p.camera->transform();
  cam.SetLocalEulerAngles(Vec3(50, 0, 0));
  // At 0.1 degrees a frame the way from 50 to 64 takes about 140 frames, so 200 are enough to
  // reach the limit and show that the camera stays there.
  h.Step(200);  // flag clear: tips down by 5 degrees a second until 64
  EXPECT_GE(cam.localEulerAngles().x, 64.0f);
  EXPECT_LT(cam.localEulerAngles().x, 64.2f);
  p.ActivateDroneRotationForward();
  h.Step(100);  // held: tips back up to 60
  EXPECT_LE(cam.localEulerAngles().x, 60.0f);
  EXPECT_GT(cam.localEulerAngles().x, 59.8f);

  auto* engine = p.camera->GetComponent<AudioSource>();
  p.rpmCurrent = 1.0f;
  h.Step();
  EXPECT_FLOAT_EQ(engine->pitch(), 1.0f);
  // The speed changes while muted, so a pitch still at 1.0 proves that the update was skipped.
  // Once the sound is back, the next frame catches up without a new change of speed. Both expected
  // pitches lie on 0.8 + 0.2 x rpm.
  p.rpmCurrent = 0.25f;
  p.mute = 1;  // muted: the pitch is left alone
  h.Step();
  EXPECT_FLOAT_EQ(engine->pitch(), 1.0f);
  p.mute = 0;
  h.Step();
  EXPECT_FLOAT_EQ(engine->pitch(), 0.85f);
}

// The constants expected for one drone. The force stands for both droneForceMin and droneForceMax,
// which are equal in these rows.
struct TuningCase {
  int drone;
  float rotate, force, height, maxSpeed, rpmStep;
};

class DroneTuningTest : public DroneSceneTest, public ::testing::WithParamInterface<TuningCase> {};

TEST_P(DroneTuningTest, EachDroneFliesWithItsOwnConstants) {
  const TuningCase& c = GetParam();
  DroneSceneOptions o;
  o.drone = c.drone;
  DroneProperties& p = Start(o);
  // Looser than the other checks because the expected values are given to two decimals only, such
  // as 80.67.
  EXPECT_NEAR(p.droneRotate, c.rotate, 0.01f);
  EXPECT_FLOAT_EQ(p.droneForceMin, c.force);
  EXPECT_FLOAT_EQ(p.droneForceMax, c.force);
  EXPECT_FLOAT_EQ(p.droneHeightMax, c.height);
  EXPECT_FLOAT_EQ(p.droneMaxSpeedValue, c.maxSpeed);
  EXPECT_FLOAT_EQ(p.rpmStep, c.rpmStep);
  EXPECT_FLOAT_EQ(p.droneRandomForceMax, -p.droneRandomForceMin);  // no wind: the handling range
}

// The values are matched to TuningCase by position, so a field added there must be added at the
// same place in each row.
INSTANTIATE_TEST_SUITE_P(Drones, DroneTuningTest,
                         ::testing::Values(TuningCase{1, 76.0f, 1575.0f, 340.0f, 90.0f, 0.0151f},
                                           TuningCase{4, 80.67f, 1800.0f, 380.0f, 95.0f, 0.0154f},
                                           TuningCase{7, 94.67f, 1950.0f, 420.0f, 110.0f,
                                                      0.0156f}));

// Calm clears the thrust but leaves the random force, so what remains on x is jitter alone. Each
// direction is held in turn, and the frame after it must queue nothing sideways.
TEST_F(DroneFlightTest, BeginnerJitterStopsWhileAnyDirectionIsHeld) {
  DroneSceneOptions o;
  o.difficulty = 1;
  DroneProperties& p = Start(o);
  EXPECT_FLOAT_EQ(p.droneRandomForceMax, 10.0f);
  Calm();
  void (DroneProperties::*holds[])() = {&DroneProperties::ActivateDroneRotationForward,
                                        &DroneProperties::ActivateDroneRotationBackward,
                                        &DroneProperties::ActivateDroneRotationLeft,
                                        &DroneProperties::ActivateDroneRotationRight};
  for (auto hold : holds) {
    h.Step();
    EXPECT_NE(body->pendingForce().x, 0.0f);  // nothing held: jitter
    EXPECT_LE(std::fabs(body->pendingForce().x), 10.0f);
    (p.*hold)();
    h.Step();
    EXPECT_EQ(body->pendingForce().x, 0.0f);
    EXPECT_EQ(body->pendingForce().z, 0.0f);
    // Releasing all four saves knowing which one was held, and the next pass needs jitter again in
    // its first frame.
    p.DeactivateDroneRotationForward();
    p.DeactivateDroneRotationBackward();
    p.DeactivateDroneRotationLeft();
    p.DeactivateDroneRotationRight();
  }
}

// Runs once per difficulty, which is the parameter.
class DroneGustTest : public DroneSceneTest, public ::testing::WithParamInterface<int> {
 protected:
  // The app has run longer than the first calm of 5 s before the map scene loads.
  DroneProperties& StartLate(int difficulty) {
    // An empty scene, loaded only so that the clock can run before the map exists.
    h.Register(0, [](Scene&) {});
    h.Load(0);
    h.StepSeconds(6.0f);
    DroneSceneOptions o;
    o.difficulty = difficulty;
    Build(o);
    h.Load(1);
    // The manager starts first, then the drone has its own first frame, in which a gust may
    // already begin.
    h.Step(2);
    props = h.Find("drone1")->GetComponent<DroneProperties>();
    body = h.Find("drone1")->GetComponent<RigidBody>();
    return *props;
  }
};

TEST_P(DroneGustTest, AGustStartsOnTheFirstFrameOnlyWithWind) {
  const int difficulty = GetParam();
  DroneProperties& p = StartLate(difficulty);
  // Difficulties 0 and 1 have no wind even though the first calm is over; 2 and 3 start a gust at
  // once.
  EXPECT_EQ(p.droneWindAffected, difficulty == 2 || difficulty == 3);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, DroneGustTest, ::testing::Values(0, 1, 2, 3));

TEST_F(DroneFlightTest, AGustEndsByRestoringTheVelocitiesOfItsStart) {
  h.Register(0, [](Scene&) {});
  h.Load(0);
  h.StepSeconds(6.0f);
  DroneSceneOptions o;
  o.difficulty = 3;
  Build(o);
  h.Load(1);
  h.Step(2);
  props = h.Find("drone1")->GetComponent<DroneProperties>();
  body = h.Find("drone1")->GetComponent<RigidBody>();
  DroneProperties& p = *props;
  ASSERT_TRUE(p.droneWindAffected);
  EXPECT_GE(p.droneTimeWind, 0.5f);
  EXPECT_LE(p.droneTimeWind, 1.5f);
  EXPECT_GE(p.windWaitTime, 2.0f);
  EXPECT_LE(p.windWaitTime, 4.0f);
  bool drifted = false;
  int frames = 0;
  // A gust lasts 1.5 s at most, which is 75 frames, so 200 only keep a gust that never ends from
  // hanging the test.
  while (p.droneWindAffected && frames++ < 200) {
    h.Step();
    // Remembered over the frames, because the end of the gust sets the sideways velocity back to 0
    // and a check after the loop would find nothing.
    drifted = drifted || body->velocity().x != 0.0f;
  }
  ASSERT_FALSE(p.droneWindAffected);
  EXPECT_TRUE(drifted);
  EXPECT_EQ(body->velocity(), Vec3(0, p.droneVelocityY, 0));
  EXPECT_EQ(body->angularVelocity(), Vec3(0, p.droneAngularVelocityY, 0));
  // The next calm is counted from the frame in which the gust ended, not from the gust's start.
  EXPECT_FLOAT_EQ(p.initWindWaitTime, h.engine().time().time());
}

}  // namespace
}  // namespace pp
