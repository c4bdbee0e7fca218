// The touch zones over the two control pads, the commands they send to the flown drone and the
// three group switches, through real fingers on the harness.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "flight/ControlInput.h"
#include "flight/DroneProperties.h"
#include "state/Keys.h"
#include "tests/harness/Harness.h"

namespace pp {
namespace {

using Zone = ControlInput::Zone;

// The pad is a 3 x 3 grid, so a cell is 240 / 3 = 80 wide and 210 / 3 = 70 high. The expected
// bounds and touch points below are built from these two numbers and have to change with them.
constexpr float kPadW = 240;  // the Control pad in the reference layout: cells of 80 x 70
constexpr float kPadH = 210;
constexpr float kAccel = 2.4f;
constexpr float kRpmStep = 0.01f;

// Holds one scene per test. The pointers stay null until Build runs, and Build also runs the first
// frame, in which ControlInput starts. Saved values that the start depends on must therefore be in
// the store before Build is called.
class ControlInputTest : public ::testing::Test {
 protected:
  Harness h;
  ControlInput* input = nullptr;
  DroneProperties* dp = nullptr;
  GameObject* droneObject = nullptr;

  // A map scene cut down to the pad picture on a canvas scaled from 1280 x 720, in the bottom-left
  // corner, InternalServices and the flown drone. The drone's flight model is switched off so that
  // only the commands sent to it change its state.
  void Build(int width, int height, bool withControl = true) {
    h.Register(1, [](Scene&) {});
    h.Load(1);
    // The screen size is in place before the first step, so the input works out its scale from the
    // tested screen.
    h.engine().display().width = width;
    h.engine().display().height = height;
    Scene& s = h.scene();
    // Without the control, only the picture and its canvas are left out; the drone and the input
    // are still built, so the zones can be checked with no pad to measure.
    if (withControl) {
      GameObject* canvas = s.CreateObject("Canvas");
      canvas->AddComponent<Canvas>();
      canvas->AddComponent<CanvasScaler>();
      auto* rect = s.CreateObject("Control", canvas)->AddComponent<RectTransform>();
      // Anchors and pivot at the bottom-left corner make the pad cover x 0 to 240 and y 0 to 210
      // of the canvas. At 1280 x 720 a touch position can thus be read directly as a position on
      // the pad.
      rect->SetAnchors({0, 0}, {0, 0});
      rect->SetPivot({0, 0});
      rect->SetSizeDelta({kPadW, kPadH});
    }
    droneObject = s.CreateObject("drone1");
    dp = droneObject->AddComponent<DroneProperties>();
    dp->SetEnabled(false);
    dp->drone = droneObject;
    dp->controlsActivated = true;
    dp->movementStepAcceleration = kAccel;
    dp->droneMaxSpeedValue = 90;
    dp->rpmStep = kRpmStep;
    dp->droneRotate = 76;
    input = s.CreateObject("InternalServices")->AddComponent<ControlInput>();
    input->drone = droneObject;
    h.Step();  // scene start
  }

