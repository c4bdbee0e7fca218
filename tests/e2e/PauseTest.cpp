// The quit question stops the flight, on the real Industrial scene driven by touches, headless at
// 1/60 s: while it is open the drone keeps its place, turn, speed and rotor speed under held
// zones, in a gust; the battery and the landing timer stand still and the engine is quiet; No, or
// the back key again, gives back exactly the flight it covered, the crash or landing view it
// covered, and a first-flight dialog's stop.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/ChosenFlight.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/KeyZones.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flight/BatteryManager.h"
#include "flight/DroneProperties.h"
#include "scenes/Scenes.h"
#include "scenes/Sprites.h"
#include "state/Keys.h"
#include "state/Map.h"
#include "tests/harness/Harness.h"

namespace pp {
namespace {

constexpr int kSecond = 60;    // frames
constexpr int kExpert = 3;     // gusts every few seconds
constexpr int kStepPhase = 6;  // frames of 1/60 s that hold a whole number of 0.02 s physics steps
// Forward, yaw right and rotor up held together: the drone circles and climbs.
constexpr Key kHeld[] = {Key::Up, Key::D, Key::W};

const GameSprites& Sprites() {
  static const GameSprites sprites;
  return sprites;
}

// What must come back unchanged after a pause.
struct FlightState {
  Vec3 position{0.0f}, velocity{0.0f}, spin{0.0f};
  Quat rotation{1, 0, 0, 0};
  float rpm = 0;
  int segments = 0;
};

class Flight {
 public:
  explicit Flight(int level = 2, bool tutorial = false) {
    RegisterScenes(h.engine().scenes(), Sprites());
    FlightChoice choice;
    choice.map = Map::Industrial;
    choice.level = level;
    const int scene = ApplyChosenFlight(h.store(), choice, "en");
    if (!tutorial) Autopilot::SkipFirstFlightGuide(h.store());
    h.store().SetInt(keys::kCurrentDifficulty, kExpert);
    h.Load(scene);
    h.Step(2);
    drone = h.Find("drone1");
    props = drone->GetComponent<DroneProperties>();
    body = drone->GetComponent<RigidBody>();
    battery = h.Find("InternalServices")->GetComponent<BatteryManager>();
    GameObject* main = h.Find("Main Camera");
    hum = main->GetComponent<AudioSource>();
    wind = h.Find("WindSound")->GetComponent<AudioSource>();
    beep = h.Find("WarningSound")->GetComponent<AudioSource>();
  }

  Vec2 KeyFinger(Key key) {
    const Display& d = h.engine().display();
    return h.scene().GetOrAddModule<KeyZones>().FingerPosition(key, d.width, d.height);
  }
  void HoldKeys() {
    int finger = 1;
    for (Key k : kHeld) {
      const Vec2 at = KeyFinger(k);
      h.FingerDown(finger++, at.x, at.y);
    }
  }
  FlightState State() const {
    return {body->position(),        body->velocity(),
            body->angularVelocity(), drone->transform().rotation(),
            props->rpmCurrent,       battery->batteryPadalu};
  }
  bool Shown(const char* name) { return h.Find(name) != nullptr; }

