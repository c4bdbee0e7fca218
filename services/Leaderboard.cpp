#include "services/Leaderboard.h"

#include <cstdint>

#include "engine/core/Services.h"
#include "sdk/gameservices/GameServicesSdk.h"
#include "services/GPGSIds.h"

namespace pp {

GameServicesSdk* Leaderboard::sdk() const { return services().gameServices; }

void Leaderboard::Start() {
  GameServicesSdk* platform = sdk();
  if (!platform) return;
  platform->SetDebugLogEnabled(debugingIsOn);
  platform->Activate();
}

void Leaderboard::LogIn() {
  GameServicesSdk* platform = sdk();
  if (!platform) return;
  platform->Authenticate(
      [platform](bool success) { platform->DebugLog(success ? "Login Sucess" : "Login failed"); });
}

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

void Leaderboard::OnShowLeaderBoard() {
  if (GameServicesSdk* platform = sdk()) platform->ShowLeaderboardUI(leaderboardId);
}

void Leaderboard::OnAchievementCompleted(const std::string& achievementId) {
  if (!IsAuthenticated()) return;
  GameServicesSdk* platform = sdk();
  platform->ReportProgress(achievementId, 100.0, [platform](bool success) {
    platform->DebugLog(success ? "Update achievement Success" : "Update achievement Fail");
  });
}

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
