/*
 * Copies the leaderboard id and the achievement ids from the settings into a plain struct, built
 * anew at each call.
 */
#include "services/GPGSIds.h"

#include "state/GameSettings.h"

namespace pp {

// Null settings need no check here, because settings::Get answers them with each id's fallback.
GPGSIds GPGSIds::FromSettings(const Settings* s) {
  GPGSIds ids;
  ids.achievement_apprentice = settings::Get(s, settings::kAchievementApprentice);
  ids.achievement_expert = settings::Get(s, settings::kAchievementExpert);
  ids.achievement_master = settings::Get(s, settings::kAchievementMaster);
  ids.achievement_industrial = settings::Get(s, settings::kAchievementIndustrial);
  ids.achievement_mountains = settings::Get(s, settings::kAchievementMountains);
  ids.achievement_city = settings::Get(s, settings::kAchievementCity);
  ids.achievement_island = settings::Get(s, settings::kAchievementIsland);
  ids.leaderboard_vandrel_leaderboard = settings::Get(s, settings::kLeaderboardId);
  return ids;
}

}  // namespace pp