  Harness h{1, 1.0f / 60.0f};
  GameObject* drone = nullptr;
  DroneProperties* props = nullptr;
  RigidBody* body = nullptr;
  BatteryManager* battery = nullptr;
  AudioSource* hum = nullptr;
  AudioSource* wind = nullptr;
  AudioSource* beep = nullptr;
};

void ExpectSame(const FlightState& a, const FlightState& b, const char* when) {
  SCOPED_TRACE(when);
  EXPECT_EQ(a.position, b.position);
  EXPECT_EQ(a.velocity, b.velocity);
  EXPECT_EQ(a.spin, b.spin);
  EXPECT_EQ(a.rotation, b.rotation);
  EXPECT_EQ(a.rpm, b.rpm);
  EXPECT_EQ(a.segments, b.segments);
}

struct Resume {
  const char* name;
  bool backKey;  // the back key opens and closes the question; else the pause button and No
};

class PauseTest : public ::testing::TestWithParam<Resume> {
 protected:
  void Open(Flight& f) {
    if (GetParam().backKey) {
      f.h.PressBack();
      f.h.Step(1);
    } else {
      ASSERT_TRUE(f.h.TapObject("PauseButton"));
    }
  }
  void Close(Flight& f) {
    if (GetParam().backKey) {
      f.h.PressBack();
      f.h.Step(1);
    } else {
      ASSERT_TRUE(f.h.TapObject("QuitNoButton"));
    }
  }
};

// Flown twice from the same seed with the same fingers down: once straight on, once with the
// question open for 30 s in a gust. After it the paused flight goes on as the other one did.
TEST_P(PauseTest, TheFlightStandsStillAndGoesOnExactlyAsItWas) {
  Flight paused, straight;
  paused.HoldKeys();
  straight.HoldKeys();
  int frames = 0;  // flown into a gust, a second at least
  while (frames < kSecond || !paused.props->droneWindAffected) {
    paused.h.Step(1);
    straight.h.Step(1);
    ASSERT_LT(++frames, 20 * kSecond) << "no gust came";
  }
  ASSERT_FALSE(paused.props->droneCrashed);
  ASSERT_TRUE(paused.hum->isPlaying());

  Open(paused);
  ASSERT_TRUE(paused.Shown("QuitNoButton")) << "the quit question is open";
  // Two frames hold a physics step, in which the frozen body takes up the last move of the flight
  // (a move by code reaches the body at the next step).
  paused.h.Step(2);
  const FlightState before = paused.State();
  for (int s = 0; s < 30; ++s) {
    paused.h.Step(kSecond);
    ExpectSame(paused.State(), before, "while the question is open");
    EXPECT_FALSE(paused.hum->isPlaying());
    EXPECT_FALSE(paused.wind->isPlaying());
    EXPECT_FALSE(paused.beep->isPlaying());
    if (HasFailure()) return;
  }
  // Held on until the physics steps (0.02 s) fall on the same frames (1/60 s) in both flights
  // again.
  const auto frame = [](Flight& f) { return f.h.engine().time().frameCount(); };
  while ((frame(paused) - frame(straight)) % kStepPhase != 0) paused.h.Step(1);
  Close(paused);
  EXPECT_TRUE(paused.Shown("Main Camera"));
  EXPECT_FALSE(paused.Shown("QuitNoButton"));
  EXPECT_TRUE(paused.hum->isPlaying());

  // The straight flight is as far on as the paused one was when its question opened: the frames
  // that opened and closed it took one frame of flight (the back key) or two (a tap each).
  straight.h.Step(GetParam().backKey ? 1 : 2);
  for (int i = 0; i < 3 * kSecond; ++i) {
    paused.h.Step(1);
    straight.h.Step(1);
  }
  ExpectSame(paused.State(), straight.State(), "three seconds on");
  EXPECT_GT(glm::length(paused.State().position - before.position), 50.0f) << "it flies again";
  EXPECT_FALSE(paused.props->droneCrashed);
}

// However long the question stays open, the battery keeps what it had; it runs on afterwards.
TEST_P(PauseTest, TheBatteryNeverRunsOutBehindTheQuestion) {
  Flight f;
  f.h.Step(10 * kSecond);
  Open(f);
  f.h.StepSeconds(200.0f);  // past drone 1's whole battery, 75 s
  EXPECT_EQ(f.battery->batteryPadalu, 5);
  EXPECT_FALSE(f.props->batteryEmpty);
  EXPECT_FALSE(f.Shown("CameraCrash"));
  Close(f);
  f.h.StepSeconds(6.0f);  // the first segment had 5 s left
  EXPECT_EQ(f.battery->batteryPadalu, 4);
}

// The landing timer that earns the fast bonus (10 s on Industrial's level 2) leaves the pause out.
TEST_P(PauseTest, APauseDoesNotCountAgainstAFastLanding) {
  Flight f;
  GameObject* point = f.h.scene().FindWithTag("landing_point");
  f.props->rpmCurrent = 0.3f;  // a gentle sink onto the pad's centre
  f.body->SetVelocity(Vec3(0, -1, 0));
  f.drone->transform().SetPosition(point->transform().position() + Vec3(0, 4, 0));
  f.h.Step(1);
  Open(f);
  f.h.StepSeconds(30.0f);
  EXPECT_FALSE(f.Shown("CameraLanding")) << "touched down behind the question";
  Close(f);
  f.h.StepSeconds(4.0f);
  ASSERT_TRUE(f.Shown("CameraLanding"));
  EXPECT_EQ(f.h.Find("PointsMessageFast")->GetComponent<Text>()->text(), "400");
}

INSTANTIATE_TEST_SUITE_P(Ways, PauseTest,
                         ::testing::Values(Resume{"PauseButtonAndNo", false},
                                           Resume{"BackKeyTwice", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the question covered comes back as it was: a crash's view over its wreck (silent), the
// landing screen over the landed drone, or a first-flight dialog with the drone it holds.
struct Covered {
  const char* name;
  std::function<void(Flight&)> reach;  // into that state
  std::vector<const char*> shownAfter;
  std::vector<const char*> hiddenAfter;
  bool bodyFrozenAfter;
};

class CoveredTest : public ::testing::TestWithParam<Covered> {};

TEST_P(CoveredTest, ClosingTheQuestionGivesBackWhatItCovered) {
  const Covered& c = GetParam();
  const bool tutorial = std::string(c.name) == "FirstFlightDialog";
  Flight f(tutorial ? 1 : 2, tutorial);
  c.reach(f);
  f.h.Step(2);
  const bool humBefore = f.hum->isPlaying();
  f.h.PressBack();
  f.h.Step(2);
  ASSERT_TRUE(f.Shown("QuitNoButton"));
  for (const char* view : {"CameraCrash", "CameraLanding", "Main Camera"})
    EXPECT_FALSE(f.Shown(view)) << view << " hides the question";
  f.h.StepSeconds(5.0f);
  ASSERT_TRUE(f.h.TapObject("QuitNoButton"));
  f.h.Step(2);
  EXPECT_FALSE(f.Shown("QuitNoButton"));
  for (const char* name : c.shownAfter) EXPECT_TRUE(f.Shown(name)) << name;
  for (const char* name : c.hiddenAfter) EXPECT_FALSE(f.Shown(name)) << name;
  EXPECT_EQ(f.body->constraints() == kFreezeAll, c.bodyFrozenAfter);
  EXPECT_EQ(f.hum->isPlaying(), humBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Views, CoveredTest,
    ::testing::Values(Covered{"Crash",
                              [](Flight& f) { f.props->BatteryEmpty(); },
                              {"CameraCrash", "RestartButtonCrash", "MenuButtonCrash"},
                              {},
                              false},
                      Covered{"Landing",
                              [](Flight& f) {
                                GameObject* point = f.h.scene().FindWithTag("landing_point");
                                f.props->rpmCurrent = 0.3f;
                                f.body->SetVelocity(Vec3(0, -1, 0));
                                f.drone->transform().SetPosition(point->transform().position() +
                                                                 Vec3(0, 4, 0));
                                f.h.Step(4 * kSecond);
                                ASSERT_TRUE(f.Shown("CameraLanding"));
                              },
                              {"CameraLanding", "ButtonClaimDefault"},
                              {"Main Camera"},
                              true},
                      Covered{"FirstFlightDialog",
                              [](Flight& f) { ASSERT_TRUE(f.Shown("NoButtonTut1")); },
                              {"Main Camera", "NoButtonTut1"},
                              {"CameraCrash", "CameraLanding"},
                              true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pp
