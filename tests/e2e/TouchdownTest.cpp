// The end of a landing, on the real map scenes driven by touches, headless at 1/60 s: the drone
// comes to rest with its skids on the pad's rings, and the landing screen lets the player fly the
// same level again or the next one, each from its own button.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/ChosenFlight.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelBounds.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "flight/ControlInput.h"
#include "flight/DroneProperties.h"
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

class Touchdown : public ::testing::Test {
 protected:
  void SetUp() override { RegisterScenes(h.engine().scenes(), Sprites()); }

  // Stores the flight as the menu's Fly would and starts the map's scene.
  void Fly(Map map, int level, int drone = 1) {
    FlightChoice choice;
    choice.map = map;
    choice.level = level;
    choice.drone = drone;
    const int scene = ApplyChosenFlight(h.store(), choice, "en");
    Autopilot::SkipFirstFlightGuide(h.store());
    h.Load(scene);
    h.Step(2);
    FindTheFlight(drone);
  }

  void FindTheFlight(int drone) {
    droneObject = h.Find("drone" + std::to_string(drone));
    ASSERT_NE(droneObject, nullptr);
    props = droneObject->GetComponent<DroneProperties>();
    pad = h.scene().FindWithTag("cylinder")->GetComponent<LandingPoint>();
    ASSERT_NE(props, nullptr);
  }

  // From a few metres over the pad's centre, the rotor slowed by a finger on the rotor-down zone
  // until the drone sinks gently onto the pad.
  void SinkOntoThePad() {
    const Vec3 over = h.scene().FindWithTag("landing_point")->transform().position();
    droneObject->transform().SetPosition(over + Vec3(0, 6, 0));
    droneObject->GetComponent<RigidBody>()->SetVelocity(Vec3(0));
    const auto* input = h.Find("InternalServices")->GetComponent<ControlInput>();
    const Vec2 down = input->ZoneCentre(ControlInput::kRotorDown);
    h.FingerDown(1, down.x, down.y);
    for (int i = 0; i < 120 && props->rpmCurrent > 0.4f; ++i) h.Step(1);
    h.FingerUp(1);
    for (int i = 0; i < 20 * 60 && !pad->collisionTrigered; ++i) h.Step(1);
    ASSERT_TRUE(pad->collisionTrigered);
    ASSERT_FALSE(props->droneCrashed);
  }

  float PadTop() {
    return h.Find("Cylinder")->GetComponent<MeshRenderer>()->worldBounds().max.y;
  }

  bool Shown(const char* name) {
    GameObject* o = h.Find(name);
    return o && o->GetComponent<Button>()->enabled() && o->GetComponent<Image>()->enabled();
  }

  Harness h{1, 1.0f / 60.0f};
  GameObject* droneObject = nullptr;
  DroneProperties* props = nullptr;
  LandingPoint* pad = nullptr;
};

// Each drone's skids end on the rings, level, within a tenth of a unit, and stay there.
TEST_F(Touchdown, TheDroneRestsOnThePadsTop) {
  for (int drone : {1, 4, 7}) {
    SCOPED_TRACE(drone);
    Fly(Map::Industrial, 2, drone);
    SinkOntoThePad();
    const float atTheTrigger = LowestDrawnPoint(droneObject->transform()) - PadTop();
    h.StepSeconds(2.0f);
    const float gap = LowestDrawnPoint(droneObject->transform()) - PadTop();
    EXPECT_GT(atTheTrigger, 0.5f) << "the trigger is entered above the rings";
    EXPECT_LE(std::fabs(gap), 0.1f) << "skids " << gap << " above the pad's top";
    const Vec3 up = droneObject->transform().rotation() * Vec3(0, 1, 0);
    EXPECT_GT(up.y, 0.9999f) << "resting level";
    h.StepSeconds(2.0f);
    EXPECT_NEAR(LowestDrawnPoint(droneObject->transform()) - PadTop(), gap, 1e-4f);
  }
}

// After the claim the landing screen shows home, this level again and the next level, each its
// own picture; this level again flies the landed level, the next level the one after it.
TEST_F(Touchdown, TheLandingScreenFliesThisLevelAgainOrTheNext) {
  Fly(Map::Industrial, 2);
  SinkOntoThePad();
  h.Step(2);
  EXPECT_FALSE(Shown("RetryButtonLanding")) << "no leaving before the claim";
  ASSERT_TRUE(h.TapObject("ButtonClaimDefault"));
  h.Step(2);
  const char* leave[] = {"MenuButtonLanding", "RetryButtonLanding", "RestartlButtonLanding"};
  std::vector<std::string> pictures;
  for (const char* name : leave) {
    ASSERT_TRUE(Shown(name)) << name;
    pictures.push_back(h.Find(name)->GetComponent<Image>()->sprite()->name);
  }
  EXPECT_EQ(pictures, (std::vector<std::string>{"home", "retry", "next"}));

  ASSERT_TRUE(h.TapObject("RetryButtonLanding"));
  h.Step(3);
  EXPECT_EQ(h.engine().scenes().currentIndex(), SceneOf(Map::Industrial));
  EXPECT_EQ(h.store().GetInt(keys::CurrentLevel(Map::Industrial)), 2);
  FindTheFlight(1);
  EXPECT_FALSE(pad->collisionTrigered) << "a fresh flight";

  SinkOntoThePad();  // landed again, then on to the next level
  h.Step(2);
  ASSERT_TRUE(h.TapObject("ButtonClaimDefault"));
  h.Step(2);
  ASSERT_TRUE(h.TapObject("RestartlButtonLanding"));
  h.Step(3);
  EXPECT_EQ(h.store().GetInt(keys::CurrentLevel(Map::Industrial)), 3);
}

// A map's last level opens the next map, and the game's last level the end screen: this level
// again still flies the level landed, and the end screen after the claim has one home button.
TEST_F(Touchdown, TheLastLevelsFlyAgainAndTheEndHasOneHomeButton) {
  Fly(Map::Mountains, 20);
  SinkOntoThePad();
  h.Step(2);
  ASSERT_TRUE(h.TapObject("ButtonClaimDefault"));
  h.Step(2);
  ASSERT_TRUE(h.TapObject("RetryButtonLanding"));
  h.Step(3);
  EXPECT_EQ(h.engine().scenes().currentIndex(), SceneOf(Map::Mountains));
  EXPECT_EQ(h.store().GetInt(keys::CurrentLevel(Map::Mountains)), 20);
  EXPECT_EQ(h.store().GetInt(keys::kCurrentScreen), ScreenOf(Map::Mountains));

  Fly(Map::Havana, 20);
  SinkOntoThePad();
  h.Step(2);
  ASSERT_TRUE(h.TapObject("ButtonClaimDefault"));
  h.Step(2);
  int homes = 0;
  for (const char* name : {"BackTheEndButton", "MenuButtonLanding", "RetryButtonLanding",
                           "RestartlButtonLanding", "FbButtonTheEnd"}) {
    if (Shown(name) && h.Find(name)->GetComponent<Image>()->sprite()->name == "home") ++homes;
  }
  EXPECT_EQ(homes, 1);
  EXPECT_FALSE(Shown("RestartlButtonLanding")) << "there is no next level";
  ASSERT_TRUE(h.TapObject("RetryButtonLanding"));
  h.Step(3);
  EXPECT_EQ(h.engine().scenes().currentIndex(), SceneOf(Map::Havana));
  EXPECT_EQ(h.store().GetInt(keys::CurrentLevel(Map::Havana)), 20);
}

}  // namespace
}  // namespace pp
