// How a flight ends, on the real map scenes driven by touches, headless at 1/60 s: the battery
// running empty, an arrival at the pad too fast to score, and level 20 of a map opening the next.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/ChosenFlight.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/KeyZones.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flight/BatteryManager.h"
#include "flight/ControlInput.h"
#include "flight/DroneProperties.h"
#include "flight/RotateRotor.h"
#include "landing/LandingPoint.h"
#include "scenes/Scenes.h"
#include "scenes/Sprites.h"
#include "state/Keys.h"
#include "state/Map.h"
#include "tests/harness/Harness.h"

namespace pp {
namespace {

const GameSprites& Sprites() {
  static const GameSprites sprites;  // painted once for every test
  return sprites;
}

// Every saved key with its value as text, to compare the whole store before and after.
std::map<std::string, std::string> Snapshot(const Store& store) {
  std::map<std::string, std::string> all;
  for (const std::string& key : store.Keys()) {
    all[key] = std::to_string(store.GetInt(key)) + "|" + std::to_string(store.GetFloat(key)) +
               "|" + store.GetString(key);
  }
  return all;
}

class FlightEnd : public ::testing::Test {
 protected:
  // Stores the flight as the menu's Fly would; `before` may add to the saved game; then starts
  // the map's scene and runs its first frames.
  void Fly(Map map, int level, const std::function<void(Store&)>& before = {}) {
    RegisterScenes(h.engine().scenes(), Sprites());
    FlightChoice choice;
    choice.map = map;
    choice.level = level;
    const int scene = ApplyChosenFlight(h.store(), choice, "en");
    Autopilot::SkipFirstFlightGuide(h.store());
    if (before) before(h.store());
    h.Load(scene);
    h.Step(2);
    drone = h.Find("drone1");
    ASSERT_NE(drone, nullptr);
    props = drone->GetComponent<DroneProperties>();
    body = drone->GetComponent<RigidBody>();
    ASSERT_NE(props, nullptr);
  }

  Vec2 KeyFinger(Key key) {
    const Display& d = h.engine().display();
    return h.scene().GetOrAddModule<KeyZones>().FingerPosition(key, d.width, d.height);
  }

  std::string TextOf(const char* name) {
    GameObject* o = h.Find(name);
    return o ? o->GetComponent<Text>()->text() : std::string("<not shown>");
  }

