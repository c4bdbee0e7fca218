// The game-services ids of the leaderboard and the seven achievements, from the settings file
// (each with its default).
#pragma once

#include <string>

namespace pp {

class Settings;

struct GPGSIds {
  std::string achievement_apprentice;
  std::string achievement_expert;
  std::string achievement_master;
  std::string achievement_industrial;
  std::string achievement_mountains;
  std::string achievement_city;
  std::string achievement_island;
  std::string leaderboard_vandrel_leaderboard;

  // The ids the settings give; null settings: every default.
  static GPGSIds FromSettings(const Settings* settings);
};

}  // namespace pp
