// The battery countdown: segment times per drone, the picture steps, and the empty battery that
// stops the rotors and crashes the drone with the battery message, once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flight/BatteryManager.h"
#include "flight/DroneProperties.h"
#include "flight/RotateRotor.h"
#include "state/Keys.h"
#include "tests/harness/Harness.h"

namespace pp {
namespace {

constexpr float kDt = 1.0f / 60.0f;

Sprite Named(const char* name) {
  Sprite s;
  s.name = name;
  return s;
}

// A map scene cut down to the battery: the camera with the countdown, the battery picture, the
// flown drone with two rotors (its flight model switched off) and the crash screen's text.
struct BatteryScene {
  Harness h;
  BatteryManager* battery = nullptr;
  Image* picture = nullptr;
  DroneProperties* dp = nullptr;
  ParticleSystem* smoke = nullptr;
  std::vector<RotateRotor*> rotors;

  explicit BatteryScene(int drone, float dt = kDt) : h(1, dt) {
    h.store().SetInt(keys::kCurrentDrone, drone);
    h.Register(1, [](Scene&) {});
    h.Load(1);
    Scene& s = h.scene();
    GameObject* cam = s.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    battery = cam->AddComponent<BatteryManager>();
    battery->battery0 = Named("0");
    battery->batteryI = Named("I");
    battery->batteryII = Named("II");
    battery->batteryIII = Named("III");
    battery->batteryIV = Named("IV");
    battery->batteryV = Named("V");
    GameObject* status = s.CreateObject("Battery");
    status->SetTag("BatteryStatus");
    picture = status->AddComponent<Image>();
    picture->SetSprite(battery->batteryV);  // the scene starts with the full battery shown
    s.CreateObject("MessageCrash")->AddComponent<Text>();
    smoke = s.CreateObject("DroneSmokeBlack")->AddComponent<ParticleSystem>();
    smoke->playOnAwake = false;  // the crash smoke waits for a collision
    GameObject* d = s.CreateObject("drone" + std::to_string(drone));
    dp = d->AddComponent<DroneProperties>();
    dp->SetEnabled(false);
    dp->drone = d;
    dp->controlsActivated = true;
    for (bool ccw : {false, true}) {
      GameObject* r = s.CreateObject("rotor", d);
      r->SetTag("Rotor");
      rotors.push_back(r->AddComponent<RotateRotor>());
      rotors.back()->ccw = ccw;
    }
  }
  float now() { return h.engine().services().time->time(); }
  std::string shown() const { return picture->sprite() ? picture->sprite()->name : "(none)"; }
};

TEST(BatteryManagerTest, EveryDroneEmptiesAfterFiveSegmentsStepByStep) {
  const float segment[] = {15, 20, 25, 25, 25, 35, 55};
  for (int drone = 1; drone <= 7; ++drone) {
    SCOPED_TRACE(drone);
    BatteryScene b(drone);
    b.h.Step();
    const float start = b.now();
    std::vector<std::string> pictures;
    std::vector<float> changedAt;
    int left = 5;
    while (!b.dp->batteryEmpty && b.now() - start < 400) {
      b.h.Step();
      if (b.battery->batteryPadalu != left) {
        left = b.battery->batteryPadalu;
        pictures.push_back(b.shown());
        changedAt.push_back(b.now());
      }
    }
    EXPECT_EQ(pictures, (std::vector<std::string>{"IV", "III", "II", "I", "0"}));
    ASSERT_EQ(changedAt.size(), 5u);
    float previous = start;
    for (float t : changedAt) {  // each segment is timed from the end of the previous one
      EXPECT_GT(t - previous, segment[drone - 1]);
      EXPECT_LE(t - previous, segment[drone - 1] + kDt * 1.01f);
      previous = t;
    }
    const float life = changedAt.back() - start;
    EXPECT_GT(life, 5 * segment[drone - 1]);  // drone 1: just over 75 s
    EXPECT_LE(life, 5 * segment[drone - 1] + 5 * kDt * 1.01f);
    EXPECT_TRUE(b.dp->droneCrashed);
    EXPECT_FALSE(b.dp->controlsActivated);
  }
}

TEST(BatteryManagerTest, SegmentEndsOnlyOnceItsTimeIsStrictlyExceeded) {
  BatteryScene b(1, 0.25f);  // a step that adds up exactly: the clock reaches 15 s on the dot
  b.h.Step();
  const float start = b.now();
  std::vector<float> changedAt;
  int left = 5;
  while (left > 0 && b.now() - start < 100) {
    b.h.Step();
    if (b.battery->batteryPadalu != left) {
      left = b.battery->batteryPadalu;
      changedAt.push_back(b.now() - start);
    }
  }
  EXPECT_EQ(changedAt, (std::vector<float>{15.25f, 30.5f, 45.75f, 61.0f, 76.25f}));
}

TEST(BatteryManagerTest, EmptyBatteryStopsRotorsAndCrashesOnceWithTheBatteryMessage) {
  BatteryScene b(1);
  b.h.StepSeconds(70);
  EXPECT_TRUE(b.rotors[0]->rotationEnabled);
  EXPECT_FALSE(b.dp->droneCrashed);
  b.h.StepSeconds(6);
  EXPECT_EQ(b.battery->batteryPadalu, 0);
  EXPECT_TRUE(b.dp->batteryEmpty);
  EXPECT_TRUE(b.dp->droneCrashed);
  EXPECT_EQ(b.h.Find("MessageCrash")->GetComponent<Text>()->text(), "Battery discharged!");
  EXPECT_FALSE(b.smoke->isPlaying());  // an empty battery is no collision: no smoke
  for (RotateRotor* r : b.rotors) EXPECT_FALSE(r->rotationEnabled);
  const Quat still = b.rotors[1]->transform().localRotation();

  b.dp->batteryEmpty = false;  // a second call would set it again
  b.h.StepSeconds(100);        // the crash ended the flight: the countdown has stopped
  EXPECT_FALSE(b.dp->batteryEmpty);
  EXPECT_FALSE(b.battery->batteryCounterEnabled);
  EXPECT_EQ(b.battery->batteryPadalu, 0);
  EXPECT_EQ(b.shown(), "0");
  EXPECT_EQ(b.rotors[1]->transform().localRotation(), still);
}

TEST(BatteryManagerTest, StoppedCounterNeverLosesASegment) {
  BatteryScene b(1);
  b.h.Step();
  EXPECT_TRUE(b.battery->batteryCounterEnabled);
  b.battery->StopBatteryCounter();
  b.h.StepSeconds(120);
  EXPECT_EQ(b.battery->batteryPadalu, 5);
  EXPECT_EQ(b.shown(), "V");
  EXPECT_FALSE(b.dp->droneCrashed);
  EXPECT_TRUE(b.rotors[0]->rotationEnabled);
}

TEST(BatteryManagerTest, UnknownDroneNumberRunsNoCountdown) {
  for (int drone : {0, 8, -1}) {
    SCOPED_TRACE(drone);
    BatteryScene b(drone);
    b.h.StepSeconds(300);
    EXPECT_EQ(b.battery->currentDrone, drone);
    EXPECT_EQ(b.battery->batteryPadalu, 5);
    EXPECT_EQ(b.shown(), "V");
  }
}

TEST(BatteryManagerTest, MissingBatteryPictureStillEmptiesTheBattery) {
  BatteryScene b(1);
  b.h.scene().Destroy(b.h.Find("Battery"));
  b.h.StepSeconds(80);
  EXPECT_EQ(b.battery->batteryPadalu, 0);
  EXPECT_TRUE(b.dp->batteryEmpty);
}

}  // namespace
}  // namespace pp
