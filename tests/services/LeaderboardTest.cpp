// The game services through the real menu: the automatic sign-in of a player who once accepted
// the login dialog, the achievements reported at a menu start that finds the player signed in,
// the leaderboard button's one-time seeding of the total, the login dialog, sign-out, and the
// debug log behind its setting.
#include <gtest/gtest.h>

#include "services/Leaderboard.h"
#include "state/GameSettings.h"
#include "tests/services/MenuFixture.h"

namespace pp::services_test {
namespace {

using Lines = std::vector<std::string>;

// The two score lines of the first press come from different values: one carries the gold, the
// other the saved total after seeding. They both read 9000 here because seeding keeps the larger
// of gold 9000 and total 500. The flag then becomes 1, which limits the seeding to one press.
TEST(LeaderboardTest, TheFirstSignedInPressSeedsTheTotalFromTheGold) {
  MenuFixture f;
  f.SignedIn();
  Store& st = f.h.store();
  // These values are saved after SignedIn() has run its menu start, so that start cannot report
  // achievements for them.
  st.SetInt(keys::kOverallScore, 9000);
  st.SetInt(keys::kLeaderboardScore, 500);
  st.SetInt(keys::kUpdatedLeaderboard, 0);
  const std::string board = f.ids().leaderboard_vandrel_leaderboard;

  // The call log only grows, so its size before the press marks where the calls of this press
  // begin; the sign-in of the start stays out.
  size_t from = f.gs().calls().size();
  ASSERT_TRUE(f.h.TapObject("LeaderboardButton"));
  EXPECT_EQ(f.CallsSince(from),
            (Lines{"score " + board + " 9000", "score " + board + " 9000", "show " + board}));
  EXPECT_EQ(st.GetInt(keys::kLeaderboardScore), 9000);
  EXPECT_EQ(st.GetInt(keys::kUpdatedLeaderboard), 1);
  // The services answer a frame later, so the screen is looked for after stepping and not straight
  // after the tap.
  f.h.Step(2);
  EXPECT_TRUE(f.gs().screen().open());
  EXPECT_EQ(f.gs().screen().bestLine(), "Your best: 9000");
  f.CloseLeaderboardScreen();
  EXPECT_FALSE(f.gs().screen().open());

  st.SetInt(keys::kOverallScore, 12000);  // gold spent or won later is not the total
  from = f.gs().calls().size();
  ASSERT_TRUE(f.h.TapObject("LeaderboardButton"));
  // With the flag at 1 the gold is no longer read: one score line, still 9000 and not 12000, then
  // the screen.
  EXPECT_EQ(f.CallsSince(from), (Lines{"score " + board + " 9000", "show " + board}));
}

// The fresh store has no login flag, so Menu() leaves the player signed out and the press has to
// take the dialog's path.
TEST(LeaderboardTest, ASignedOutPressOpensTheLoginDialogWhoseYesSignsIn) {
  MenuFixture f;
  f.Menu();
  const size_t from = f.gs().calls().size();
  ASSERT_TRUE(f.h.TapObject("LeaderboardButton"));
  EXPECT_TRUE(f.imageOn("LoginDialog"));
  EXPECT_TRUE(f.CallsSince(from).empty());  // nothing reported, no screen
  EXPECT_FALSE(f.gs().screen().open());

  ASSERT_TRUE(f.h.TapObject("LoginYesButton"));
  f.h.Step(2);
  EXPECT_EQ(f.h.store().GetInt(keys::kKvLogedIn), 1);
  EXPECT_FALSE(f.imageOn("LoginDialog"));
  EXPECT_TRUE(f.gs().IsAuthenticated());
  EXPECT_EQ(f.gs().debugLines().back(), "Login Sucess");
}

// Two menu starts per case: the first signs in, the second reports from the saved total. 3999 and
// 4000 sit on either side of the first threshold. The last row also opens Mountains, and it alone
// expects the industrial achievement.
TEST(LeaderboardTest, AchievementsAtAMenuStartThatFindsThePlayerSignedIn) {
  struct Case {
    int total;
    bool mountainsOpen;
    std::vector<const char*> reported;  // by their settings
  };
  const Case cases[] = {
      {3999, false, {}},
      {4000, false, {"apprentice"}},
      {10000, false, {"apprentice", "expert"}},
      {30000, true, {"apprentice", "expert", "master", "industrial"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    MenuFixture f;
    Store& st = f.h.store();
    st.SetInt(keys::kLeaderboardScore, c.total);
    st.SetInt(keys::kKvLogedIn, 1);
    if (c.mountainsOpen) st.SetInt(keys::MapUnlocked(Map::Mountains), 1);
    size_t from = f.gs().calls().size();
    f.Menu();
    EXPECT_EQ(f.CallsSince(from), Lines{"sign_in"});  // the start that asks for the sign-in reports nothing

    from = f.gs().calls().size();
    f.Menu();  // the next start finds the player signed in
    const GPGSIds ids = f.ids();
    Lines expected;
    for (const char* name : c.reported) {
      // A name that matches none of the first three falls through to the industrial id, so a new
      // name in the table needs its own branch here.
      const std::string id = std::string(name) == "apprentice" ? ids.achievement_apprentice
                             : std::string(name) == "expert"   ? ids.achievement_expert
                             : std::string(name) == "master"   ? ids.achievement_master
                                                               : ids.achievement_industrial;
      expected.push_back("achievement " + id + " 100");
    }
    // The sign-in comes after the achievements: the start tests for a signed-in player first, then
    // asks again even though one is present.
    expected.push_back("sign_in");
    EXPECT_EQ(f.CallsSince(from), expected);
  }
}

// Signing out changes only the session. The saved flag stays 1, and it is what makes the later
// Menu() sign in without a dialog.
TEST(LeaderboardTest, SigningOutKeepsTheLoginFlagSoTheNextStartSignsInAgain) {
  MenuFixture f;
  f.SignedIn();
  f.h.Find("InternalServices")->GetComponent<Leaderboard>()->OnLogOut();
  EXPECT_FALSE(f.gs().IsAuthenticated());
  EXPECT_EQ(f.h.store().GetInt(keys::kKvLogedIn), 1);
  const size_t from = f.gs().calls().size();
  ASSERT_TRUE(f.h.TapObject("LeaderboardButton"));  // signed out: the login dialog, no report
  EXPECT_TRUE(f.CallsSince(from).empty());
  f.Menu();
  EXPECT_TRUE(f.gs().IsAuthenticated());
}

// Three states in turn: online, offline while still signed in, and signed out. The score is sent
// before the achievement, so its answer is the last debug line but one.
TEST(LeaderboardTest, ReportsAreSkippedSignedOutAndLoggedAsFailedOffline) {
  MenuFixture f;
  f.SignedIn();
  auto* board = f.h.Find("InternalServices")->GetComponent<Leaderboard>();
  board->OnAddScoreToLeaderBoard(70);
  board->OnAchievementUnlockedCity();
  f.h.Step(2);
  EXPECT_EQ(f.gs().debugLines().back(), "Update achievement Success");
  EXPECT_EQ(f.gs().debugLines()[f.gs().debugLines().size() - 2], "Update Score Success");

  f.gs().SetOffline(true);
  board->OnAddScoreToLeaderBoard(80);
  board->OnAchievementUnlockedIsland();
  f.h.Step(2);
  EXPECT_EQ(f.gs().debugLines()[f.gs().debugLines().size() - 2], "Update Score Fail");
  EXPECT_EQ(f.gs().debugLines().back(), "Update achievement Fail");

  f.gs().SignOut();
  // Both counts are taken after SignOut(), so whatever the sign-out itself records belongs to the
  // baseline.
  const size_t calls = f.gs().calls().size();
  const size_t lines = f.gs().debugLines().size();
  board->OnAddScoreToLeaderBoard(90);
  board->OnAchievementUnlockedMaster();
  f.h.Step(2);
  EXPECT_EQ(f.gs().calls().size(), calls);  // signed out: silently skipped
  EXPECT_EQ(f.gs().debugLines().size(), lines);
}

TEST(LeaderboardTest, TheDebugLinesPrintOnlyWithTheServicesDebugSetting) {
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    MenuFixture f;
    if (debug) f.h.settings().Set(settings::kServicesDebug.key, "1");
    // Being offline makes the sign-in at the menu start fail, which gives a known debug line to
    // look for.
    f.gs().SetOffline(true);
    f.h.store().SetInt(keys::kKvLogedIn, 1);
    // The capture must begin before the menu start that prints, and is ended within the same pass
    // so that the next one can begin its own.
    testing::internal::CaptureStderr();
    f.Menu();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(f.gs().debugLines().back(), "Login failed");
    // Comparing the search result with debug checks both directions: printed when the setting is
    // on, absent when it is off. The line is recorded in debugLines() either way.
    EXPECT_EQ(err.find("gameservices: Login failed") != std::string::npos, debug) << err;
  }
}

}  // namespace
}  // namespace pp::services_test
