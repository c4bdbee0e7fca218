// The game-services component of the menu: signs the player in, reports the leaderboard total and
// the achievements, and opens the platform's leaderboard screen. Every call is fire-and-forget;
// results reach only the debug log, which the platform prints when debugingIsOn is set.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace pp {

class GameServicesSdk;

class Leaderboard : public Component {
 public:
  // Sets the platform's debug logging and activates the game-services platform.
  void Start() override;

  // Asks the platform to sign the local player in; the result reaches the debug log.
  void LogIn();
  // Whether the local player is signed in now.
  bool IsAuthenticated() const;
  // Reports score to the leaderboard leaderboardId when signed in; otherwise nothing.
  void OnAddScoreToLeaderBoard(int score);
  // Opens the platform's leaderboard screen for leaderboardId.
  void OnShowLeaderBoard();
  // The leaderboard button's work when signed in: the first press reports the gold and seeds the
  // saved total with it (never lowering a total already built); every press reports the saved
  // total and opens the leaderboard screen. Signed out, nothing.
  void ReportTotalAndShow();
  // Reports achievementId as fully done when signed in; otherwise nothing.
  void OnAchievementCompleted(const std::string& achievementId);
  // The seven achievements, each reported through OnAchievementCompleted.
  void OnAchievementUnlockedApprentice();
  void OnAchievementUnlockedExpert();
  void OnAchievementUnlockedMaster();
  void OnAchievementUnlockedIndustrial();
  void OnAchievementUnlockedMountains();
  void OnAchievementUnlockedCity();
  void OnAchievementUnlockedIsland();
  // Signs out of the platform; the saved login flag stays as it is.
  void OnLogOut();

  std::string leaderboardId;  // the leaderboard on the platform; set by the scene builder
  bool debugingIsOn = false;  // the platform's debug logging; set by the scene builder

 private:
  GameServicesSdk* sdk() const;  // null in a scene without game services: every call is skipped
};

}  // namespace pp
