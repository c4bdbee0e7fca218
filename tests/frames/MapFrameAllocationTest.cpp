// A flight's frames allocate nothing once the scene runs: each map, headless, with the HUD's live
// looks, the pad's beacon, the flight sounds and the steady-height assist all at work, a finger on
// the rotor and the arrows, a gust blowing on Expert and the warning showing in a fall.
#include <gtest/gtest.h>

#include "app/ChosenFlight.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/KeyZones.h"
#include "flight/DroneProperties.h"
#include "scenes/Scenes.h"
#include "scenes/Sprites.h"
#include "state/Keys.h"
#include "state/Map.h"
#include "tests/harness/Harness.h"
#include "tests/support/AllocationCounter.h"

namespace pp {
namespace {

const GameSprites& Sprites() {
  static const GameSprites sprites;
  return sprites;
}

class MapFrameAllocation : public ::testing::TestWithParam<Map> {};

TEST_P(MapFrameAllocation, AFlightsFramesAllocateNothing) {
  Harness h{3, 1.0f / 60.0f};
  RegisterScenes(h.engine().scenes(), Sprites());
  FlightChoice choice;
  choice.map = GetParam();
  choice.level = 3;
  choice.difficulty = 3;  // gusts
  h.store().SetInt(keys::kKvSteadyHeight, 1);
  h.Load(ApplyChosenFlight(h.store(), choice, "en"));
  h.Step(2);
  const Display& d = h.engine().display();
  auto& keys = h.scene().GetOrAddModule<KeyZones>();
  const Vec2 down = keys.FingerPosition(Key::S, d.width, d.height);
  const Vec2 up = keys.FingerPosition(Key::W, d.width, d.height);
  const Vec2 turn = keys.FingerPosition(Key::D, d.width, d.height);
  const Vec2 left = keys.FingerPosition(Key::Left, d.width, d.height);
  auto fly = [&](int frames) {  // taps on the rotor, a turn and a slide, over and over
    for (int i = 0; i < frames; ++i) {
      const int t = i % 90;
      if (t == 0) h.FingerDown(1, down.x, down.y);
      if (t == 8) h.FingerUp(1);
      if (t == 30) h.FingerDown(1, up.x, up.y);
      if (t == 38) h.FingerUp(1);
      if (t == 10) h.FingerDown(2, turn.x, turn.y);
      if (t == 40) h.FingerUp(2);
      if (t == 50) h.FingerDown(2, left.x, left.y);
      if (t == 56) h.FingerUp(2);
      h.Step(1);
    }
  };
  fly(600);  // every look, voice and text has been made once
  auto* props = h.Find("drone1")->GetComponent<DroneProperties>();
  ASSERT_FALSE(props->droneCrashed);
  AllocationCounter::Start();
  fly(360);
  const long flying = AllocationCounter::Stop();
  EXPECT_EQ(flying, 0) << "allocations in 360 frames of flight";
}

INSTANTIATE_TEST_SUITE_P(EveryMap, MapFrameAllocation,
                         ::testing::Values(Map::Industrial, Map::Mountains, Map::City, Map::Havana),
                         [](const auto& info) { return std::string(PrefixOf(info.param)); });

}  // namespace
}  // namespace pp
