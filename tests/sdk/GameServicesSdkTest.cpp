// The game-services stand-in on its own: sign-in answers at the start of a later frame, offline
// everything fails, reports need an activated platform and a signed-in player, best scores and
// achievement progress persist in the platform's own SQLite file, and its leaderboard screen
// shows them over the game and takes the touches while open.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

#include "sdk/gameservices/GameServicesSdk.h"
#include "sdk/gameservices/ServicesDatabase.h"
#include "tests/harness/Harness.h"

namespace pp {
namespace {

class GameServicesSdkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("padpilot-gs-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // A platform on a fresh engine (as a new run of the app), answering after 0.1 s of game time.
  // With openedElsewhere, its file is opened on another thread first, as the game's start does.
  std::unique_ptr<GameServicesSdk> Open(bool offline = false, bool openedElsewhere = false) {
    harness_ = std::make_unique<Harness>(1, 0.05f);
    GameServicesSdk::Options o;
    o.databasePath = (dir_ / "gameservices.db").string();
    o.offline = offline;
    o.replySeconds = 0.1f;
    std::unique_ptr<GameServicesSdk> sdk;
    if (openedElsewhere) {
      std::unique_ptr<ServicesDatabase> database;
      std::thread([&] { database = std::make_unique<ServicesDatabase>(o.databasePath); }).join();
      o.databasePath = (dir_ / "unused.db").string();  // the given database is the one it uses
      sdk = std::make_unique<GameServicesSdk>(H().engine(), o, std::move(database));
    } else {
      sdk = std::make_unique<GameServicesSdk>(H().engine(), o);
    }
    H().engine().AddSystem(sdk.get());
    return sdk;
  }
  bool SignIn(GameServicesSdk& sdk) {
    int answer = -1;
    sdk.Authenticate([&](bool ok) { answer = ok; });
    H().Step(8);
    return answer == 1;
  }

  Harness& H() { return *harness_; }  // the engine of the latest Open

  std::filesystem::path dir_;
  std::unique_ptr<Harness> harness_ = std::make_unique<Harness>(1, 0.05f);
};

TEST_F(GameServicesSdkTest, SignInAnswersOnALaterFrame) {
  auto sdk = Open();
  sdk->Activate();
  int answer = -1;
  sdk->Authenticate([&](bool ok) { answer = ok; });
  EXPECT_EQ(answer, -1);
  EXPECT_FALSE(sdk->IsAuthenticated());
  H().Step();
  EXPECT_EQ(answer, -1);  // 0.05 s of the 0.1 s
  H().Step(2);
  EXPECT_EQ(answer, 1);
  EXPECT_TRUE(sdk->IsAuthenticated());
  sdk->SignOut();
  EXPECT_FALSE(sdk->IsAuthenticated());
}

TEST_F(GameServicesSdkTest, OfflineOrNotActivatedEverythingFails) {
  struct Case {
    bool offline, activate, signsIn;
  };
  for (const Case& c : {Case{false, true, true}, Case{true, true, false}, Case{false, false, false}}) {
    SCOPED_TRACE(testing::Message() << "offline " << c.offline << " activated " << c.activate);
    auto sdk = Open(c.offline);
    if (c.activate) sdk->Activate();
    EXPECT_EQ(SignIn(*sdk), c.signsIn);
    int score = -1, achievement = -1;
    sdk->ReportScore(10, "board", [&](bool ok) { score = ok; });
    sdk->ReportProgress("ach", 100.0, [&](bool ok) { achievement = ok; });
    H().Step(4);
    EXPECT_EQ(score, c.signsIn ? 1 : 0);
    EXPECT_EQ(achievement, c.signsIn ? 1 : 0);
  }
}

TEST_F(GameServicesSdkTest, ReportsWithoutASignedInPlayerFail) {
  auto sdk = Open();
  sdk->Activate();
  int score = -1;
  sdk->ReportScore(10, "board", [&](bool ok) { score = ok; });
  H().Step(4);
  EXPECT_EQ(score, 0);
  int64_t best = 0;
  EXPECT_FALSE(sdk->database().BestScore("board", best));
}

TEST_F(GameServicesSdkTest, BestScoresAndProgressLastInTheirOwnFile) {
  for (const bool openedElsewhere : {false, true}) {
    SCOPED_TRACE(openedElsewhere ? "opened on another thread" : "opened by the platform");
    std::filesystem::remove(dir_ / "gameservices.db");
    const std::string hostile = "board'); DROP TABLE scores; --";
    {
      auto sdk = Open(false, openedElsewhere);
      sdk->Activate();
      ASSERT_TRUE(SignIn(*sdk));
      for (int64_t s : {int64_t{500}, int64_t{9000}, int64_t{700}, int64_t{5000000000}}) {
        sdk->ReportScore(s, hostile, nullptr);
      }
      sdk->ReportProgress("ach_a", 40.0, nullptr);
      sdk->ReportProgress("ach_b", 100.0, nullptr);
      sdk->ReportProgress("ach_a", 100.0, nullptr);
      sdk->ReportProgress("ach_c", 250.0, nullptr);  // out of range: refused
      H().Step(4);
      ASSERT_TRUE(sdk->database().persistent());
    }
    auto again = Open();
    int64_t best = 0;
    ASSERT_TRUE(again->database().BestScore(hostile, best));  // stored as text, never as SQL
    EXPECT_EQ(best, 5000000000);                              // 64-bit
    EXPECT_EQ(again->database().Unlocked(), (std::vector<std::string>{"ach_a", "ach_b"}));
    EXPECT_EQ(again->database().Progress("ach_c"), 0.0);
    EXPECT_FALSE(again->IsAuthenticated());  // the signed-in state lasts only for the app's life
    EXPECT_FALSE(std::filesystem::exists(dir_ / "unused.db"));
  }
}

TEST_F(GameServicesSdkTest, AFileThatIsNotADatabaseFallsBackToMemory) {
  {
    std::FILE* f = std::fopen((dir_ / "gameservices.db").c_str(), "wb");
    std::fputs("this is not a database, only words that fill the first page of the file", f);
    std::fclose(f);
  }
  auto sdk = Open();
  EXPECT_FALSE(sdk->database().persistent());
  sdk->Activate();
  ASSERT_TRUE(SignIn(*sdk));
  int ok = -1;
  sdk->ReportScore(3, "board", [&](bool r) { ok = r; });
  H().Step(4);
  EXPECT_EQ(ok, 1);  // still works for this session
}

TEST_F(GameServicesSdkTest, TheLeaderboardScreenShowsTheBestAndTheUnlocked) {
  auto sdk = Open();
  sdk->Activate();
  ASSERT_TRUE(SignIn(*sdk));
  sdk->ReportScore(9000, "board", nullptr);
  sdk->ReportProgress("ach_apprentice", 100.0, nullptr);
  H().Step(4);
  sdk->ShowLeaderboardUI("board");
  ASSERT_TRUE(sdk->screen().open());
  EXPECT_EQ(sdk->screen().bestLine(), "Your best: 9000");
  EXPECT_NE(sdk->screen().achievementsText().find("ach_apprentice"), std::string::npos);

  Input& input = H().engine().input();
  H().FingerDown(1, 200, 200);
  H().Step();
  EXPECT_EQ(input.touchCount(), 0);  // the screen takes the game's touches
  H().FingerUp(1);
  H().Step();
  const Vec2 close = sdk->screen().CloseButtonCentre();
  H().Tap(close.x, close.y);
  EXPECT_FALSE(sdk->screen().open());
}

TEST_F(GameServicesSdkTest, TheDebugLogPrintsOnlyWhenOn) {
  auto sdk = Open();
  testing::internal::CaptureStderr();
  sdk->DebugLog("quiet");
  sdk->SetDebugLogEnabled(true);
  sdk->DebugLog("loud");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "gameservices: loud\n");
  EXPECT_EQ(sdk->debugLines(), (std::vector<std::string>{"quiet", "loud"}));
}

}  // namespace
}  // namespace pp
