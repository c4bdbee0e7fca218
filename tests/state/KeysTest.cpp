/*
 * Pins the strings and numbers that link saved progress to the code. Values are stored under these
 * key names, so a changed spelling would leave existing saves unread even though everything still
 * compiled. The tests compare built keys with literal text, check the full key list for duplicates
 * and types, and check how maps convert to screens, scenes and key prefixes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "state/Keys.h"
#include "state/Map.h"

namespace pp {
namespace {

TEST(Keys, BuildersSpellTheSavedNames) {
  struct Case {
    std::string built;
    const char* expected;
  };
  const Case cases[] = {
      {keys::DroneUnlocked(1), "drone1Unlocked"},
      {keys::DroneUnlocked(7), "drone7Unlocked"},
      {keys::CurrentLevel(Map::Industrial), "industrialCurrentLevel"},
      {keys::CurrentLevel(Map::Havana), "havanaCurrentLevel"},
      {keys::MapUnlocked(Map::Mountains), "mountainsLevelUnlocked"},
      {keys::LevelUnlocked(Map::City, 12), "cityLevelUnlocked12"},
      {keys::LevelUnlocked(Map::Industrial, 7), "industrialLevelUnlocked7"},
      {keys::AchievePrecisionLvl(Map::Mountains, 1), "mountainsAchievePrecisionLvl1"},
      {keys::AchieveFastLvl(Map::City, 10), "cityAchieveFastLvl10"},
      {keys::AchieveBestScoreLvl(Map::Industrial, 5), "industrialAchieveBestScoreLvl5"},
      {keys::AchieveBestTimeLvl(Map::Havana, 20), "havanaAchieveBestTimeLvl20"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
  EXPECT_EQ(keys::kKvNpa, "kv_npa");
  EXPECT_EQ(keys::kKvMaxAdContentRating, "kv_max_ad_content_rating");
  EXPECT_EQ(keys::kNotTheFirstTime, "NotTheFirstTime");
}

TEST(Keys, EveryKeyIsListedOnceWithOneType) {
  // Unique names and the exact total work together: a forgotten key cannot hide behind a repeated
  // one. Each map adds 2 + 5 * 20 = 102 keys.
  const auto& all = keys::AllKeys();
  std::set<std::string> names;
  for (const auto& key : all) {
    EXPECT_TRUE(names.insert(key.name).second) << key.name << " is listed twice";
    EXPECT_NE(key.type, Store::ValueType::None) << key.name;
  }
  // 22 global keys (the steady-height choice among them), 7 drones, and per map two keys plus five for each of 20 levels.
  EXPECT_EQ(all.size(), 22u + kDroneCount + kAllMaps.size() * (2 + 5 * kLevelCount));
  // Samples each stored type by name. Best time is a Float while best score is an Int, and the
  // ASSERT keeps a missing name from being dereferenced.
  for (const auto& [name, type] : {std::pair{"language", Store::ValueType::String},
                                   std::pair{"kv_max_ad_content_rating", Store::ValueType::String},
                                   std::pair{"cityAchieveBestTimeLvl4", Store::ValueType::Float},
                                   std::pair{"cityAchieveBestScoreLvl4", Store::ValueType::Int},
                                   std::pair{"OverallScore", Store::ValueType::Int}}) {
    auto it = std::find_if(all.begin(), all.end(), [&](const keys::KeyInfo& k) { return k.name == name; });
    ASSERT_NE(it, all.end()) << name;
    EXPECT_EQ(it->type, type) << name;
  }
}

TEST(Map, ScreensScenesAndPrefixes) {
  struct Case {
    Map map;
    int screen;
    int scene;
    const char* prefix;
  };
  // Screens run one ahead of scenes, so Industrial is screen 2 but scene 1. Passing one number
  // where the other is expected would select a neighbouring map.
  for (const Case& c : {Case{Map::Industrial, 2, 1, "industrial"}, Case{Map::Mountains, 3, 2, "mountains"},
                        Case{Map::City, 4, 3, "city"}, Case{Map::Havana, 5, 4, "havana"}}) {
    EXPECT_EQ(ScreenOf(c.map), c.screen);
    EXPECT_EQ(SceneOf(c.map), c.scene);
    EXPECT_EQ(PrefixOf(c.map), c.prefix);
    Map back = Map::Industrial;
    EXPECT_TRUE(MapFromScreen(c.screen, &back));
    EXPECT_EQ(back, c.map);
  }
  // Map screens are 2 to 5, so 1 and 6 test both borders. On refusal the output argument must keep
  // what the caller put there, here City.
  for (int screen : {0, 1, 6, -2}) {
    Map untouched = Map::City;
    EXPECT_FALSE(MapFromScreen(screen, &untouched)) << screen;
    EXPECT_EQ(untouched, Map::City);
  }
}

}  // namespace
}  // namespace pp
