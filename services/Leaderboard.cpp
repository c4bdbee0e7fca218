/*
 * Passes the menu's sign-in, score and achievement requests to the game-services platform found
 * through services(). Without a platform the calls do nothing, and reports also need a signed-in
 * player. Results come back later in callbacks that only write to the platform's debug log.
 * ReportTotalAndShow also reads and updates the saved totals in the store.
 */
#include "services/Leaderboard.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Services.h"
#include "engine/store/Store.h"
#include "sdk/gameservices/GameServicesSdk.h"
#include "services/GPGSIds.h"
#include "state/Keys.h"

namespace pp {

GameServicesSdk* Leaderboard::sdk() const { return services().gameServices; }

void Leaderboard::Start() {
  GameServicesSdk* platform = sdk();
  if (!platform) return;
  platform->SetDebugLogEnabled(debugingIsOn);
  platform->Activate();
}

// The callback holds the platform and not this component, so a reply may arrive after the
// component is gone.
void Leaderboard::LogIn() {
  GameServicesSdk* platform = sdk();
  if (!platform) return;
  platform->Authenticate(
      [platform](bool success) { platform->DebugLog(success ? "Login Sucess" : "Login failed"); });
}

// A missing platform counts as signed out, which is why methods that test this first use sdk()
// without a null check.
bool Leaderboard::IsAuthenticated() const {
  const GameServicesSdk* platform = sdk();
  return platform && platform->IsAuthenticated();
}

void Leaderboard::OnAddScoreToLeaderBoard(int score) {
  if (!IsAuthenticated()) return;
  GameServicesSdk* platform = sdk();
  platform->ReportScore(static_cast<int64_t>(score), leaderboardId, [platform](bool success) {
    platform->DebugLog(success ? "Update Score Success" : "Update Score Fail");
  });
}

// Needs no sign-in, unlike the reports.
void Leaderboard::OnShowLeaderBoard() {
  if (GameServicesSdk* platform = sdk()) platform->ShowLeaderboardUI(leaderboardId);
}

// Needs a store in services() once signed in. With 300 gold and a saved total of 500, the first
// press reports 300, keeps 500 and reports 500; with a total of 0 it saves 300 and reports it
// twice. Later presses skip the gold, as the flag is saved at the first one.
void Leaderboard::ReportTotalAndShow() {
  if (!IsAuthenticated()) return;
  Store& store = *services().store;
  if (store.GetInt(keys::kUpdatedLeaderboard) == 0) {
    store.SetInt(keys::kUpdatedLeaderboard, 1);
    const int gold = store.GetInt(keys::kOverallScore);
    OnAddScoreToLeaderBoard(gold);
    // The seed is for gold that predates the total; after a purchase the gold is below the total
    // the landings built, and the achievements are tested on that total.
    store.SetInt(keys::kLeaderboardScore, std::max(store.GetInt(keys::kLeaderboardScore), gold));
  }
  OnAddScoreToLeaderBoard(store.GetInt(keys::kLeaderboardScore));
  OnShowLeaderBoard();
}

// 100.0 is the progress from which ServicesDatabase::Unlocked lists an achievement.
void Leaderboard::OnAchievementCompleted(const std::string& achievementId) {
  if (!IsAuthenticated()) return;
  GameServicesSdk* platform = sdk();
  platform->ReportProgress(achievementId, 100.0, [platform](bool success) {
    platform->DebugLog(success ? "Update achievement Success" : "Update achievement Fail");
  });
}

// The ids are read from the settings at each report; the sibling methods differ only in the id
// they pick.
void Leaderboard::OnAchievementUnlockedApprentice() {
  OnAchievementCompleted(GPGSIds::FromSettings(services().settings).achievement_apprentice);
}

void Leaderboard::OnAchievementUnlockedExpert() {
  OnAchievementCompleted(GPGSIds::FromSettings(services().settings).achievement_expert);
}

void Leaderboard::OnAchievementUnlockedMaster() {
  OnAchievementCompleted(GPGSIds::FromSettings(services().settings).achievement_master);
}

void Leaderboard::OnAchievementUnlockedIndustrial() {
  OnAchievementCompleted(GPGSIds::FromSettings(services().settings).achievement_industrial);
}

void Leaderboard::OnAchievementUnlockedMountains() {
  OnAchievementCompleted(GPGSIds::FromSettings(services().settings).achievement_mountains);
}

void Leaderboard::OnAchievementUnlockedCity() {
  OnAchievementCompleted(GPGSIds::FromSettings(services().settings).achievement_city);
}

void Leaderboard::OnAchievementUnlockedIsland() {
  OnAchievementCompleted(GPGSIds::FromSettings(services().settings).achievement_island);
}

void Leaderboard::OnLogOut() {
  if (GameServicesSdk* platform = sdk()) platform->SignOut();
}

}  // namespace pp
