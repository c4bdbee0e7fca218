// A stand-in for the game-services platform: activation, asynchronous sign-in of the local
// player, score reports (64-bit) to leaderboards, achievement progress, the platform's own
// leaderboard screen and sign-out. Results arrive at the start of a frame on the main thread.
// Its saved state (best scores, achievement progress) lives in its own SQLite file; the
// signed-in state lasts for the life of the app. Offline, sign-in and every report fail.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "sdk/gameservices/LeaderboardScreen.h"
#include "sdk/gameservices/ServicesDatabase.h"

namespace pp {

class GameServicesSdk final : public EngineSystem {
 public:
  struct Options {
    std::string databasePath;    // "": the platform's state lasts until exit
    bool offline = false;        // every sign-in and report fails
    float replySeconds = 0.5f;   // game-clock delay of every result; 0: the next frame
  };

  enum class CallKind { SignIn, Score, Achievement, ShowLeaderboard, SignOut };
  struct Call {  // one call as the platform received it
    CallKind kind;
    std::string id;         // leaderboard or achievement id; empty for sign-in and sign-out
    int64_t score = 0;      // score reports
    double progress = 0;    // achievement reports, per cent
  };

  GameServicesSdk(Engine& engine, Options options);
  // With its database opened already (on the start-up thread, while the window opens); the
  // options' databasePath is then unused.
  GameServicesSdk(Engine& engine, Options options, std::unique_ptr<ServicesDatabase> database);
  ~GameServicesSdk() override;
  GameServicesSdk(const GameServicesSdk&) = delete;
  GameServicesSdk& operator=(const GameServicesSdk&) = delete;

  // Cuts the platform off (or back on): while offline, sign-in and every report fail.
  void SetOffline(bool offline) { options_.offline = offline; }
  // Turns the platform's debug log on or off.
  void SetDebugLogEnabled(bool on) { debugLog_ = on; }
  // Makes this the active social platform; calls before it fail.
  void Activate() { activated_ = true; }
  // Starts signing the local player in; done(success) follows at a frame's start.
  void Authenticate(std::function<void(bool)> done);
  // Whether the local player is signed in now.
  bool IsAuthenticated() const { return signedIn_; }
  // Reports score to the leaderboard; done(success) follows at a frame's start.
  void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> done);
  // Reports an achievement's progress in per cent; done(success) follows at a frame's start.
  void ReportProgress(const std::string& achievementId, double percent,
                      std::function<void(bool)> done);
  // Opens the platform's leaderboard screen over the game (signed in or not).
  void ShowLeaderboardUI(const std::string& leaderboardId);
  // Signs the local player out.
  void SignOut();
  // Writes a line to the platform's debug log; printed while the debug log is on.
  void DebugLog(std::string_view line);

  // Completes due results and runs the open leaderboard screen, which takes the frame's touches.
  void DeliverNotifications() override;

  bool activated() const { return activated_; }
  bool signingIn() const { return signingIn_; }
  bool debugLogEnabled() const { return debugLog_; }
  const std::vector<Call>& calls() const { return calls_; }
  const std::vector<std::string>& debugLines() const { return debugLines_; }  // newest last
  ServicesDatabase& database() { return *database_; }
  LeaderboardScreen& screen() { return screen_; }
  Scene& overlayScene() { return screen_.scene(); }  // for the renderer
  std::string FormatCalls() const;  // one line per call

 private:
  struct Reply {
    float due;
    std::function<void()> apply;  // runs at delivery: saves and answers
  };
  float Now() const;
  void Later(std::function<void()> apply);
  void OpenScreen();  // (re)fills the leaderboard screen from the saved state

  Engine& engine_;
  Options options_;
  std::unique_ptr<ServicesDatabase> database_;
  LeaderboardScreen screen_;
  std::vector<Reply> replies_;
  std::vector<Reply> due_;
  std::vector<Call> calls_;
  std::vector<std::string> debugLines_;
  std::string screenBoard_;  // the leaderboard the open screen shows
  bool activated_ = false;
  bool debugLog_ = false;
  bool signingIn_ = false;
  bool signedIn_ = false;
};

}  // namespace pp
