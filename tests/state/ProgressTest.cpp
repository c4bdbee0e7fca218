/*
 * Runs the progress rules on in-memory stores and checks exactly which saved values they write.
 * Most tests preset some flags, take a text snapshot, call one rule, and compare the differences
 * with the full expected set, so an unwanted write fails just as a missing one does. The rules
 * share state only through the store: flags left by one call decide what a later call does, which
 * is why several tests call a rule twice.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/store/Store.h"
#include "state/Keys.h"
#include "state/Progress.h"

namespace pp {
namespace {

using Values = std::map<std::string, std::string>;  // key -> value written as text

// The text form keeps types apart: the integer 1 becomes 1, the float 1 becomes 1.000000 and the
// string 1 gets quotes. A value saved with the wrong type therefore shows up as a difference.
Values Snapshot(const Store& store) {
  Values values;
  for (const std::string& key : store.Keys()) {
    switch (store.TypeOf(key)) {
      case Store::ValueType::Int: values[key] = std::to_string(store.GetInt(key)); break;
      case Store::ValueType::Float: values[key] = std::to_string(store.GetFloat(key)); break;
      case Store::ValueType::String: values[key] = '"' + store.GetString(key) + '"'; break;
      case Store::ValueType::None: values[key] = "?"; break;
    }
  }
  return values;
}

// The keys whose value differs (or is new) in after.
Values Changes(const Values& before, const Values& after) {
  // Only keys present in after are visited, and writing the value a key already holds counts as no
  // change. Expected sets must leave such keys out.
  Values changed;
  for (const auto& [key, value] : after) {
    const auto it = before.find(key);
    if (it == before.end() || it->second != value) changed[key] = value;
  }
  return changed;
}

void Preset(Store& store, const std::map<std::string, int>& ints) {
  for (const auto& [key, value] : ints) store.SetInt(key, value);
}

// Every key the game wrote is one of the saved keys and has that key's type.
void ExpectOnlyKnownKeys(const Store& store) {
  std::map<std::string, Store::ValueType> known;
  for (const auto& key : keys::AllKeys()) known[key.name] = key.type;
  for (const std::string& key : store.Keys()) {
    const auto it = known.find(key);
    // Stops before the end iterator is dereferenced. The ASSERT returns from this helper only, so
    // the calling test carries on.
    ASSERT_NE(it, known.end()) << key << " is not a saved key";
    EXPECT_EQ(store.TypeOf(key), it->second) << key;
  }
}

// Follows the order of a first launch: first-run values, then the menu start. The whole store is
// compared, so a new default key must be added to this list too.
TEST(Progress, AFreshInstallationHoldsExactlyTheFirstRunValues) {
  auto store = Store::OpenInMemory();
  ApplyFirstRun(*store, "lt_LT");
  ApplyMenuStartFlags(*store);
  const Values expected = {
      {"NotTheFirstTime", "1"},        {"industrialCurrentLevel", "1"}, {"industrialLevelUnlocked1", "1"},
      {"mountainsLevelUnlocked1", "1"}, {"cityLevelUnlocked1", "1"},    {"drone1Unlocked", "1"},
      {"currentDrone", "1"},            {"currentDifficulty", "1"},     {"currentScreen", "1"},
      {"language", "\"lt\""},           {"havanaLevelUnlocked1", "1"},  {"industrialLevelUnlocked", "1"},
      {"kv_newLvlChecked", "1"},
  };
  EXPECT_EQ(Snapshot(*store), expected);
  ExpectOnlyKnownKeys(*store);
}

TEST(Progress, DeviceLanguageBecomesTheGamesCode) {
  // Only the language part counts, in either case, and region, encoding and modifier are dropped.
  // It must match as a whole: ltx falls back to en instead of matching lt. Portuguese is the one
  // code that changes, from pt to pr.
  const std::pair<const char*, const char*> cases[] = {
      {"lt", "lt"},    {"lt_LT", "lt"}, {"ru_RU", "ru"},          {"RU", "ru"},  {"es-MX", "es"},
      {"pt-BR", "pr"}, {"pt", "pr"},    {"pt_PT.UTF-8", "pr"},    {"de", "de"},  {"de_AT@euro", "de"},
      {"fr_CA", "fr"}, {"en_US", "en"}, {"it", "en"},             {"pl_PL", "en"}, {"", "en"},
      {"C", "en"},     {"ltx", "en"},   {"pr", "en"},  // "pr" is the game's code, not a device language
  };
  for (const auto& [device, code] : cases) EXPECT_EQ(LanguageForDevice(device), code) << device;
}

TEST(Progress, MenuStartOpensHavanaLevelOneAndIndustrial) {
  // None of these starting values is 1, so the flags must be written whatever they held.
  // Presetting kv_newLvlChecked keeps the level upgrade out of this test and shows that the two
  // flags do not depend on it.
  for (int before : {0, 2, -1}) {
    auto store = Store::OpenInMemory();
    Preset(*store, {{"havanaLevelUnlocked1", before}, {"industrialLevelUnlocked", before}, {"kv_newLvlChecked", 1}});
    ApplyMenuStartFlags(*store);
    EXPECT_EQ(store->GetInt("havanaLevelUnlocked1"), 1) << before;
    EXPECT_EQ(store->GetInt("industrialLevelUnlocked"), 1) << before;
  }
}

TEST(Progress, TheLevelUpgradeRunsOncePerInstallation) {
  struct Case {
    const char* name;
    std::map<std::string, int> preset;
    Values changes;  // besides the two start flags and kv_newLvlChecked
  };
  // An open level 15 opens 16 and makes it current, even if the player had gone back to level 3.
  // City looks at level 19 instead: it opens 20 yet sets the current level to 16, lowering the
  // preset 19. A flag counts as open only when it is exactly 1.
  const Case cases[] = {
      {"nothing open past 15", {{"industrialLevelUnlocked14", 1}}, {}},
      {"Industrial 15 open",
       {{"industrialLevelUnlocked15", 1}, {"industrialCurrentLevel", 3}},
       {{"industrialLevelUnlocked16", "1"}, {"industrialCurrentLevel", "16"}}},
      {"Mountains 15 open",
       {{"mountainsLevelUnlocked15", 1}},
       {{"mountainsLevelUnlocked16", "1"}, {"mountainsCurrentLevel", "16"}}},
      {"Havana 15 open", {{"havanaLevelUnlocked15", 1}}, {{"havanaLevelUnlocked16", "1"}, {"havanaCurrentLevel", "16"}}},
      {"City 15 open is not City's test", {{"cityLevelUnlocked15", 1}}, {}},
      {"City 19 open: 20 opens, current 16",
       {{"cityLevelUnlocked19", 1}, {"cityCurrentLevel", 19}},
       {{"cityLevelUnlocked20", "1"}, {"cityCurrentLevel", "16"}}},
      {"a flag of 2 is not open", {{"industrialLevelUnlocked15", 2}}, {}},
      {"already checked", {{"industrialLevelUnlocked15", 1}, {"kv_newLvlChecked", 1}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto store = Store::OpenInMemory();
    Preset(*store, c.preset);
    const Values before = Snapshot(*store);
    ApplyMenuStartFlags(*store);
    Values expected = c.changes;
    expected["havanaLevelUnlocked1"] = "1";
    expected["industrialLevelUnlocked"] = "1";
    // When the preset already holds this flag as 1, it does not change, so it must not appear
    // among the expected differences.
    if (!c.preset.count("kv_newLvlChecked")) expected["kv_newLvlChecked"] = "1";
    EXPECT_EQ(Changes(before, Snapshot(*store)), expected);
    ExpectOnlyKnownKeys(*store);

    // Once only: a map opened past 15 later is not upgraded by the next menu start.
    store->SetInt("mountainsLevelUnlocked15", 1);
    store->SetInt("cityLevelUnlocked19", 1);
    const Values second = Snapshot(*store);
    ApplyMenuStartFlags(*store);
    // The start flags are written again with the same 1, which Changes does not report, so the
    // expected set is empty.
    EXPECT_EQ(Changes(second, Snapshot(*store)), Values{});
  }
}

TEST(Progress, AScoredLandingOpensTheNextLevelOrMap) {
  struct Case {
    const char* name;
    std::map<std::string, int> preset;
    Map map;
    int level;
    Values changes;
  };
  // Levels below 20 open the next level and make it current. Level 20 moves on to the next map:
  // from Industrial, currentScreen goes from 2 to 3 and Mountains starts at level 1. If that map
  // is already open, only the screen changes, so the player's level 9 there is kept. Havana has no
  // map after it and sets the daily landing flags instead, and level 21 changes nothing.
  const Case cases[] = {
      {"Industrial 7", {{"industrialCurrentLevel", 7}}, Map::Industrial, 7,
       {{"industrialLevelUnlocked8", "1"}, {"industrialCurrentLevel", "8"}}},
      {"City 19", {}, Map::City, 19, {{"cityLevelUnlocked20", "1"}, {"cityCurrentLevel", "20"}}},
      {"Havana 1", {}, Map::Havana, 1, {{"havanaLevelUnlocked2", "1"}, {"havanaCurrentLevel", "2"}}},
      {"Industrial 20 opens Mountains", {{"currentScreen", 2}}, Map::Industrial, 20,
       {{"currentScreen", "3"}, {"mountainsCurrentLevel", "1"}, {"mountainsLevelUnlocked", "1"},
        {"newLevelUnlockedFromGamePlay", "1"}}},
      {"Mountains 20 opens City", {{"currentScreen", 3}}, Map::Mountains, 20,
       {{"currentScreen", "4"}, {"cityCurrentLevel", "1"}, {"cityLevelUnlocked", "1"},
        {"newLevelUnlockedFromGamePlay", "1"}}},
      {"City 20 opens Havana", {{"currentScreen", 4}}, Map::City, 20,
       {{"currentScreen", "5"}, {"havanaCurrentLevel", "1"}, {"havanaLevelUnlocked", "1"},
        {"newLevelUnlockedFromGamePlay", "1"}}},
      {"Industrial 20 again: Mountains already open", {{"currentScreen", 2}, {"mountainsLevelUnlocked", 1},
                                                       {"mountainsCurrentLevel", 9}},
       Map::Industrial, 20, {{"currentScreen", "3"}}},
      {"Havana 20 opens the daily landing", {}, Map::Havana, 20,
       {{"newDailyUnlockedFromGamePlay", "1"}, {"dailyLandingIsNowAvailable", "1"}}},
      {"no level 21", {}, Map::City, 21, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto store = Store::OpenInMemory();
    Preset(*store, c.preset);
    const Values before = Snapshot(*store);
    UnlockAfterScoredLanding(*store, c.map, c.level);
    EXPECT_EQ(Changes(before, Snapshot(*store)), c.changes);
    ExpectOnlyKnownKeys(*store);
  }
}

// The first landing raises both flags. Once the tip flag is back at 0, a second landing must leave
// it there, while dailyLandingIsNowAvailable stays 1.
TEST(Progress, HavanaTwentyTwiceShowsTheDailyTipOnce) {
  auto store = Store::OpenInMemory();
  UnlockAfterScoredLanding(*store, Map::Havana, 20);
  EXPECT_EQ(store->GetInt("newDailyUnlockedFromGamePlay"), 1);
  store->SetInt("newDailyUnlockedFromGamePlay", 0);  // the menu showed the tip
  UnlockAfterScoredLanding(*store, Map::Havana, 20);
  EXPECT_EQ(store->GetInt("newDailyUnlockedFromGamePlay"), 0);
  EXPECT_EQ(store->GetInt("dailyLandingIsNowAvailable"), 1);
}

}  // namespace
}  // namespace pp