  // Presses the points in one frame with fingers numbered from 1 in list order, so a later
  // FingerUp(3) lifts the third point. Lift the fingers of one call before the next, because the
  // numbers start again at 1.
  void Down(std::initializer_list<Vec2> points) {
    int finger = 1;
    for (Vec2 p : points) h.FingerDown(finger++, p.x, p.y);
    h.Step();
  }
  // A lifted finger is still reported in the frame it lifts (phase Ended); gone the frame after.
  void LiftAll(int fingers) {
    // Relies on the numbering from 1 used when pressing; the count must cover the fingers that are
    // down, or the rest stay held into the next check.
    for (int f = 1; f <= fingers; ++f) h.FingerUp(f);
    h.Step(2);
  }
  // Collects the touched zones in enum order. The vectors are compared element by element, so
  // expected lists must follow that order too: backward, forward, left, right, rotor up, rotor
  // down, yaw right, yaw left.
  std::vector<Zone> Touched() const {
    std::vector<Zone> out;
    for (int z = 0; z < ControlInput::kZoneCount; ++z) {
      if (input->zoneTouched(static_cast<Zone>(z))) out.push_back(static_cast<Zone>(z));
    }
    return out;
  }
};

// The expected rectangle of one zone. The left pad's zones are whole strips that overlap in the
// corner cells, which lets one finger hold two directions. The right pad's zones are single cells:
// rotor up runs from W - 2u = 1120 to W - u = 1200 and from 2v = 140 to 3v = 210.
struct Bounds {
  Zone zone;
  float x0, x1, y0, y1;  // at 1280 x 720
};

// u = 80, v = 70, W = 1280.
const Bounds kBounds[] = {
    {ControlInput::kBackward, 0, 240, 0, 70},       {ControlInput::kForward, 0, 240, 140, 210},
    {ControlInput::kLeft, 0, 80, 0, 210},           {ControlInput::kRight, 160, 240, 0, 210},
    {ControlInput::kRotorUp, 1120, 1200, 140, 210}, {ControlInput::kRotorDown, 1120, 1200, 0, 70},
    {ControlInput::kYawRight, 1200, 1280, 70, 140}, {ControlInput::kYawLeft, 1040, 1120, 70, 140},
};

// The parameter is the whole-number screen scale k, applied to both width and height.
class ControlInputZonesTest : public ControlInputTest, public ::testing::WithParamInterface<int> {};

// The canvas scales the pad evenly; on a screen of the reference's shape that is k both ways.
TEST_P(ControlInputZonesTest, ZoneBoundsScaleWithTheScreenAndIncludeTheirEdges) {
  const float k = static_cast<float>(GetParam());  // 1: 1280 x 720, 2: 2560 x 1440
  Build(static_cast<int>(1280 * k), static_cast<int>(720 * k));
  EXPECT_FLOAT_EQ(input->aspectRatioWidth, k);
  EXPECT_FLOAT_EQ(input->aspectRatioHeight, k);
  // The pad size stays in reference units at either scale; the scaling is held in the two ratios.
  // At k = 2 a cell is still 80 units wide but covers 160 pixels.
  EXPECT_FLOAT_EQ(input->controlSpriteWidth, kPadW);
  EXPECT_FLOAT_EQ(input->controlSpriteHeight, kPadH);
  for (const Bounds& b : kBounds) {
    SCOPED_TRACE(b.zone);
    // A whole k keeps these products exact, so the edge checks below compare against whole pixels,
    // not rounded values.
    const float x0 = b.x0 * k, x1 = b.x1 * k, y0 = b.y0 * k, y1 = b.y1 * k;
    for (Vec2 corner : {Vec2(x0, y0), Vec2(x0, y1), Vec2(x1, y0), Vec2(x1, y1)}) {
      EXPECT_TRUE(input->ZoneContains(b.zone, corner.x, corner.y)) << corner.x << "," << corner.y;
    }
    const float mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    EXPECT_FLOAT_EQ(input->ZoneCentre(b.zone).x, mx);  // where the autopilot's fingers go
    EXPECT_FLOAT_EQ(input->ZoneCentre(b.zone).y, my);
    // Each point leaves the zone by half a pixel through one side and stays centred on the other
    // axis, so a failure names the bound that is wrong.
    for (Vec2 out :
         {Vec2(x0 - 0.5f, my), Vec2(x1 + 0.5f, my), Vec2(mx, y0 - 0.5f), Vec2(mx, y1 + 0.5f)}) {
      EXPECT_FALSE(input->ZoneContains(b.zone, out.x, out.y)) << out.x << "," << out.y;
    }
  }
}

// One set of fingers held together and the zones they should touch, listed in enum order.
// Positions are multiplied by k before use.
struct TouchCase {
  const char* what;
  std::vector<Vec2> fingers;  // at 1280 x 720
  std::vector<Zone> zones;
};

// Zones include their edges, so a point on a shared line counts for both neighbours: (80, 70) is
// the last x of left and the last y of backward. The centre cells belong to no zone, and neither
// do the corners of the right pad, unlike those of the left.
const TouchCase kTouches[] = {
    {"bottom middle", {{120, 35}}, {ControlInput::kBackward}},
    {"top middle", {{120, 175}}, {ControlInput::kForward}},
    {"middle left", {{40, 105}}, {ControlInput::kLeft}},
    {"middle right", {{200, 105}}, {ControlInput::kRight}},
    {"bottom-left corner", {{40, 35}}, {ControlInput::kBackward, ControlInput::kLeft}},
    {"bottom-right corner", {{200, 35}}, {ControlInput::kBackward, ControlInput::kRight}},
    {"top-left corner", {{40, 175}}, {ControlInput::kForward, ControlInput::kLeft}},
    {"top-right corner", {{200, 175}}, {ControlInput::kForward, ControlInput::kRight}},
    {"left pad centre", {{120, 105}}, {}},
    {"x = u on the middle row", {{80, 105}}, {ControlInput::kLeft}},
    {"x = u, y = v", {{80, 70}}, {ControlInput::kBackward, ControlInput::kLeft}},
    {"x = 2u, y = 2v", {{160, 140}}, {ControlInput::kForward, ControlInput::kRight}},
    {"rotor up", {{1160, 175}}, {ControlInput::kRotorUp}},
    {"rotor down", {{1160, 35}}, {ControlInput::kRotorDown}},
    {"yaw right", {{1240, 105}}, {ControlInput::kYawRight}},
    {"yaw left", {{1080, 105}}, {ControlInput::kYawLeft}},
    {"right pad centre", {{1160, 105}}, {}},
    {"right pad corners", {{1080, 35}, {1240, 35}, {1080, 175}, {1240, 175}}, {}},
    {"W - u, 2v: rotor up and yaw right share the point",
     {{1200, 140}},
     {ControlInput::kRotorUp, ControlInput::kYawRight}},
    {"rotor up and down together",
     {{1160, 175}, {1160, 35}},
     {ControlInput::kRotorUp, ControlInput::kRotorDown}},
    {"both pads",
     {{40, 35}, {1080, 105}},
     {ControlInput::kBackward, ControlInput::kLeft, ControlInput::kYawLeft}},
    {"middle of the screen", {{640, 360}}, {}},
};

// Runs the cases one after another in the same scene, so each must begin with no finger down and
// with the drone's values reset.
TEST_P(ControlInputZonesTest, TouchesFireTheirZonesCommands) {
  const float k = static_cast<float>(GetParam());
  Build(static_cast<int>(1280 * k), static_cast<int>(720 * k));
  for (const TouchCase& c : kTouches) {
    SCOPED_TRACE(c.what);
    // Rotor speed and heading keep what a touch added, and the lift adds another held frame, so
    // both are set again for each case. From 0.5 a step either way is visible: 0.51 or 0.49.
    dp->rpmCurrent = 0.5f;
    // A heading of 90 keeps the result clear of the wrap between 0 and 360 degrees.
    droneObject->transform().SetLocalEulerAngles({0, 90, 0});
    int finger = 1;
    for (Vec2 p : c.fingers) h.FingerDown(finger++, p.x * k, p.y * k);
    h.Step();
    EXPECT_EQ(Touched(), c.zones);
    auto has = [&c](Zone z) {
      return std::find(c.zones.begin(), c.zones.end(), z) != c.zones.end();
    };
    // One frame held: a step of one acceleration in each held direction, the tilt flag with it.
    EXPECT_FLOAT_EQ(dp->movementStepBackward, has(ControlInput::kBackward) ? kAccel : 0.0f);
    // Forward and left are the negative directions: one held frame takes them from 0 to -2.4,
    // while backward and right go to 2.4.
    EXPECT_FLOAT_EQ(dp->movementStepForward, has(ControlInput::kForward) ? -kAccel : 0.0f);
    EXPECT_FLOAT_EQ(dp->movementStepLeft, has(ControlInput::kLeft) ? -kAccel : 0.0f);
    EXPECT_FLOAT_EQ(dp->movementStepRight, has(ControlInput::kRight) ? kAccel : 0.0f);
    EXPECT_EQ(dp->droneRotateActivatedBackward, has(ControlInput::kBackward));
    EXPECT_EQ(dp->droneRotateActivatedForward, has(ControlInput::kForward));
    EXPECT_EQ(dp->droneRotateActivatedLeft, has(ControlInput::kLeft));
    EXPECT_EQ(dp->droneRotateActivatedRight, has(ControlInput::kRight));
    // Up and down held together cancel out, 0.5 + 0.01 - 0.01, so that case expects the speed it
    // started with.
    const float rpm = 0.5f + (has(ControlInput::kRotorUp) ? kRpmStep : 0) -
                      (has(ControlInput::kRotorDown) ? kRpmStep : 0);
    EXPECT_NEAR(dp->rpmCurrent, rpm, 1e-6f);
    // The turn rate is 76 degrees a second, about 1.27 degrees per frame: 91.27 after yaw right,
    // 88.73 after yaw left.
    const float yawStep = 76.0f / 60.0f;
    const float yaw = 90 + (has(ControlInput::kYawRight) ? yawStep : 0) -
                      (has(ControlInput::kYawLeft) ? yawStep : 0);
    EXPECT_NEAR(droneObject->transform().localEulerAngles().y, yaw, 1e-3f);
    LiftAll(static_cast<int>(c.fingers.size()));
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ControlInputZonesTest, ::testing::Values(1, 2));

TEST_F(ControlInputTest, HeldArrowGrowsOneStepPerFrameAndLiftingResetsOnlyReleasedDirections) {
  Build(1280, 720);
  Down({{120, 35}, {121, 36}, {200, 105}});  // two fingers on backward count once
  // Pressing already ran one frame, so these two make three held frames, 3 x 2.4 = 7.2 in both
  // directions.
  h.Step(2);
  EXPECT_FLOAT_EQ(dp->movementStepBackward, 3 * kAccel);
  EXPECT_FLOAT_EQ(dp->movementStepRight, 3 * kAccel);
  // Both fingers rest on backward, and either one alone would keep the zone touched, so both must
  // lift.
  h.FingerUp(1);
  h.FingerUp(2);
  h.Step();  // the lift is reported this frame: still held
  EXPECT_FLOAT_EQ(dp->movementStepBackward, 4 * kAccel);
  h.Step();  // gone; the right arrow is still held
  EXPECT_FLOAT_EQ(dp->movementStepBackward, 0.0f);
  EXPECT_FALSE(dp->droneRotateActivatedBackward);
  EXPECT_FLOAT_EQ(dp->movementStepRight, 5 * kAccel);
  EXPECT_TRUE(dp->droneRotateActivatedRight);
  // The first of the two frames still counts as held; the second finds no touch and resets the
  // direction.
  h.FingerUp(3);
  h.Step(2);  // no touch at all: every direction released at once
  EXPECT_FLOAT_EQ(dp->movementStepRight, 0.0f);
  EXPECT_FALSE(dp->droneRotateActivatedRight);
}

struct SavedFlight {
  int screen, industrialLevel, tutorialCompleted;
  bool switchesOn;
};

// The first row is the only one with the switches off: screen 2, Industrial level 1, tutorial not
// completed. Each later row changes just one of these values, which shows that all three
// conditions are needed.
TEST_F(ControlInputTest, OnlyTheFirstFlightStartsWithEverySwitchOff) {
  const SavedFlight cases[] = {
      {2, 1, 0, false}, {2, 1, 1, true}, {2, 2, 0, true}, {3, 1, 0, true}, {5, 1, 0, true},
  };
  for (const SavedFlight& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.screen << "/" << c.industrialLevel << "/" << c.tutorialCompleted);
    // A new harness per row keeps one row's saved values and scene out of the next; the fixture's
    // own harness is not used here.
    Harness fresh;
    fresh.store().SetInt(keys::kCurrentScreen, c.screen);
    fresh.store().SetInt(keys::CurrentLevel(Map::Industrial), c.industrialLevel);
    fresh.store().SetInt(keys::kKvTutorialCompleted, c.tutorialCompleted);
    fresh.Register(1, [](Scene&) {});
    fresh.Load(1);
    auto* ci = fresh.scene().CreateObject("InternalServices")->AddComponent<ControlInput>();
    fresh.Step();
    // This flag is separate from the three group switches and is on even in the first flight.
    EXPECT_TRUE(ci->controlsActive);
    EXPECT_EQ(ci->movementActive, c.switchesOn);
    EXPECT_EQ(ci->altitudeActive, c.switchesOn);
    EXPECT_EQ(ci->rotationActive, c.switchesOn);
  }
}

TEST_F(ControlInputTest, EachSwitchGatesOnlyItsOwnZones) {
  h.store().SetInt(keys::kCurrentScreen, 2);
  h.store().SetInt(keys::CurrentLevel(Map::Industrial), 1);
  Build(1280, 720);  // the first flight: all off
  // Six fingers reach all eight zones, because the two left-pad points lie in corner cells: (40,
  // 35) is backward and left, (200, 175) is forward and right.
  const Vec2 everyZone[] = {{40, 35},   {200, 175},  {1160, 175},
                            {1160, 35}, {1240, 105}, {1080, 105}};
  // Takes the touched zones before lifting, since after the lift nothing is touched, and leaves
  // the screen free for the next call.
  auto holdAll = [&] {
    int finger = 1;
    for (Vec2 p : everyZone) h.FingerDown(finger++, p.x, p.y);
    h.Step();
    std::vector<Zone> touched = Touched();
    LiftAll(6);
    return touched;
  };
  using Z = std::vector<Zone>;
  EXPECT_EQ(holdAll(), Z{});
  input->SetRightRotationActive();
  EXPECT_EQ(holdAll(), (Z{ControlInput::kYawRight, ControlInput::kYawLeft}));
  input->SetLeftAllActive();
  EXPECT_EQ(holdAll(), (Z{ControlInput::kBackward, ControlInput::kForward, ControlInput::kLeft,
                          ControlInput::kRight, ControlInput::kYawRight, ControlInput::kYawLeft}));
  // Rotor zones come on as the yaw zones go off, which shows that the two groups on the right pad
  // are gated apart.
  input->SetRightAllActive();
  input->UnsetRightRotationActive();
  EXPECT_EQ(holdAll(), (Z{ControlInput::kBackward, ControlInput::kForward, ControlInput::kLeft,
                          ControlInput::kRight, ControlInput::kRotorUp, ControlInput::kRotorDown}));
  input->UnsetLeftAllActive();
  EXPECT_EQ(holdAll(), (Z{ControlInput::kRotorUp, ControlInput::kRotorDown}));
  input->UnsetRightAllActive();
  EXPECT_EQ(holdAll(), Z{});
}

TEST_F(ControlInputTest, DestroyedDroneIsNotSteeredAndNothingBreaks) {
  Build(1280, 720);
  h.scene().Destroy(droneObject);
  // The destroy takes effect in this step; from here on the test must not read dp or droneObject.
  h.Step();
  Down({{40, 35}, {1160, 175}});
  // Zones are still reported without a drone; only the commands have nowhere to go.
  EXPECT_EQ(Touched(), (std::vector<Zone>{ControlInput::kBackward, ControlInput::kLeft,
                                          ControlInput::kRotorUp}));
  LiftAll(2);
}

// With no picture to measure, u and v are 0 and a zone is a single point: backward is (0, 0), yaw
// right is (W, 0) = (1280, 0).
TEST_F(ControlInputTest, WithoutTheControlPictureEveryZoneShrinksToItsOrigin) {
  Build(1280, 720, /*withControl=*/false);
  EXPECT_TRUE(input->ZoneContains(ControlInput::kBackward, 0, 0));
  EXPECT_FALSE(input->ZoneContains(ControlInput::kBackward, 1, 0));
  EXPECT_TRUE(input->ZoneContains(ControlInput::kYawRight, 1280, 0));
  // This point lies in backward when the pad is there, but now it touches nothing.
  Down({{120, 35}});
  EXPECT_EQ(Touched(), std::vector<Zone>{});
  LiftAll(1);
}

}  // namespace
}  // namespace pp
