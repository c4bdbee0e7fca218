// The saved choices as the menu's start-up meets them: a drone out of range (or saved with another
// type) shows drone 1 in the hangar, and the start-up's forced unlocks and one-time level upgrade
// leave the same progress whether the menu starts or a flight is chosen on the command line.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "engine/ui/Image.h"
#include "hangar/DroneChoose.h"
#include "tests/services/MenuFixture.h"

namespace pp::services_test {
namespace {

// A player who has been here before, on the screen given.
void Returning(Store& st, int screen) {
  st.SetInt(keys::kNotTheFirstTime, 1);
  st.SetInt(keys::DroneUnlocked(1), 1);
  st.SetInt(keys::kCurrentDifficulty, 1);
  st.SetInt(keys::kCurrentScreen, screen);
  for (Map map : kAllMaps) st.SetInt(keys::CurrentLevel(map), 1);
  st.SetInt(keys::LevelUnlocked(Map::Industrial, 1), 1);
  st.SetString(keys::kLanguage, "en");
}

TEST(SavedChoiceTest, ADroneOutOfRangeShowsDroneOneInTheHangar) {
  const struct {
    const char* what;
    std::function<void(Store&)> save;
    int screen;
  } cases[] = {
      {"0", [](Store& st) { st.SetInt(keys::kCurrentDrone, 0); }, 1},
      {"8", [](Store& st) { st.SetInt(keys::kCurrentDrone, 8); }, 1},
      {"-3", [](Store& st) { st.SetInt(keys::kCurrentDrone, -3); }, 1},
      {"the lowest int", [](Store& st) { st.SetInt(keys::kCurrentDrone, INT_MIN); }, 1},
      {"the highest int", [](Store& st) { st.SetInt(keys::kCurrentDrone, INT_MAX); }, 1},
      {"the string 3", [](Store& st) { st.SetString(keys::kCurrentDrone, "3"); }, 1},
      {"the float 2", [](Store& st) { st.SetFloat(keys::kCurrentDrone, 2.0f); }, 1},
      {"absent", [](Store&) {}, 1},
      // Back from the City: the restored map screen saves the hangar's drone again.
      {"0 on the City screen", [](Store& st) { st.SetInt(keys::kCurrentDrone, 0); },
       ScreenOf(Map::City)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MenuFixture f;
    Store& st = f.h.store();
    Returning(st, c.screen);
    c.save(st);
    f.Menu();
    DroneChoose& hangar = *f.h.Find("Main Camera")->GetComponent<DroneChoose>();
    auto sprite = [&](const char* name) {
      const Sprite* s = f.h.Find(name)->GetComponent<Image>()->sprite();
      return s ? s->name : std::string();
    };

    EXPECT_EQ(hangar.currentDronePos, 1);
    EXPECT_FLOAT_EQ(f.h.Find("Main Camera")->transform().position().x, 0.0f);  // drone 1's bay
    EXPECT_EQ(sprite("DronePropertiesImageStability"),
              hangar.propertiesII.name);  // drone 1: 2, 2, 2, 1
    EXPECT_EQ(sprite("DronePropertiesImageAcceleration"), hangar.propertiesI.name);
    EXPECT_FALSE(f.buttonOn("ButtonLock"));
    EXPECT_FALSE(f.imageOn("LockImage"));

    if (c.screen == kDroneChoiceScreen) {
      // No unlock offered for the drone in view; were it offered, Yes would buy it.
      if (f.h.TapObject("ButtonLock")) {
        ADD_FAILURE() << "an unlock was offered for drone " << hangar.currentDronePos;
        f.h.Step();
        f.h.TapObject("YesButton");
        f.h.Step();
      }
      ASSERT_TRUE(f.h.TapObject("RightButton"));  // the carousel goes on from drone 1
      f.h.Step();
      EXPECT_EQ(hangar.currentDronePos, 2);
      ASSERT_TRUE(f.h.TapObject("LeftButton"));
      f.h.Step();
      ASSERT_TRUE(f.h.TapObject("NextButton"));
      f.h.Step();
      EXPECT_TRUE(f.buttonOn("FlyButton"));  // drone 1 is owned: on to the maps
    }
    // Next, or the restored City screen, saved the drone in view.
    EXPECT_EQ(st.TypeOf(keys::kCurrentDrone), Store::ValueType::Int);
    EXPECT_EQ(st.GetInt(keys::kCurrentDrone), 1);
    for (int n : {0, -3, 8, INT_MIN, INT_MAX})
      EXPECT_FALSE(st.HasKey(keys::DroneUnlocked(n))) << keys::DroneUnlocked(n);
    EXPECT_EQ(st.GetInt(keys::kOverallScore), 0);
  }
}

// The progress keys the start-up rules touch, as one line each.
std::vector<std::string> Progress(const Store& st) {
  std::vector<std::string> out;
  auto line = [&](const std::string& key) {
    out.push_back(key + "=" + std::to_string(st.GetInt(key)));
  };
  for (Map map : kAllMaps) {
    const bool chosen = map == Map::Mountains;  // the flight chosen below opens its level 1
    if (!chosen) line(keys::MapUnlocked(map));
    for (int level : {1, 15, 16, 19, 20})
      if (!chosen || level != 1) line(keys::LevelUnlocked(map, level));
    if (!chosen) line(keys::CurrentLevel(map));
  }
  line(std::string(keys::kKvNewLvlChecked));
  line(std::string(keys::kNotTheFirstTime));
  return out;
}

TEST(SavedChoiceTest, TheMenuAndAChosenFlightApplyTheSameStartUpRules) {
  const struct {
    const char* what;
    std::function<void(Store&)> save;
  } cases[] = {
      {"a fresh installation", [](Store&) {}},
      {"old progress before twenty levels",
       [](Store& st) {
         Returning(st, 1);
         for (Map map : {Map::Industrial, Map::Mountains, Map::Havana})
           st.SetInt(keys::LevelUnlocked(map, 15), 1);
         st.SetInt(keys::LevelUnlocked(Map::City, 19), 1);
         st.SetInt(keys::MapUnlocked(Map::Industrial), 2);  // not 1: set to 1
       }},
      {"the upgrade already done",
       [](Store& st) {
         Returning(st, 1);
         st.SetInt(keys::LevelUnlocked(Map::Industrial, 15), 1);
         st.SetInt(keys::LevelUnlocked(Map::City, 19), 1);
         st.SetInt(keys::kKvNewLvlChecked, 1);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MenuFixture menu;
    c.save(menu.h.store());
    menu.Menu();

    MenuFixture map;
    c.save(map.h.store());
    FlightChoice choice;
    choice.map = Map::Mountains;
    choice.level = 1;
    ApplyChosenFlight(map.h.store(), choice, "en");

    EXPECT_EQ(Progress(menu.h.store()), Progress(map.h.store()));
  }
}

}  // namespace
}  // namespace pp::services_test