  Harness h{1, 1.0f / 60.0f};
  GameObject* drone = nullptr;
  DroneProperties* props = nullptr;
  RigidBody* body = nullptr;
};

// A touchdown or a crash is final: the battery stops with it, so neither the landing screen nor
// the crash screen turns into "Battery discharged!", however long the player stays on it.
class FlightOver : public FlightEnd {
 protected:
  void Start() {
    Fly(Map::Industrial, 2);
    // Found while the flight view is on: a touchdown switches it off, picture and all.
    picture = h.scene().FindWithTag("BatteryStatus")->GetComponent<Image>();
  }
  void ExpectTheBatteryStoppedFor150Seconds(bool crashed) {
    const std::string message = TextOf("MessageCrash");
    const Sprite* shown = picture->sprite();
    h.StepSeconds(150.0f);  // past any drone's whole battery
    EXPECT_FALSE(props->batteryEmpty);
    EXPECT_EQ(TextOf("MessageCrash"), message);
    EXPECT_EQ(picture->sprite(), shown);
    EXPECT_EQ(h.Find("CameraCrash") != nullptr, crashed) << "the crash view came and went";
  }
  Image* picture = nullptr;
};

TEST_F(FlightOver, TheLandingScreenNeverTurnsIntoAnEmptyBattery) {
  Start();
  auto* pad = h.scene().FindWithTag("cylinder")->GetComponent<LandingPoint>();
  Autopilot pilot(h.engine(), 180.0f);  // through the touch zones, then the claim button
  h.engine().AddSystem(&pilot);
  for (int i = 0; i < 120 * 60 && !pad->landingCameraActivated; ++i) h.Step(1);
  ASSERT_TRUE(pad->landingCameraActivated);
  ASSERT_FALSE(props->droneCrashed);
  ExpectTheBatteryStoppedFor150Seconds(false);
  EXPECT_NE(h.Find("CameraLanding"), nullptr);
}

TEST_F(FlightOver, TheCrashScreenKeepsItsMessage) {
  Start();
  const Vec2 down = KeyFinger(Key::S);
  h.FingerDown(1, down.x, down.y);  // the rotor held right down: it falls onto the scenery
  for (int i = 0; i < 60 * 60 && !props->droneCrashed; ++i) h.Step(1);
  h.FingerUp(1);
  ASSERT_TRUE(props->droneCrashed);
  EXPECT_EQ(TextOf("MessageCrash"), "Drone has crashed!");
  ExpectTheBatteryStoppedFor150Seconds(true);
}

// Drone 1 left hovering: after just over 75 s the fifth segment goes, the rotors stop and the
// crash screen says the battery is discharged, with no smoke; the fingers no longer fly it.
TEST_F(FlightEnd, TheBatteryRunsOutAfterSeventyFiveSeconds) {
  Fly(Map::Industrial, 2);
  auto* battery = h.Find("InternalServices")->GetComponent<BatteryManager>();
  ASSERT_NE(battery, nullptr);
  Image* picture = h.scene().FindWithTag("BatteryStatus")->GetComponent<Image>();
  std::vector<RotateRotor*> rotors;
  for (GameObject* o : h.scene().FindAllWithTag("Rotor")) {
    rotors.push_back(o->GetComponent<RotateRotor>());
  }
  ASSERT_FALSE(rotors.empty());
  const Vec2 up = KeyFinger(Key::W);

  // Kept near its start height by the rotor zones while the segments go one by one.
  const float cruise = drone->transform().position().y;
  const float start = h.engine().time().time();
  bool upHeld = false, downHeld = false;
  const Vec2 down = KeyFinger(Key::S);
  while (h.engine().time().time() - start < 74.0f) {
    const float y = drone->transform().position().y;
    const float vy = body->velocity().y;
    const float want = props->rpmCurrent;
    const bool needUp = (y < cruise && vy < 2.0f) && want < 0.75f;
    const bool needDown = (y > cruise + 5.0f && vy > -2.0f) && want > 0.35f;
    if (needUp != upHeld) {
      if (needUp) h.FingerDown(1, up.x, up.y); else h.FingerUp(1);
      upHeld = needUp;
    }
    if (needDown != downHeld) {
      if (needDown) h.FingerDown(2, down.x, down.y); else h.FingerUp(2);
      downHeld = needDown;
    }
    h.Step(1);
    ASSERT_FALSE(props->droneCrashed) << "at " << h.engine().time().time() - start << " s";
  }
  if (upHeld) h.FingerUp(1);
  if (downHeld) h.FingerUp(2);
  EXPECT_EQ(battery->batteryPadalu, 1);
  ASSERT_NE(picture->sprite(), nullptr);
  EXPECT_EQ(picture->sprite()->name, battery->batteryI.name);
  for (const RotateRotor* r : rotors) EXPECT_TRUE(r->rotationEnabled);

  while (!props->droneCrashed && h.engine().time().time() - start < 80.0f) h.Step(1);
  const float emptyAt = h.engine().time().time() - start;
  EXPECT_GT(emptyAt, 75.0f);
  EXPECT_LT(emptyAt, 76.0f);
  h.Step(1);
  EXPECT_EQ(battery->batteryPadalu, 0);
  EXPECT_EQ(picture->sprite()->name, battery->battery0.name);
  EXPECT_TRUE(props->batteryEmpty);
  EXPECT_TRUE(props->droneCrashed);
  EXPECT_NE(h.Find("CameraCrash"), nullptr);
  EXPECT_EQ(TextOf("MessageCrash"), "Battery discharged!");
  EXPECT_FALSE(h.Find("DroneSmokeBlack")->GetComponent<ParticleSystem>()->isPlaying());
  for (const RotateRotor* r : rotors) EXPECT_FALSE(r->rotationEnabled);
  EXPECT_EQ(props->rpmCurrent, 0.0f);

  h.FingerDown(1, up.x, up.y);  // the rotor-up zone no longer answers
  h.Step(30);
  h.FingerUp(1);
  EXPECT_EQ(props->rpmCurrent, 0.0f);
  EXPECT_LT(body->velocity().y, 0.0f);  // it falls
}

// An arrival faster than 40 units/s, the rotors slowed by a finger on the rotor-down zone: the
// crash view shows "Too fast!" with smoke, no claim is offered, and the saved game is untouched.
class TooFastArrival : public FlightEnd, public ::testing::WithParamInterface<Map> {};

TEST_P(TooFastArrival, ScoresNothingAndChangesNoProgress) {
  Fly(GetParam(), 5);
  GameObject* point = h.scene().FindWithTag("landing_point");
  GameObject* padObject = h.scene().FindWithTag("cylinder");
  ASSERT_TRUE(point && padObject);
  auto* pad = padObject->GetComponent<LandingPoint>();
  // Over the pad's centre at rest, high enough to pass -40 before the 20-unit sphere.
  drone->transform().SetPosition(point->transform().position() + Vec3(0, 110, 0));
  body->SetVelocity(Vec3(0.0f));
  h.Step(1);
  body->SetVelocity(Vec3(0.0f));
  const auto before = Snapshot(h.store());

  const Vec2 down = KeyFinger(Key::S);
  h.FingerDown(1, down.x, down.y);
  for (int i = 0; i < 600 && !pad->collisionTrigered && !props->droneCrashed; ++i) h.Step(1);
  h.FingerUp(1);
  ASSERT_TRUE(pad->collisionTrigered) << "the drone never reached the pad";
  h.Step(2);

  EXPECT_LT(props->velocityLocked, -40.0f);
  EXPECT_TRUE(props->IsVelocityExceeded());
  EXPECT_NE(h.Find("CameraCrash"), nullptr);
  EXPECT_EQ(h.Find("CameraLanding"), nullptr);
  EXPECT_EQ(h.Find("Main Camera"), nullptr);
  EXPECT_EQ(TextOf("MessageCrash"), "Too fast! Drone has crashed!");
  EXPECT_TRUE(h.Find("DroneSmokeBlack")->GetComponent<ParticleSystem>()->isPlaying());
  EXPECT_FALSE(h.TapObject("ButtonClaimDefault"));  // no claim on screen
  h.Step(60);
  EXPECT_EQ(Snapshot(h.store()), before);  // no unlock, no gold, no records
}

INSTANTIATE_TEST_SUITE_P(Maps, TooFastArrival, ::testing::ValuesIn(kAllMaps),
                         [](const ::testing::TestParamInfo<Map>& info) {
                           return std::string(PrefixOf(info.param));
                         });

// Level 20 landed and claimed by the autopilot's fingers opens the next map at its level 1 and
// raises the new-map tip; when the next map was open already only the current screen moves on.
struct NextMapCase {
  Map map;
  Map next;
  bool nextOpen;  // the next map was flown before, up to level 7
};

class LevelTwenty : public FlightEnd, public ::testing::WithParamInterface<NextMapCase> {};

TEST_P(LevelTwenty, LandingItOpensTheNextMap) {
  const NextMapCase& c = GetParam();
  Fly(c.map, 20, [&c](Store& store) {
    if (!c.nextOpen) return;
    store.SetInt(keys::MapUnlocked(c.next), 1);
    store.SetInt(keys::CurrentLevel(c.next), 7);
  });
  ASSERT_EQ(h.store().GetInt(keys::MapUnlocked(c.next)), c.nextOpen ? 1 : 0);
  ASSERT_EQ(h.store().GetInt(keys::kNewLevelUnlockedFromGamePlay), 0);
  const int gold = h.store().GetInt(keys::kOverallScore);

  Autopilot pilot(h.engine(), 180.0f);
  h.engine().AddSystem(&pilot);
  for (int i = 0; i < 200 * 60 && !pilot.finished(); ++i) h.Step(1);
  ASSERT_TRUE(pilot.finished());
  ASSERT_EQ(pilot.result().outcome, "landed");

  EXPECT_EQ(h.store().GetInt(keys::kOverallScore), gold + pilot.result().points);
  EXPECT_EQ(h.store().GetInt(keys::kCurrentScreen), ScreenOf(c.next));
  EXPECT_EQ(h.store().GetInt(keys::CurrentLevel(c.map)), 20);  // the finished map stays at 20
  EXPECT_EQ(h.store().GetInt(keys::MapUnlocked(c.next)), 1);
  EXPECT_EQ(h.store().GetInt(keys::CurrentLevel(c.next)), c.nextOpen ? 7 : 1);
  EXPECT_EQ(h.store().GetInt(keys::kNewLevelUnlockedFromGamePlay), c.nextOpen ? 0 : 1);
  EXPECT_GT(h.store().GetInt(keys::AchieveBestScoreLvl(c.map, 20)), 0);
  EXPECT_FALSE(h.store().HasKey(keys::LevelUnlocked(c.map, 21)));
}

INSTANTIATE_TEST_SUITE_P(
    Maps, LevelTwenty,
    ::testing::Values(NextMapCase{Map::Industrial, Map::Mountains, false},
                      NextMapCase{Map::Mountains, Map::City, false},
                      NextMapCase{Map::City, Map::Havana, false},
                      NextMapCase{Map::Industrial, Map::Mountains, true}),
    [](const ::testing::TestParamInfo<NextMapCase>& info) {
      return std::string(PrefixOf(info.param.map)) + (info.param.nextOpen ? "_nextOpen" : "");
    });

}  // namespace
}  // namespace pp
