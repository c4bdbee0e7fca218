/*
 * Builds the names under which the game's progress is saved and lists them with their value types.
 * Names for a map start with its prefix, and those for a level end in its number. A changed
 * spelling would no longer find values saved under the old name.
 */
#include "state/Keys.h"

namespace pp::keys {
namespace {

// The number always comes last, so DroneUnlocked adds its ending afterwards: drone 3 gives
// "drone3" and then "drone3Unlocked".
std::string Numbered(std::string_view head, std::string_view middle, int n) {
  std::string key(head);
  key += middle;
  key += std::to_string(n);
  return key;
}

std::string Prefixed(Map map, std::string_view rest) {
  std::string key(PrefixOf(map));
  key += rest;
  return key;
}

}  // namespace

std::string DroneUnlocked(int drone) { return Numbered("drone", "", drone) + "Unlocked"; }
std::string CurrentLevel(Map map) { return Prefixed(map, "CurrentLevel"); }
// Differs from a LevelUnlocked key only in lacking the level number, so the number must stay part
// of that one.
std::string MapUnlocked(Map map) { return Prefixed(map, "LevelUnlocked"); }
std::string LevelUnlocked(Map map, int level) { return Numbered(PrefixOf(map), "LevelUnlocked", level); }
std::string AchievePrecisionLvl(Map map, int level) { return Numbered(PrefixOf(map), "AchievePrecisionLvl", level); }
std::string AchieveFastLvl(Map map, int level) { return Numbered(PrefixOf(map), "AchieveFastLvl", level); }
std::string AchieveBestScoreLvl(Map map, int level) { return Numbered(PrefixOf(map), "AchieveBestScoreLvl", level); }
std::string AchieveBestTimeLvl(Map map, int level) { return Numbered(PrefixOf(map), "AchieveBestTimeLvl", level); }

// The list is built at the first call and shared from then on. A new key has to be added here with
// the type it is stored as.
const std::vector<KeyInfo>& AllKeys() {
  static const std::vector<KeyInfo> all = [] {
    using T = Store::ValueType;
    std::vector<KeyInfo> keys;
    for (std::string_view key :
         {kNotTheFirstTime, kCurrentScreen, kCurrentScreenDefault, kCurrentDrone, kCurrentDifficulty, kOverallScore,
          kLeaderboardScore, kUpdatedLeaderboard, kMute, kRated, kDailyLandingIsNowAvailable,
          kNewDailyUnlockedFromGamePlay, kNewLevelUnlockedFromGamePlay, kKvTutorialCompleted, kKvPlayClicked,
          kKvLogedIn, kKvNewLvlChecked, kKvNpa, kKvTagForUnderAgeOfConsent, kKvSteadyHeight})
      keys.push_back({std::string(key), T::Int});
    keys.push_back({std::string(kLanguage), T::String});
    keys.push_back({std::string(kKvMaxAdContentRating), T::String});
    // Drones and levels are numbered from 1, with the last number included.
    for (int drone = 1; drone <= kDroneCount; ++drone) keys.push_back({DroneUnlocked(drone), T::Int});
    for (Map map : kAllMaps) {
      keys.push_back({CurrentLevel(map), T::Int});
      keys.push_back({MapUnlocked(map), T::Int});
      for (int level = 1; level <= kLevelCount; ++level) {
        keys.push_back({LevelUnlocked(map, level), T::Int});
        keys.push_back({AchievePrecisionLvl(map, level), T::Int});
        keys.push_back({AchieveFastLvl(map, level), T::Int});
        keys.push_back({AchieveBestScoreLvl(map, level), T::Int});
        // Best times are the only Float entries; the other keys for a level are Int.
        keys.push_back({AchieveBestTimeLvl(map, level), T::Float});
      }
    }
    return keys;
  }();
  return all;
}

}  // namespace pp::keys
