#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/store/Store.h"
#include "state/Map.h"

// Every saved key of the game, spelled in this one place.
namespace pp::keys {

// Global keys.
inline constexpr std::string_view kNotTheFirstTime = "NotTheFirstTime";            // int flag: first-run values written
inline constexpr std::string_view kCurrentScreen = "currentScreen";                // int: 1 drone choice, 2..5 a map
inline constexpr std::string_view kCurrentScreenDefault = "currentScreenDefault";  // int: map Next reopens, screen - 1
inline constexpr std::string_view kCurrentDrone = "currentDrone";                  // int: 1..7
inline constexpr std::string_view kCurrentDifficulty = "currentDifficulty";        // int: 1 Beginner .. 3 Expert
inline constexpr std::string_view kOverallScore = "OverallScore";                  // int: the player's gold
inline constexpr std::string_view kLeaderboardScore = "leaderboardScore";          // int: score sent to the leaderboard
inline constexpr std::string_view kUpdatedLeaderboard = "updatedLeaderboard";      // int flag: leaderboard seeded
inline constexpr std::string_view kMute = "Mute";                                  // int: 0 sound on, 1 off
inline constexpr std::string_view kLanguage = "language";                          // string: "en", "lt", ... ("" is English)
inline constexpr std::string_view kRated = "rated";                                // int flag: rate dialog answered
inline constexpr std::string_view kDailyLandingIsNowAvailable = "dailyLandingIsNowAvailable";      // int flag
inline constexpr std::string_view kNewDailyUnlockedFromGamePlay = "newDailyUnlockedFromGamePlay";  // int flag: tip due
inline constexpr std::string_view kNewLevelUnlockedFromGamePlay = "newLevelUnlockedFromGamePlay";  // int flag: tip due

// Keys with the kv_ prefix.
inline constexpr std::string_view kKvTutorialCompleted = "kv_tutorialCompleted";      // int flag
inline constexpr std::string_view kKvPlayClicked = "kv_playClicked";                  // int: Fly presses
inline constexpr std::string_view kKvLogedIn = "kv_LogedIn";                          // int flag: sign in at start
inline constexpr std::string_view kKvNewLvlChecked = "kv_newLvlChecked";              // int flag: level upgrade ran
inline constexpr std::string_view kKvMaxAdContentRating = "kv_max_ad_content_rating";  // string: "G", "PG", "T", "MA"
inline constexpr std::string_view kKvNpa = "kv_npa";                                  // int: 1 non-personalised ads only
inline constexpr std::string_view kKvTagForUnderAgeOfConsent = "kv_tag_for_under_age_of_consent";  // int flag
inline constexpr std::string_view kKvSteadyHeight = "kv_steadyHeight";  // int flag: rotor speed eases back to hover

// Numbered and prefixed keys; numbers in decimal without leading zeros.
std::string DroneUnlocked(int drone);                   // "drone3Unlocked" (int flag)
std::string CurrentLevel(Map map);                      // "industrialCurrentLevel" (int 1..20)
std::string MapUnlocked(Map map);                       // "industrialLevelUnlocked" (int flag: map can be flown)
std::string LevelUnlocked(Map map, int level);          // "industrialLevelUnlocked7" (int flag)
std::string AchievePrecisionLvl(Map map, int level);    // "cityAchievePrecisionLvl3" (int flag)
std::string AchieveFastLvl(Map map, int level);         // "cityAchieveFastLvl3" (int flag)
std::string AchieveBestScoreLvl(Map map, int level);    // "cityAchieveBestScoreLvl3" (int: best points)
std::string AchieveBestTimeLvl(Map map, int level);     // "cityAchieveBestTimeLvl3" (float: seconds, 0 = none)

struct KeyInfo {
  std::string name;
  Store::ValueType type;
};

// Every key the game saves with its one type: the global keys, then every numbered key.
const std::vector<KeyInfo>& AllKeys();

}  // namespace pp::keys
