// A damaged save never strands the player in a flight: a saved drone or level out of range, or
// stored as another type, flies drone 1 or level 1, and the flight answers its touches (the rotor
// zone, the pause button, the quit question) like any other. Real map scenes, headless.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/Autopilot.h"
#include "app/ChosenFlight.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "flight/ControlInput.h"
#include "flight/DroneProperties.h"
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

struct Damage {
  const char* name;
  Map map;
  std::function<void(Store&)> spoil;
  bool droneSpoilt, levelSpoilt;
};

const Damage kDamages[] = {
    {"drone 0", Map::Industrial, [](Store& s) { s.SetInt(keys::kCurrentDrone, 0); }, true, false},
    {"drone 8", Map::City, [](Store& s) { s.SetInt(keys::kCurrentDrone, 8); }, true, false},
    {"drone as text", Map::Mountains,
     [](Store& s) { s.SetString(keys::kCurrentDrone, "4"); }, true, false},
    {"level 0", Map::Havana, [](Store& s) { s.SetInt(keys::CurrentLevel(Map::Havana), 0); }, false,
     true},
    {"level 21", Map::City, [](Store& s) { s.SetInt(keys::CurrentLevel(Map::City), 21); }, false,
     true},
    {"level as a float", Map::Mountains,
     [](Store& s) { s.SetFloat(keys::CurrentLevel(Map::Mountains), 3.0f); }, false, true},
    {"both", Map::Industrial,
     [](Store& s) {
       s.SetInt(keys::kCurrentDrone, -2);
       s.SetInt(keys::CurrentLevel(Map::Industrial), 99);
     },
     true, true},
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class DamagedChoice : public ::testing::TestWithParam<Damage> {
 protected:
  // Where a sound save of the same map puts the pad for level 1.
  Vec3 LevelOnePad(Map map) {
    Harness clean;
    RegisterScenes(clean.engine().scenes(), Sprites());
    FlightChoice choice;
    choice.map = map;
    const int scene = ApplyChosenFlight(clean.store(), choice, "en");
    Autopilot::SkipFirstFlightGuide(clean.store());
    clean.Load(scene);
    clean.Step(2);
    return clean.scene().FindWithTag("landing_point")->transform().position();
  }

  Harness h{1, 1.0f / 60.0f};
};

TEST_P(DamagedChoice, FliesDroneOneOrLevelOneAndAnswersItsTouches) {
  const Damage& d = GetParam();
  RegisterScenes(h.engine().scenes(), Sprites());
  FlightChoice choice;
  choice.map = d.map;
  choice.level = 1;
  choice.drone = d.droneSpoilt ? 1 : 3;
  const int scene = ApplyChosenFlight(h.store(), choice, "en");
  Autopilot::SkipFirstFlightGuide(h.store());
  d.spoil(h.store());
  h.Load(scene);
  h.Step(2);

  const int flown = d.droneSpoilt ? 1 : 3;
  GameObject* drone = h.Find("drone" + std::to_string(flown));
  ASSERT_NE(drone, nullptr) << "no drone in the scene";
  auto* props = drone->GetComponent<DroneProperties>();
  ASSERT_NE(props, nullptr);
  EXPECT_EQ(h.store().GetInt(keys::kCurrentDrone), flown);
  EXPECT_EQ(h.store().GetInt(keys::CurrentLevel(d.map)), 1);
  const Vec3 pad = h.scene().FindWithTag("landing_point")->transform().position();
  const Vec3 want = LevelOnePad(d.map);
  EXPECT_NEAR(glm::length(pad - want), 0.0f, 1e-3f) << "the pad of level 1";

  // The rotor zone lifts it.
  const auto* input = h.Find("InternalServices")->GetComponent<ControlInput>();
  const Vec2 up = input->ZoneCentre(ControlInput::kRotorUp);
  const float rpm = props->rpmCurrent;
  h.Hold(up.x, up.y, 20);
  EXPECT_GT(props->rpmCurrent, rpm);

  // The pause button asks the quit question; no flies on; yes leaves to the menu.
  ASSERT_TRUE(h.TapObject("PauseButton"));
  h.Step(2);
  ASSERT_NE(h.Find("CameraPause"), nullptr);
  ASSERT_TRUE(h.TapObject("QuitNoButton"));
  h.Step(2);
  EXPECT_EQ(h.Find("CameraPause"), nullptr);
  ASSERT_TRUE(h.TapObject("PauseButton"));
  h.Step(2);
  ASSERT_TRUE(h.TapObject("QuitYesButton"));
  h.Step(3);
  EXPECT_EQ(h.engine().scenes().currentIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(Saves, DamagedChoice, ::testing::ValuesIn(kDamages));

}  // namespace
}  // namespace pp
