/*
 * Answers sign-in, score and achievement requests after a set delay on the game clock, with
 * results kept in a database. Each request is logged in calls_ at once, while Later queues a
 * closure that checks the state and writes to the database only when DeliverNotifications runs it.
 * A reply therefore depends on the sign-in state at that moment, not at the time of the request.
 * Signing out and opening the leaderboard take effect immediately.
 */
#include "sdk/gameservices/GameServicesSdk.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/input/Input.h"

namespace pp {

namespace {

constexpr size_t kMaxDebugLines = 256;  // the log keeps the newest lines only

}  // namespace

// options is copied on, not moved, because the same call also reads its database path and the
// arguments have no fixed order of evaluation.
GameServicesSdk::GameServicesSdk(Engine& engine, Options options)
    : GameServicesSdk(engine, options, std::make_unique<ServicesDatabase>(options.databasePath)) {}

GameServicesSdk::GameServicesSdk(Engine& engine, Options options,
                                 std::unique_ptr<ServicesDatabase> database)
    : engine_(engine),
      options_(std::move(options)),
      database_(std::move(database)),
      screen_(engine.services()) {
  options_.replySeconds = std::max(0.0f, options_.replySeconds);
  screen_.onClose = [this] { screen_.Close(); };
}

GameServicesSdk::~GameServicesSdk() = default;

float GameServicesSdk::Now() const { return engine_.time().time(); }

// Even with a delay of 0, apply runs from DeliverNotifications and not inside the caller's own
// call.
void GameServicesSdk::Later(std::function<void()> apply) {
  replies_.push_back({Now() + options_.replySeconds, std::move(apply)});
}

void GameServicesSdk::Authenticate(std::function<void(bool)> done) {
  calls_.push_back({CallKind::SignIn, {}, 0, 0});
  signingIn_ = true;
  Later([this, done = std::move(done)] {
    signingIn_ = false;
    const bool ok = activated_ && !options_.offline;
    // A failed attempt leaves an earlier sign-in as it was.
    if (ok) signedIn_ = true;
    if (done) done(ok);
  });
}

void GameServicesSdk::ReportScore(int64_t score, const std::string& leaderboardId,
                                  std::function<void(bool)> done) {
  calls_.push_back({CallKind::Score, leaderboardId, score, 0});
  Later([this, score, leaderboardId, done = std::move(done)] {
    // The database comes last in the chain, so it is touched only once the other checks pass; its
    // own refusal also reaches done as false.
    const bool ok = activated_ && signedIn_ && !options_.offline && !leaderboardId.empty() &&
                    database_->SubmitScore(leaderboardId, score);
    if (done) done(ok);
  });
}

void GameServicesSdk::ReportProgress(const std::string& achievementId, double percent,
                                     std::function<void(bool)> done) {
  calls_.push_back({CallKind::Achievement, achievementId, 0, percent});
  Later([this, percent, achievementId, done = std::move(done)] {
    // Both ends count as valid, so 0 and 100 pass; a NaN fails the comparisons and is refused.
    const bool valid = !achievementId.empty() && percent >= 0.0 && percent <= 100.0;
    const bool ok = activated_ && signedIn_ && !options_.offline && valid &&
                    database_->SetProgress(achievementId, percent);
    if (done) done(ok);
  });
}

void GameServicesSdk::ShowLeaderboardUI(const std::string& leaderboardId) {
  calls_.push_back({CallKind::ShowLeaderboard, leaderboardId, 0, 0});
  // Remembered so that DeliverNotifications can rebuild the open screen for the same board.
  screenBoard_ = leaderboardId;
  OpenScreen();
}

// Serves both the first opening and later refreshes. While signed out it reads neither the score
// nor the achievements.
void GameServicesSdk::OpenScreen() {
  const std::string& leaderboardId = screenBoard_;
  int64_t best = 0;
  std::string bestLine = "Your best: ";
  if (!signedIn_) {
    bestLine = "Sign in to see your score";
  } else if (database_->BestScore(leaderboardId, best)) {
    bestLine += std::to_string(best);
  } else {
    bestLine += "no score yet";
  }
  screen_.Open("Leaderboard  " + leaderboardId, bestLine,
               signedIn_ ? database_->Unlocked() : std::vector<std::string>{});
}

void GameServicesSdk::SignOut() {
  calls_.push_back({CallKind::SignOut, {}, 0, 0});
  signedIn_ = false;
}

void GameServicesSdk::DebugLog(std::string_view line) {
  // At 256 lines the oldest goes before the new one is added, so the limit is never passed.
  if (debugLines_.size() == kMaxDebugLines) debugLines_.erase(debugLines_.begin());
  debugLines_.emplace_back(line);
  if (debugLog_) {
    // The length is passed along because a string_view need not end in a null character.
    std::fprintf(stderr, "gameservices: %.*s\n", static_cast<int>(line.size()), line.data());
  }
}

void GameServicesSdk::DeliverNotifications() {
  if (screen_.open()) {
    Input& input = engine_.input();
    screen_.RunPointerEvents();
    if (input.backPressed()) screen_.Close();
    input.Claim();  // the game sees neither the touches nor the back key of this frame
  }
  const float now = Now();
  due_.clear();
  // Replies not yet due move to the front and due ones to the back, each group in request order. A
  // sign-in and a score sent on the same frame thus resolve in that order, and the score finds the
  // player signed in.
  const auto split = std::stable_partition(replies_.begin(), replies_.end(),
                                          [now](const Reply& r) { return r.due > now; });
  for (auto it = split; it != replies_.end(); ++it) due_.push_back(std::move(*it));
  replies_.erase(split, replies_.end());
  for (Reply& r : due_) r.apply();  // a reply may ask again: that waits for a later frame
  // Waits until every reply has run, so the screen is rebuilt once with all their results.
  if (!due_.empty() && screen_.open()) OpenScreen();  // an open screen shows what just arrived
  due_.clear();
}

std::string GameServicesSdk::FormatCalls() const {
  // Indexed by the enum's value, so the order must match CallKind.
  static const char* const kNames[] = {"sign_in", "score", "achievement", "show_leaderboard",
                                       "sign_out"};
  std::string out;
  for (const Call& c : calls_) {
    out += kNames[static_cast<int>(c.kind)];
    if (!c.id.empty()) out += ' ' + c.id;
    if (c.kind == CallKind::Score) out += ' ' + std::to_string(c.score);
    // to_string writes six decimals, so 50 appears as 50.000000.
    if (c.kind == CallKind::Achievement) out += ' ' + std::to_string(c.progress);
    out += '\n';
  }
  return out;
}

}  // namespace pp
