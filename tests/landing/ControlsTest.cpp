// The gameplay buttons after a landing: the claim by tap, the restart and repeat buttons with the
// level the landing opened, the menu button, and the tip dialog.
#include <gtest/gtest.h>

#include "tests/landing/LandingScene.h"

namespace pp::landing_test {
namespace {

TEST(ControlsTest, TappingTheClaimTwiceAddsThePointsOnce) {
  LandingFixture f;
  f.TouchDownSlow(0, 3);  // 300
  f.h.Step();
  EXPECT_TRUE(f.h.TapObject("ButtonClaimDefault"));
  f.h.TapObject("ButtonClaimDefault");  // the button is off by now
  f.h.Step();
  EXPECT_EQ(f.h.store().GetInt(keys::kOverallScore), 300);
  EXPECT_EQ(f.h.store().GetInt(keys::kLeaderboardScore), 300);
  EXPECT_FALSE(f.textOn("TextClaimDefault"));
  EXPECT_FALSE(f.buttonOn("ButtonClaimDouble"));  // gone with the claim state
}

TEST(ControlsTest, RestartFliesTheNextLevelAndRepeatTheLandedOne) {
  struct Case {
    Map map;
    int level;
    bool repeat;
    int sceneLoaded;
    Map mapAfter;
    int levelAfter;
  };
  const Case cases[] = {
      {Map::Industrial, 2, false, 1, Map::Industrial, 3},
      {Map::Industrial, 2, true, 1, Map::Industrial, 2},
      {Map::City, 19, false, 3, Map::City, 20},
      {Map::Havana, 1, true, 4, Map::Havana, 1},
      // After level 20 the saved screen already names the next map: the next level is there,
      // and this level again is the level landed, on the map landed.
      {Map::Mountains, 20, false, 3, Map::City, 1},
      {Map::Mountains, 20, true, 2, Map::Mountains, 20},
      {Map::Havana, 20, true, 4, Map::Havana, 20},  // the last level of the game, not 19
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << PrefixOf(c.map) << " " << c.level << (c.repeat ? " repeat" : " restart"));
    LandingFixture f(c.map, c.level);
    f.TouchDownSlow();
    f.controls().OnClickClaim();
    f.h.Step();
    if (c.repeat) {
      f.controls().OnRestartSuccessClick();
      EXPECT_EQ(f.loadRequested(), c.sceneLoaded);
      f.h.Step();
    } else {
      EXPECT_TRUE(f.h.TapObject("RestartlButtonLanding"));  // on screen once claimed
    }
    EXPECT_EQ(f.h.engine().scenes().currentIndex(), c.sceneLoaded);
    EXPECT_EQ(f.h.store().GetInt(keys::CurrentLevel(c.mapAfter)), c.levelAfter);
    if (c.repeat) {
      EXPECT_EQ(f.h.store().GetInt(keys::kCurrentScreen), ScreenOf(c.mapAfter));
    }
  }
}

TEST(ControlsTest, RestartsDoNothingOffAMapScreen) {
  LandingFixture f;
  f.h.store().SetInt(keys::kCurrentScreen, kDroneChoiceScreen);
  f.h.store().SetInt(keys::CurrentLevel(Map::Industrial), 5);
  f.controls().OnRestartClick();
  f.controls().OnRestartSuccessClick();
  EXPECT_EQ(f.loadRequested(), -1);
  EXPECT_EQ(f.h.store().GetInt(keys::CurrentLevel(Map::Industrial)), 5);
}

TEST(ControlsTest, TheMenuButtonLoadsTheMenuKeepingTheScreen) {
  LandingFixture f(Map::Havana, 4);
  f.TouchDownSlow();
  f.controls().OnClickClaim();
  f.h.Step();
  EXPECT_TRUE(f.h.TapObject("MenuButtonLanding"));
  EXPECT_EQ(f.h.engine().scenes().currentIndex(), 0);
  EXPECT_EQ(f.h.store().GetInt(keys::kCurrentScreen), ScreenOf(Map::Havana));
}

TEST(ControlsTest, TheTipDialogOpensAndCloses) {
  LandingFixture f;
  for (bool open : {true, false}) {
    if (open)
      f.controls().OnTipClick();
    else
      EXPECT_TRUE(f.h.TapObject("BackTipButton"));
    EXPECT_EQ(f.h.Find("TipDialog")->GetComponent<Image>()->enabled(), open);
    EXPECT_EQ(f.textOn("TipText"), open);
    EXPECT_EQ(f.buttonOn("BackTipButton"), open);
    EXPECT_EQ(f.h.Find("BackTipButton")->GetComponent<Image>()->enabled(), open);
  }
}

}  // namespace
}  // namespace pp::landing_test
