// The guided first flight on the real Industrial scene, played by fingers: each dialog freezes
// the drone and only its button goes on, each control group works only from its own stage, the
// battery never drains, the indicators turn done, the completion is saved and the reload flies an
// ordinary level 1. Skipping works at every stage; a crash leaves the guide to run again.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "landing/LandingPoint.h"
#include "tests/tutorial/FirstFlightFixture.h"

namespace pp {
namespace {

struct Switches {
  bool rotation, movement, altitude;
};

class GuidedFlight : public FirstFlight {
 protected:
  void ExpectSwitches(Switches s) {
    EXPECT_EQ(input().rotationActive, s.rotation);
    EXPECT_EQ(input().movementActive, s.movement);
    EXPECT_EQ(input().altitudeActive, s.altitude);
  }
  // Holds each group's key for a while and tells which groups moved the drone.
  Switches Probe() {
    Switches moved{};
    const float yaw0 = yaw();
    HoldKey(Key::D, 20);  // rightward only: a turn left of 0 would read as past the mark
    moved.rotation = std::fabs(yaw() - yaw0) > 0.5f;
    const float rpm0 = props().rpmCurrent;
    HoldKey(Key::W, 10);
    moved.altitude = props().rpmCurrent > rpm0;
    HoldKey(Key::S, 10);  // and back
    Press(Key::Up, true);
    h.Step(3);
    moved.movement = props().movementStepForward != 0.0f;
    Press(Key::Up, false);
    h.Step(1);
    return moved;
  }
  // The drone stays where it is for a second, whatever the fingers do.
  void ExpectFrozen() {
    EXPECT_TRUE(Frozen());
    const Vec3 before = position();
    for (Key k : {Key::Up, Key::Left, Key::W, Key::S}) HoldKey(k, 10);
    h.Step(20);
    const Vec3 after = position();
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
    EXPECT_NEAR(after.z, before.z, 1e-3f);
  }
  void ExpectIndicators(int done) {
    for (int m = 1; m <= 3; ++m) {
      EXPECT_EQ(SpriteOf("Mission" + std::to_string(m) + "Indicator"),
                m <= done ? sprites::kMissionDone : sprites::kMissionOpen)
          << m;
    }
  }
};

TEST_F(GuidedFlight, PlayedThroughByTouchEndsCompletedAndReloadsAnOrdinaryFlight) {
  Start();
  const int gold = h.store().GetInt(keys::kOverallScore);

  // Dialog 1 over a frozen drone, every group off, the countdown stopped.
  EXPECT_TRUE(tutorial().checkState);
  EXPECT_EQ(ShownDialog(), 1);
  EXPECT_TRUE(On<Button>("SkipButton"));
  EXPECT_EQ(TextOf("TextTut1"), "Rotate drone along path arrow with rotate controls.");
  ExpectIndicators(0);
  ExpectSwitches({false, false, false});
  EXPECT_FALSE(battery().batteryCounterEnabled);
  ExpectFrozen();
  h.StepSeconds(20);  // longer than drone 1's battery segment
  EXPECT_EQ(battery().batteryPadalu, 5);
  EXPECT_EQ(SpriteOf("ControlRight"), sprites::kPadFrame);
  EXPECT_EQ(SpriteOf("Control"), sprites::kPadFrame);

  // Mission 1: only yaw works.
  TapDialog(1);
  EXPECT_EQ(ShownDialog(), 0);
  EXPECT_FALSE(Frozen());
  EXPECT_EQ(SpriteOf("ControlRight"), sprites::kPadRightYawLit);
  const Switches stage1 = Probe();
  EXPECT_TRUE(stage1.rotation);
  EXPECT_FALSE(stage1.movement);
  EXPECT_FALSE(stage1.altitude);
  TurnPastTheMark();
  EXPECT_GT(yaw(), 140.0f);
  ExpectIndicators(1);
  EXPECT_EQ(ShownDialog(), 2);
  ExpectSwitches({false, false, false});
  const float yawAtDialog = yaw();
  ExpectFrozen();
  HoldKey(Key::D, 20);
  EXPECT_FLOAT_EQ(yaw(), yawAtDialog);  // the yaw went off with the mission

  // Mission 2: movement and yaw, no rotor speed.
  TapDialog(2);
  EXPECT_EQ(ShownDialog(), 0);
  EXPECT_EQ(SpriteOf("Control"), sprites::kPadLeftLit);
  EXPECT_EQ(SpriteOf("ControlRight"), sprites::kPadRightYawLit);
  const Switches stage2 = Probe();
  EXPECT_TRUE(stage2.rotation);
  EXPECT_TRUE(stage2.movement);
  EXPECT_FALSE(stage2.altitude);
  FlyPastThePad();
  ExpectIndicators(2);
  EXPECT_EQ(ShownDialog(), 3);
  EXPECT_EQ(TextOf("TextTut3"),
            "Reduce RPM gently to change drone altitude slowly and land safely.");
  ExpectSwitches({true, false, false});
  ExpectFrozen();

  // Mission 3: everything on; the touchdown is the guide's, not a scored landing.
  TapDialog(3);
  EXPECT_EQ(SpriteOf("ControlRight"), sprites::kPadRightLit);
  ExpectSwitches({true, true, true});
  LandOnThePad();
  h.Step(1);
  ExpectIndicators(3);
  EXPECT_EQ(ShownDialog(), 4);
  EXPECT_TRUE(Frozen());
  ExpectSwitches({true, false, false});
  EXPECT_EQ(h.store().GetInt(keys::kKvTutorialCompleted), 1);
  EXPECT_EQ(h.Find("CameraLanding"), nullptr);  // no landing screen, no points
  EXPECT_EQ(h.store().GetInt(keys::kOverallScore), gold);
  EXPECT_EQ(h.store().GetInt(keys::CurrentLevel(Map::Industrial)), 1);
  EXPECT_EQ(battery().batteryPadalu, 5);
  EXPECT_FALSE(battery().batteryCounterEnabled);

  // The last button reloads the map as an ordinary level 1.
  const Scene* guided = &h.scene();
  TapDialog(4);
  h.Step(2);
  EXPECT_NE(&h.scene(), guided);
  EXPECT_EQ(h.store().GetInt(keys::kKvTutorialCompleted), 1);
  EXPECT_EQ(h.store().GetInt(keys::CurrentLevel(Map::Industrial)), 1);
  EXPECT_FALSE(tutorial().checkState);
  EXPECT_EQ(ShownDialog(), 0);
  EXPECT_FALSE(On<Button>("SkipButton"));
  EXPECT_FALSE(On<Canvas>("CanvasTut"));
  EXPECT_FALSE(Frozen());
  ExpectSwitches({true, true, true});
  EXPECT_TRUE(battery().batteryCounterEnabled);
  EXPECT_FALSE(h.scene().FindWithTag("cylinder")->GetComponent<LandingPoint>()->tutorialActive);
}

// The missions' checks, with the drone put in place by hand.
TEST_F(GuidedFlight, PastTheMarkAndInTheSquareCompletesTwoMissionsInOneFrame) {
  Start();
  TapDialog(1);
  const Vec3 pad = PadPoint();
  drone().transform().SetPosition({pad.x + 20, pad.y + 30, pad.z + 20});
  drone().transform().SetEulerAngles({0, 150, 0});
  h.Step(1);
  EXPECT_TRUE(tutorial().tutCompleted1);
  EXPECT_TRUE(tutorial().tutCompleted2);
  ExpectIndicators(2);
  EXPECT_TRUE(On<Image>("DialogTut2"));  // both dialogs were shown in that frame
  EXPECT_TRUE(On<Image>("DialogTut3"));
  ExpectSwitches({false, false, false});
  EXPECT_TRUE(Frozen());
}

TEST_F(GuidedFlight, TheSquareIsTestedOnlyAfterTheTurn) {
  Start();
  TapDialog(1);
  const Vec3 pad = PadPoint();
  drone().transform().SetPosition({pad.x + 20, pad.y + 30, pad.z + 20});
  drone().transform().SetEulerAngles({0, 100, 0});
  h.Step(1);
  EXPECT_FALSE(tutorial().tutCompleted1);
  EXPECT_FALSE(tutorial().tutCompleted2);
  ExpectIndicators(0);
  // The square's edges do not count, nor the side toward the origin.
  drone().transform().SetEulerAngles({0, 150, 0});
  drone().transform().SetPosition({pad.x + 40, pad.y + 30, pad.z + 20});
  h.Step(1);
  EXPECT_TRUE(tutorial().tutCompleted1);
  EXPECT_FALSE(tutorial().tutCompleted2);
  drone().transform().SetPosition({pad.x - 5, pad.y + 30, pad.z + 20});
  h.Step(1);
  EXPECT_FALSE(tutorial().tutCompleted2);
  drone().transform().SetPosition({pad.x + 39, pad.y + 30, pad.z + 1});
  h.Step(1);
  EXPECT_TRUE(tutorial().tutCompleted2);
}

TEST_F(GuidedFlight, ReachingThePadEarlyStillCompletesTheLanding) {
  Start();
  TapDialog(1);
  const Vec3 pad = PadPoint();
  drone().transform().SetPosition({pad.x, pad.y + 1, pad.z});  // put on it, yaw unturned
  for (int i = 0; i < 240 && !Shown(4); ++i) h.Step(1);
  EXPECT_TRUE(Shown(4));
  EXPECT_FALSE(tutorial().tutCompleted2);
  EXPECT_EQ(SpriteOf("Mission3Indicator"), sprites::kMissionDone);
  EXPECT_EQ(SpriteOf("Mission2Indicator"), sprites::kMissionOpen);
  EXPECT_EQ(h.store().GetInt(keys::kKvTutorialCompleted), 1);
  EXPECT_EQ(h.Find("CameraLanding"), nullptr);
}

// The stages at which the skip button is tapped.
enum class Stage { Dialog1, Mission1, Dialog2, Mission2, Dialog3, Mission3 };

class SkipAtStage : public GuidedFlight, public ::testing::WithParamInterface<Stage> {
 protected:
  void Reach(Stage stage) {
    if (stage == Stage::Dialog1) return;
    TapDialog(1);
    if (stage == Stage::Mission1) return HoldKey(Key::D, 30);
    TurnPastTheMark();
    if (stage == Stage::Dialog2) return;
    TapDialog(2);
    if (stage == Stage::Mission2) return HoldKey(Key::Up, 30);
    FlyPastThePad();
    if (stage == Stage::Dialog3) return;
    TapDialog(3);
    HoldKey(Key::S, 30);
  }
};

TEST_P(SkipAtStage, SavesTheGuideAsDoneAndReloadsLevel1) {
  Start();
  Reach(GetParam());
  ASSERT_TRUE(tutorial().checkState);
  EXPECT_EQ(h.store().GetInt(keys::kKvTutorialCompleted), 0);
  const Scene* guided = &h.scene();
  ASSERT_TRUE(h.TapObject("SkipButton"));
  h.Step(2);
  EXPECT_NE(&h.scene(), guided);
  EXPECT_EQ(h.engine().scenes().currentIndex(), SceneOf(Map::Industrial));
  EXPECT_EQ(h.store().GetInt(keys::kKvTutorialCompleted), 1);
  EXPECT_EQ(h.store().GetInt(keys::CurrentLevel(Map::Industrial)), 1);
  EXPECT_FALSE(tutorial().checkState);
  EXPECT_EQ(ShownDialog(), 0);
  EXPECT_TRUE(battery().batteryCounterEnabled);
  ExpectSwitches({true, true, true});
}

INSTANTIATE_TEST_SUITE_P(EveryStage, SkipAtStage,
                         ::testing::Values(Stage::Dialog1, Stage::Mission1, Stage::Dialog2,
                                           Stage::Mission2, Stage::Dialog3, Stage::Mission3));

TEST_F(GuidedFlight, ACrashLeavesTheGuideToRunAgain) {
  Start();
  TapDialog(1);
  TurnPastTheMark();
  TapDialog(2);
  FlyPastThePad();
  TapDialog(3);
  // Away from the pad and down with the rotors slowed, into the ground.
  Press(Key::S, true);
  Press(Key::Down, true);
  for (int i = 0; i < 60 * 60 && !props().droneCrashed; ++i) h.Step(1);
  ReleaseAll();
  ASSERT_TRUE(props().droneCrashed);
  EXPECT_EQ(h.store().GetInt(keys::kKvTutorialCompleted), 0);
  h.Step(1);
  ASSERT_TRUE(h.TapObject("RestartButtonCrash"));
  h.Step(2);
  EXPECT_TRUE(tutorial().checkState);
  EXPECT_EQ(ShownDialog(), 1);
  ExpectIndicators(0);
  ExpectSwitches({false, false, false});
  EXPECT_FALSE(battery().batteryCounterEnabled);
}

}  // namespace
}  // namespace pp
