// The leaderboard button with the game services signed in: the first press seeds the board with
// the gold, every press reports the board's total and opens the platform's leaderboard screen.
#include <gtest/gtest.h>

#include <vector>

#include "sdk/gameservices/GameServicesSdk.h"
#include "tests/menu/MenuFixture.h"

namespace pp {
namespace {

using Kind = GameServicesSdk::CallKind;

class MenuLeaderboard : public MenuFixture {
 protected:
  MenuLeaderboard() : services(h.engine(), {"", false, 0.0f}) {
    h.engine().services().gameServices = &services;
    h.engine().AddSystem(&services);
  }
  ~MenuLeaderboard() override { h.engine().services().gameServices = nullptr; }  // it goes first

  // The calls after the sign-in, as kind and score.
  std::vector<std::pair<Kind, int64_t>> CallsSince(size_t first) {
    std::vector<std::pair<Kind, int64_t>> out;
    for (size_t i = first; i < services.calls().size(); ++i)
      out.emplace_back(services.calls()[i].kind, services.calls()[i].score);
    return out;
  }

  GameServicesSdk services;
};

TEST_F(MenuLeaderboard, SignedInTheFirstPressSeedsTheBoardWithTheGoldThenReportsItsTotal) {
  Returning();
  h.store().SetInt(keys::kOverallScore, 1200);
  Open();
  services.Authenticate([](bool) {});
  h.Step(2);
  ASSERT_TRUE(services.IsAuthenticated());
  const size_t before = services.calls().size();
  Tap("LeaderboardButton");
  const std::vector<std::pair<Kind, int64_t>> first = {
      {Kind::Score, 1200}, {Kind::Score, 1200}, {Kind::ShowLeaderboard, 0}};
  EXPECT_EQ(CallsSince(before), first);
  EXPECT_EQ(h.store().GetInt(keys::kUpdatedLeaderboard), 1);
  EXPECT_EQ(h.store().GetInt(keys::kLeaderboardScore), 1200);
  EXPECT_FALSE(ImageShown("LoginDialog"));

  // Later gold from a prize does not reach the board; only the board's own total is reported.
  h.store().SetInt(keys::kOverallScore, 3200);
  const size_t second = services.calls().size();
  buttons().OnLeaderboardClick();
  const std::vector<std::pair<Kind, int64_t>> again = {{Kind::Score, 1200},
                                                       {Kind::ShowLeaderboard, 0}};
  EXPECT_EQ(CallsSince(second), again);
}

TEST_F(MenuLeaderboard, SignedOutNothingIsReported) {
  Returning();
  Open();
  const size_t before = services.calls().size();
  Tap("LeaderboardButton");
  EXPECT_TRUE(CallsSince(before).empty());
  EXPECT_TRUE(ImageShown("LoginDialog"));
  Tap("LoginYesButton");
  h.Step(2);
  EXPECT_TRUE(services.IsAuthenticated());
  ASSERT_FALSE(CallsSince(before).empty());
  EXPECT_EQ(CallsSince(before).front().first, Kind::SignIn);
}

}  // namespace
}  // namespace pp
