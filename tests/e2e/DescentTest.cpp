// The descent a person can control, for every drone on the real Industrial scene in calm air,
// driven through the rotor-speed zones as a finger would (120 ms presses at 60 frames a second):
// the start rotor speed holds the height; a tap below hover and a tap back make a short sink that
// ends within about a second and never nears the crash limit; the rotor held right down still
// passes the -40 warning within a few seconds; and the steady-height assist ends a tap's sink by
// itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/ChosenFlight.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/KeyZones.h"
#include "engine/physics/RigidBody.h"
#include "flight/ControlInput.h"
#include "flight/DroneProperties.h"
#include "scenes/Scenes.h"
#include "scenes/Sprites.h"
#include "state/Keys.h"
#include "state/Map.h"
#include "tests/harness/Harness.h"

namespace pp {
namespace {

constexpr int kTap = 8;          // frames of a 120 ms press at 60 frames a second, rounded up
constexpr int kSecond = 60;      // frames
constexpr int kCalm = 4;         // a difficulty with no wind at all
constexpr float kLimit = -40.0f; // the too-fast limit at the pad

const GameSprites& Sprites() {
  static const GameSprites sprites;
  return sprites;
}

class DescentTest : public ::testing::TestWithParam<int> {
 protected:
  void Fly(bool assist = false) {
    RegisterScenes(h.engine().scenes(), Sprites());
    FlightChoice choice;
    choice.map = Map::Industrial;
    choice.level = 2;
    choice.drone = GetParam();
    const int scene = ApplyChosenFlight(h.store(), choice, "en");
    h.store().SetInt(keys::kCurrentDifficulty, kCalm);
    if (assist) h.store().SetInt(keys::kKvSteadyHeight, 1);
    h.Load(scene);
    h.Step(2);
    drone = h.Find("drone" + std::to_string(GetParam()));
    ASSERT_NE(drone, nullptr);
    props = drone->GetComponent<DroneProperties>();
    body = drone->GetComponent<RigidBody>();
    ASSERT_NE(props, nullptr);
    body->SetVelocity(Vec3(0.0f));
    const Display& d = h.engine().display();
    auto& keys = h.scene().GetOrAddModule<KeyZones>();
    up = keys.FingerPosition(Key::W, d.width, d.height);
    down = keys.FingerPosition(Key::S, d.width, d.height);
  }

  // Holds a finger on the zone for that many frames, keeping the lowest vertical speed seen.
  void Press(Vec2 at, int frames) {
    const int finger = nextFinger++;  // a new finger each press, as two taps are
    h.FingerDown(finger, at.x, at.y);
    Watch(frames);
    h.FingerUp(finger);
    Watch(1);  // lifted for a frame before the next press
  }
  void Watch(int frames) {
    for (int i = 0; i < frames; ++i) {
      h.Step(1);
      lowest = std::min(lowest, body->velocity().y);
    }
  }
  // Frames until the vertical speed is within 1 unit/s of rest, at most `limit`.
  int FramesToStop(int limit) {
    for (int i = 0; i < limit; ++i) {
      if (std::fabs(body->velocity().y) < 1.0f) return i;
      Watch(1);
    }
    return limit;
  }
  float y() const { return drone->transform().position().y; }

  Harness h{1, 1.0f / 60.0f};
  GameObject* drone = nullptr;
  DroneProperties* props = nullptr;
  RigidBody* body = nullptr;
  Vec2 up, down;
  float lowest = 0.0f;
  int nextFinger = 1;
};

TEST_P(DescentTest, TheStartRotorSpeedHoldsTheHeight) {
  Fly();
  const float start = y();
  float far = 0.0f;
  for (int i = 0; i < 4 * kSecond; ++i) {
    h.Step(1);
    far = std::max(far, std::fabs(y() - start));
  }
  EXPECT_FLOAT_EQ(props->rpmCurrent, DroneProperties::kHoverRpm);
  EXPECT_LE(far, 2.0f) << "drifted from its height at the start rotor speed";
  RecordProperty("drift", std::to_string(far));
}

TEST_P(DescentTest, ATapDownAndATapBackMakeAShortSink) {
  Fly();
  const float start = y();
  Press(down, kTap);
  EXPECT_LT(props->rpmCurrent, DroneProperties::kHoverRpm);
  Press(up, kTap);
  EXPECT_FLOAT_EQ(props->rpmCurrent, DroneProperties::kHoverRpm);  // back where it started
  const int stop = FramesToStop(3 * kSecond);
  RecordProperty("stopSeconds", std::to_string(stop / static_cast<float>(kSecond)));
  RecordProperty("lowest", std::to_string(lowest));
  RecordProperty("heightLost", std::to_string(start - y()));
  EXPECT_LE(stop, 2 * kSecond) << "the sink still runs at " << body->velocity().y;
  EXPECT_GT(lowest, 0.5f * kLimit) << "a single tap came near the crash limit";
  EXPECT_LT(y(), start - 2.0f) << "the tap made no sink";
  Watch(kSecond);
  EXPECT_GT(lowest, 0.5f * kLimit);
}

TEST_P(DescentTest, TheRotorHeldDownPassesTheWarningWithinAFewSeconds) {
  Fly();
  h.FingerDown(0, down.x, down.y);
  int frames = 0;
  while (body->velocity().y >= kLimit && frames < 4 * kSecond) {
    h.Step(1);
    ++frames;
  }
  h.FingerUp(0);
  RecordProperty("warningSeconds", std::to_string(frames / static_cast<float>(kSecond)));
  EXPECT_LT(frames, 4 * kSecond) << "still above -40 after 4 s: " << body->velocity().y;
  EXPECT_GT(frames, kSecond / 2) << "past the limit at once: no time to react";
}

TEST_P(DescentTest, TheSteadyHeightAssistEndsATapsSinkByItself) {
  Fly(/*assist=*/true);
  Press(down, kTap);
  const int stop = FramesToStop(3 * kSecond);
  EXPECT_FLOAT_EQ(props->rpmCurrent, DroneProperties::kHoverRpm);
  EXPECT_LE(stop, 2 * kSecond);
  EXPECT_GT(lowest, 0.5f * kLimit);
  // And while a finger holds the zone, the assist leaves the rotor speed to it.
  h.FingerDown(0, down.x, down.y);
  Watch(20);
  EXPECT_LT(props->rpmCurrent, DroneProperties::kHoverRpm - 0.25f);
  h.FingerUp(0);
}

TEST(SteadyHeightAssist, OffByDefaultTheRotorSpeedStaysWhereATapLeftIt) {
  Harness h{1, 1.0f / 60.0f};
  RegisterScenes(h.engine().scenes(), Sprites());
  FlightChoice choice;
  choice.map = Map::City;
  choice.level = 3;
  h.Load(ApplyChosenFlight(h.store(), choice, "en"));
  h.Step(2);
  auto* props = h.Find("drone1")->GetComponent<DroneProperties>();
  const Display& d = h.engine().display();
  const Vec2 down = h.scene().GetOrAddModule<KeyZones>().FingerPosition(Key::S, d.width, d.height);
  h.Hold(down.x, down.y, kTap);
  const float left = props->rpmCurrent;
  h.Step(kSecond);
  EXPECT_LT(left, DroneProperties::kHoverRpm);
  EXPECT_FLOAT_EQ(props->rpmCurrent, left);
}

INSTANTIATE_TEST_SUITE_P(EveryDrone, DescentTest, ::testing::Range(1, 8),
                         [](const auto& info) { return "Drone" + std::to_string(info.param); });

}  // namespace
}  // namespace pp
