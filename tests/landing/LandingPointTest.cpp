// The landing pad: ring points by distance, the fast limits of every map and level, the level's
// records, the too-fast crash, the progress a scored landing makes, and the claim.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/landing/LandingScene.h"

namespace pp::landing_test {
namespace {

// The points start at 400 in ring 1 and fall by 50 a ring to 200 in ring 5, then to 0 outside.
// Only the horizontal distance counts: the fixture sets the drone down one unit above the pad's
// centre, yet an offset of exactly 5 still scores as ring 5.
TEST(LandingPointTest, RingsSplitThePadsRadiusIntoFiveBands) {
  struct Case {
    float dx, dz;
    int ringPoints;
  };
  // Pad 10 wide: ring n reaches n units from the centre; a point on a circle is inside it.
  const Case cases[] = {
      {0, 0, 400},       {1, 0, 400},         {0, -1, 400},  {1.01f, 0, 350},
      {0.7f, 0.7f, 400}, {0.71f, 0.71f, 350}, {2, 0, 350},   {-2.5f, 0, 300},
      {3, 0, 300},       {0, 4, 250},         {5, 0, 200},   {3, 4, 200},
      {-3, -4, 200},     {3, 4.01f, 0},       {5.01f, 0, 0}, {0, -7, 0},
  };
  // The diagonal cases tell a true distance from a check of each axis: 0.7 and 0.7 lie 0.99 from
  // the centre, in ring 1, while 0.71 and 0.71 lie 1.004 away, in ring 2. Likewise 3 and 4 give
  // exactly 5, the last circle, and 3 and 4.01 fall just outside it.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dz " << c.dz);
    // A pad takes one touchdown only, so every case needs a scene of its own.
    LandingFixture f;
    // The radii are known before any touchdown, from the fixture's first frame: half the width of
    // 10 is 5, and a fifth of that is 1.
    EXPECT_FLOAT_EQ(f.pad().landindPointRadius1, 1);
    EXPECT_FLOAT_EQ(f.pad().landindPointRadius5, 5);
    f.TouchDownSlow(c.dx, c.dz);
    const bool precise = c.ringPoints == 400;  // ring 1 always brings the precise bonus
    EXPECT_EQ(f.text("PointsMessage"), std::to_string(c.ringPoints));
    EXPECT_EQ(f.text("PointsMessageAccurate"), precise ? "400" : "0");
    EXPECT_EQ(f.text("PointsMessageFast"), "0");
    EXPECT_EQ(f.pad().levelScore, c.ringPoints + (precise ? 400 : 0));
    EXPECT_EQ(f.text("TextClaimDefault"), std::to_string(f.pad().levelScore));
    // The label shows the factor and the single score, not the product: a slow landing in the
    // centre reads 2x800.
    EXPECT_EQ(f.text("TextClaimDouble"), "2x" + std::to_string(f.pad().levelScore));
    // Even a landing outside every ring is a landing: the next level opens.
    EXPECT_EQ(f.h.store().GetInt(keys::CurrentLevel(Map::Industrial)), 3);
  }
}

// One fixture serves all 160 landings. Each Fly loads a new scene with a fresh pad, but the store
// lives on from one landing to the next.
TEST(LandingPointTest, FastBelowEachMapsLimitForEveryLevel) {
  // Seconds by the map flown, level 1 first.
  const std::array<std::array<float, 20>, 4> limits{{
      {11, 10, 26, 14, 26, 14, 11, 12, 29, 11,
       22, 32, 20, 24, 12, 26, 36, 23, 36, 23},                                        // Industrial
      {22, 25, 18, 20, 17, 14, 8, 20, 6, 27, 26, 18, 19, 13, 19, 24, 13, 31, 33, 22},  // Mountains
      {14, 16, 21, 17, 18, 16, 12, 13, 17, 21, 26, 27, 27, 25, 22, 29, 23, 23, 9, 26},  // City
      {13, 18, 10, 21, 29, 24, 20, 22, 20, 18, 34, 7, 13, 27, 24, 30, 27, 40, 15, 37},  // Havana
  }};
  LandingFixture f;
  for (Map map : kAllMaps) {
    for (int level = 1; level <= kLevelCount; ++level) {
      // The map's enum value picks the row, so the rows of the table must keep the enum's order:
      // Industrial, Mountains, City, Havana.
      const float limit = limits[static_cast<size_t>(map)][static_cast<size_t>(level - 1)];
      // The limit itself is already too slow. For Industrial level 1, 11 s earns nothing extra,
      // while one frame less, 10.984375 s, earns the bonus.
      for (bool justUnder : {true, false}) {
        SCOPED_TRACE(testing::Message()
                     << PrefixOf(map) << " level " << level << (justUnder ? " under" : " at"));
        f.Fly(map, level);
        f.TouchDown(0, 4, justUnder ? limit - kDt : limit);  // ring 4: no precise bonus
        EXPECT_EQ(f.text("PointsMessageFast"), justUnder ? "400" : "0");
        // Ring 4 is worth 250 and the fast bonus 400, so the two outcomes are 650 and 250.
        EXPECT_EQ(f.pad().levelScore, justUnder ? 650 : 250);
        EXPECT_EQ(f.h.store().GetInt(keys::AchieveFastLvl(map, level)), justUnder ? 1 : 0);
        // The mark outlives the scene. Left at 1 by the run just under the limit, it would make
        // the run at the limit fail, which expects 0.
        f.h.store().SetInt(keys::AchieveFastLvl(map, level), 0);
      }
    }
  }
}

// Score and time are judged separately, a higher score and a lower time being better, so one
// landing can replace one record and leave the other. In the fifth case 5.5 is beyond the last
// ring: no points, but the 12 s are still recorded.
TEST(LandingPointTest, TheLevelsBestScoreAndTimeAreKept) {
  struct Case {
    int storedScore;
    float storedTime;
    float dz, seconds;
    int bestScore;
    float bestTime;
  };
  // Industrial level 2: fast below 10 s. A stored time of 0 means none and is always replaced.
  const Case cases[] = {
      {0, 0, 0, 20, 800, 20},       // first landing: both recorded
      {1200, 5, 0, 20, 1200, 5},    // worse on both counts: both kept
      {500, 30, 0, 20, 800, 20},    // better on both counts
      {800, 20, 0, 20, 800, 20},    // equal on both: kept
      {100, 0, 5.5f, 12, 100, 12},  // no points, stored 100 stays; time 0 replaced
      {0, 0, 0, 9, 1200, 9},        // precise and fast: the most a landing is worth
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored " << c.storedScore << "/" << c.storedTime);
    LandingFixture f;
    Store& st = f.h.store();
    const std::string score = keys::AchieveBestScoreLvl(Map::Industrial, 2);
    const std::string time = keys::AchieveBestTimeLvl(Map::Industrial, 2);
    // Zeros are not written, so those cases run without the test having set the record.
    if (c.storedScore) st.SetInt(score, c.storedScore);
    if (c.storedTime != 0) st.SetFloat(time, c.storedTime);
    f.TouchDown(0, c.dz, c.seconds);
    EXPECT_EQ(st.GetInt(score), c.bestScore);
    EXPECT_FLOAT_EQ(st.GetFloat(time), c.bestTime);
    // The precision mark depends on ring 1 alone: the second case beats neither record and still
    // earns it.
    EXPECT_EQ(st.GetInt(keys::AchievePrecisionLvl(Map::Industrial, 2)), c.dz == 0 ? 1 : 0);
  }
}

TEST(LandingPointTest, ATooFastTouchdownCrashesAndChangesNoProgress) {
  LandingFixture f(Map::City, 7);
  f.h.store().SetString(keys::kLanguage, "fr");
  // The fixture has already loaded a scene, so it is loaded again to start with the language in
  // the store. The velocity has to be set after this, because the load replaces the drone as well.
  f.Fly(Map::City, 7);
  f.props().velocityLocked = -41;  // came down faster than the -40 limit
  // The list of keys shows whether a record, mark or unlock was newly written. The current level
  // has a key already, so its value is checked by itself.
  const std::vector<std::string> keysBefore = f.h.store().Keys();
  f.TouchDown(0, 0, 1);  // centre, fast: would be worth 1200
  EXPECT_EQ(f.h.store().Keys(), keysBefore);
  EXPECT_EQ(f.h.store().GetInt(keys::CurrentLevel(Map::City)), 7);
  EXPECT_EQ(f.pad().levelScore, 0);
  EXPECT_EQ(f.text("MessageCrash"), "Trop\u00A0vite!\u00A0Drone\u00A0s\u2019est écrasé!");
  EXPECT_TRUE(f.h.Find("CrashCamera")->activeSelf());
  EXPECT_FALSE(f.h.scene().FindWithTag("cylinder") == nullptr);
  EXPECT_EQ(f.h.Find("LandingCamera"), nullptr);  // inactive objects are not found
  // The expected x is 0, where the pad object stands, not the 100 of the marker that gives the
  // centre's x for scoring.
  EXPECT_EQ(f.h.Find("CrashCamera")->transform().position(), Vec3(0, 35, kPadCentre.z));
  GameObject* smoke = f.h.Find("DroneSmokeBlack");
  EXPECT_TRUE(smoke->GetComponent<ParticleSystem>()->isPlaying());
  EXPECT_EQ(smoke->transform().position(), f.drone().transform().position());
  EXPECT_EQ(f.h.Find("Main Camera"), nullptr);
  EXPECT_FALSE(f.props().controlsActivated);
  EXPECT_EQ(f.text("TextClaimDefault"), "");  // no claim offered
  // The claim handler is called directly, as no button is offered, and must find nothing to add.
  f.controls().OnClickClaim();
  EXPECT_EQ(f.h.store().GetInt(keys::kOverallScore), 0);
}

// The first landing moves the current level from 2 to 3. If the second counted too, it would start
// from 3 and open level 4, so both values are checked.
TEST(LandingPointTest, OnlyTheFirstTouchdownCounts) {
  LandingFixture f;
  f.TouchDownSlow(0, 0);
  f.TouchDownSlow(0, 0);  // bounced in again
  EXPECT_EQ(f.h.store().GetInt(keys::CurrentLevel(Map::Industrial)), 3);
  EXPECT_EQ(f.h.store().GetInt(keys::LevelUnlocked(Map::Industrial, 4)), 0);
}

// A drone already marked as crashed brings no score, progress or landing camera, though the main
// camera is switched off all the same.
TEST(LandingPointTest, ADroneThatCrashedBeforeThePadLeavesItInert) {
  LandingFixture f;
  f.props().droneCrashed = true;
  f.TouchDownSlow(0, 0);
  EXPECT_EQ(f.h.store().GetInt(keys::CurrentLevel(Map::Industrial)), 2);
  EXPECT_EQ(f.h.Find("Main Camera"), nullptr);
  EXPECT_FALSE(f.pad().landingCameraActivated);
  EXPECT_EQ(f.text("PointsMessage"), "");
}

TEST(LandingPointTest, ALandedLevelOpensTheNextOne) {
  for (Map map : kAllMaps) {
    // 19 is the highest level with a successor on its own map; 20 takes another path, tested
    // below.
    for (int level : {1, 2, 19}) {
      SCOPED_TRACE(testing::Message() << PrefixOf(map) << " " << level);
      LandingFixture f(map, level);
      f.TouchDownSlow(5, 5);  // outside the rings: still a landing
      Store& st = f.h.store();
      EXPECT_EQ(st.GetInt(keys::LevelUnlocked(map, level + 1)), 1);
      EXPECT_EQ(st.GetInt(keys::CurrentLevel(map)), level + 1);
      EXPECT_EQ(st.GetInt(keys::kCurrentScreen), ScreenOf(map));
      // This flag is kept for the opening of a new map; an ordinary next level leaves it at 0.
      EXPECT_EQ(st.GetInt(keys::kNewLevelUnlockedFromGamePlay), 0);
    }
  }
}

// There is no level 21, so the finished map stays at 20 and the saved screen moves on to the next
// map. The announcement flag is raised only if this landing opened that map.
TEST(LandingPointTest, LevelTwentyOpensTheNextMapOnce) {
  const Map next[] = {Map::Mountains, Map::City, Map::Havana};
  for (Map map : {Map::Industrial, Map::Mountains, Map::City}) {
    for (bool alreadyOpen : {false, true}) {
      SCOPED_TRACE(testing::Message()
                   << PrefixOf(map) << (alreadyOpen ? " next open" : " next locked"));
      const Map n = next[static_cast<int>(map)];
      LandingFixture f(map, 20);
      Store& st = f.h.store();
      // These values are written after the scene's first frame, so the pad must look at the store
      // when the drone touches down. Level 9 stands for progress already made, which landing level
      // 20 again must not set back to 1.
      if (alreadyOpen) {
        st.SetInt(keys::MapUnlocked(n), 1);
        st.SetInt(keys::CurrentLevel(n), 9);
      }
      f.TouchDownSlow();
      EXPECT_EQ(st.GetInt(keys::kCurrentScreen), ScreenOf(n));
      EXPECT_EQ(st.GetInt(keys::CurrentLevel(map)), 20);
      EXPECT_EQ(st.GetInt(keys::CurrentLevel(n)), alreadyOpen ? 9 : 1);
      EXPECT_EQ(st.GetInt(keys::MapUnlocked(n)), 1);
      EXPECT_EQ(st.GetInt(keys::kNewLevelUnlockedFromGamePlay), alreadyOpen ? 0 : 1);
      EXPECT_TRUE(f.textOn("PointsMessage"));  // the ordinary landing screen
    }
  }
}

// No map follows Havana, so the saved screen stays. The first landing shows the end screen in
// place of the points and the menu button; later ones show the ordinary landing screen.
TEST(LandingPointTest, HavanaTwentyOpensTheDailyLandingAndTheEndScreenOnce) {
  LandingFixture f(Map::Havana, 20);
  Store& st = f.h.store();
  f.TouchDownSlow();
  EXPECT_EQ(st.GetInt(keys::kDailyLandingIsNowAvailable), 1);
  EXPECT_EQ(st.GetInt(keys::kNewDailyUnlockedFromGamePlay), 1);
  EXPECT_EQ(st.GetInt(keys::kCurrentScreen), ScreenOf(Map::Havana));
  EXPECT_FALSE(f.textOn("PointsMessage"));
  EXPECT_FALSE(f.buttonOn("MenuButtonLanding"));
  EXPECT_TRUE(f.buttonOn("BackTheEndButton"));
  EXPECT_TRUE(f.textOn("TheEndText"));
  EXPECT_TRUE(f.textOn("TheEndHeader"));

  // With the flag back at 0, a second announcement would show. The daily landing stays available
  // in the store, as after a real first finish.
  st.SetInt(keys::kNewDailyUnlockedFromGamePlay, 0);  // the menu announced it
  f.Fly(Map::Havana, 20);
  // The scene builder does not hide these two texts, so without this step the last two checks
  // would not tell what the second landing did.
  for (const char* name : {"TheEndText", "TheEndHeader"})  // hidden, as the scene starts them
    f.h.Find(name)->GetComponent<Text>()->SetEnabled(false);
  f.TouchDownSlow();
  EXPECT_EQ(st.GetInt(keys::kNewDailyUnlockedFromGamePlay), 0);
  EXPECT_TRUE(f.textOn("PointsMessage"));
  EXPECT_FALSE(f.textOn("TheEndText"));
  EXPECT_FALSE(f.textOn("TheEndHeader"));
}

TEST(LandingPointTest, TheClaimAddsThePointsOnce) {
  LandingFixture f;
  Store& st = f.h.store();
  st.SetInt(keys::kOverallScore, 100);
  st.SetInt(keys::kLeaderboardScore, 40);
  f.TouchDownSlow(0, 0);                          // 800
  EXPECT_TRUE(f.buttonOn("ButtonClaimDefault"));  // claim state: no leaving before the claim
  EXPECT_FALSE(f.buttonOn("RestartlButtonLanding"));
  EXPECT_FALSE(
      f.h.Find("ButtonClaimDouble")->GetComponent<Button>()->interactable());  // no video ready
  EXPECT_EQ(st.GetInt(keys::kOverallScore), 100);  // nothing before the claim
  // No frame runs between the two calls, so the first must close the claim at once. The totals
  // start from different values to show that 800 is added to each: 100 becomes 900 and 40 becomes
  // 840.
  f.controls().OnClickClaim();
  f.controls().OnClickClaim();  // a second tap in the same frame
  EXPECT_EQ(st.GetInt(keys::kOverallScore), 900);
  EXPECT_EQ(st.GetInt(keys::kLeaderboardScore), 840);
  EXPECT_FALSE(f.buttonOn("ButtonClaimDefault"));
  EXPECT_TRUE(f.buttonOn("RestartlButtonLanding"));
  EXPECT_TRUE(f.buttonOn("MenuButtonLanding"));
}

// The double claim spans several calls: the video loads and enables the button, the click asks for
// it, the reward callback notes it, and the next frame pays. Ring 2 gives 350 and 30 s is too slow
// for a bonus, so 700 is paid.
TEST(LandingPointTest, AVideosRewardDoublesTheClaimOnTheNextFrame) {
  LandingFixture f;
  Store& st = f.h.store();
  f.TouchDown(0, 2, 30);                     // 350
  f.video().HandleRewardBasedVideoLoaded();  // a video arrives after the touchdown
  auto* doubleButton = f.h.Find("ButtonClaimDouble");
  EXPECT_TRUE(doubleButton->GetComponent<Button>()->interactable());
  EXPECT_EQ(doubleButton->GetComponent<Image>()->sprite()->name, "video");
  f.controls().OnClickClaimDouble();
  f.video().HandleRewardBasedVideoRewarded();
  EXPECT_EQ(st.GetInt(keys::kOverallScore), 0);  // handed out by the next frame
  f.h.Step();
  EXPECT_EQ(st.GetInt(keys::kOverallScore), 700);
  EXPECT_EQ(st.GetInt(keys::kLeaderboardScore), 700);
  EXPECT_TRUE(f.buttonOn("RestartlButtonLanding"));
  f.controls().OnClickClaim();  // the single claim after the double one adds nothing
  EXPECT_EQ(st.GetInt(keys::kOverallScore), 700);
}

// The other cases share either the map or the level number with Mountains 6, so neither alone may
// move the camera.
TEST(LandingPointTest, OnlyMountainsSixMovesTheLandingCamera) {
  struct Case {
    Map map;
    int level;
    Vec3 camera;
  };
  const Vec3 own(7, 8, 9);
  const Case cases[] = {{Map::Mountains, 6, Vec3(0.02f, 12.11f, 16.91f)},
                        {Map::Mountains, 5, own},
                        {Map::City, 6, own},
                        {Map::Havana, 6, own}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << PrefixOf(c.map) << " " << c.level);
    LandingFixture f(c.map, c.level);
    // The camera is reached through the pad's pointer because Find skips inactive objects; after
    // the landing Find must return it, which shows it was switched on.
    f.pad().landingCamera->transform().SetLocalPosition(own);
    f.TouchDownSlow();
    GameObject* cam = f.h.Find("LandingCamera");
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->transform().localPosition(), c.camera);
  }
}

// One object goes through the cases in order, and the order matters: the unknown code xx follows
// es and must leave the Spanish text as it was.
TEST(LandingPointTest, TheLanguageSelectsTheCrashMessage) {
  LandingPoint lp;
  const std::pair<const char*, const char*> cases[] = {
      {"lt", "Per greitai! Dronas sudužo!"},
      {"ru", "Слишком быстро! Дрон разбился!"},
      {"es", "¡Muy rápido! ¡El drone ha chocado!"},
      {"xx", "¡Muy rápido! ¡El drone ha chocado!"},
      {"pr", "Rápido demais! O drone quebrou!"},
      {"de", "Zu schnell! Drone ist abgestürzt!"},
      {"", "Too fast! Drone has crashed!"},
      {"fr", "Trop\u00A0vite!\u00A0Drone\u00A0s\u2019est écrasé!"},
      {"en", "Too fast! Drone has crashed!"},
  };
  EXPECT_EQ(lp.crashMessageText, "Too fast! Drone has crashed!");
  for (const auto& [code, text] : cases) {
    lp.SetLanguage(code);
    EXPECT_EQ(lp.crashMessageText, text) << code;
  }
}

}  // namespace
}  // namespace pp::landing_test
