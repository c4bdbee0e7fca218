// The menu's start-up: first run, sound, returning to the map left, tips, forced unlocks, the
// one-time move to twenty levels.
#include "engine/core/Transform.h"
#include "landing/QuickTip.h"
#include "sdk/gameservices/GameServicesSdk.h"
#include "tests/hangar/MenuFixture.h"

namespace pp {
namespace {

const Color kYellow = Color::FromBytes(255, 237, 0);

// Compares the packed 8-bit channels, so tiny float differences between equal colours do not
// matter.
bool Same(Color a, Color b) {
  return a.ToRgba8() == b.ToRgba8();
}

// Leaves the store empty, so Start takes the first-run path, and lets a test choose the device's
// language.
class HangarFirstStartTest : public HangarMenuTest {
 protected:
  // Call it before Start, since the language is chosen during the first run. The lookup returns a
  // pointer into language_, which is why the string is a member and not a local.
  void DeviceLanguage(const char* lang) {
    language_ = lang;
    h.device() = Device([this](const char* name) -> const char* {
      return std::string(name) == "LANG" ? language_.c_str() : nullptr;
    });
  }
  std::string language_;
};

// On an empty store the start-up writes the first-run values, and the hangar then shows the result
// of them. All the listed keys are expected to hold 1.
TEST_F(HangarFirstStartTest, PortugueseDeviceGetsTheFirstRunValuesAndShowsDroneOneFree) {
  DeviceLanguage("pt_BR.UTF-8");
  Start();
  for (const std::string& key :
       {std::string(keys::kNotTheFirstTime), keys::CurrentLevel(Map::Industrial), keys::LevelUnlocked(Map::Industrial, 1),
        keys::LevelUnlocked(Map::Mountains, 1), keys::LevelUnlocked(Map::City, 1), keys::DroneUnlocked(1),
        std::string(keys::kCurrentDrone), std::string(keys::kCurrentDifficulty), std::string(keys::kCurrentScreen)}) {
    EXPECT_EQ(h.store().GetInt(key), 1) << key;
  }
  // The saved code for Portuguese is "pr", although the device reports "pt".
  EXPECT_EQ(h.store().GetString(keys::kLanguage), "pr");
  EXPECT_EQ(hangar().levelText, "Nível");
  EXPECT_EQ(hangar().currentDronePos, 1);

  // Drone 1: its bars (2, 2, 2, 1) and no price or lock.
  EXPECT_EQ(SpriteOf("DronePropertiesImageStability"), hangar().propertiesII.name);
  EXPECT_EQ(SpriteOf("DronePropertiesImageSpeed"), hangar().propertiesII.name);
  EXPECT_EQ(SpriteOf("DronePropertiesImageAltitude"), hangar().propertiesII.name);
  EXPECT_EQ(SpriteOf("DronePropertiesImageAcceleration"), hangar().propertiesI.name);
  // The lock is hidden in two ways, disabled and scaled to zero, and both are checked.
  EXPECT_FALSE(ButtonShown("ButtonLock"));
  EXPECT_EQ(Scale("ButtonLock"), 0.0f);
  EXPECT_FALSE(ImageShown("LockImage"));

  // The first run saves difficulty 1, so the Beginner button has the highlight colour and the
  // other two stay white.
  EXPECT_TRUE(Same(Get<Image>("BeginnerButton")->color(), kYellow));
  EXPECT_TRUE(Same(Get<Image>("AdvancedButton")->color(), Color::White()));
  EXPECT_TRUE(Same(Get<Image>("ExpertButton")->color(), Color::White()));

  // Every start opens Industrial and Havana's level 1 and runs the level move once.
  EXPECT_EQ(h.store().GetInt(keys::MapUnlocked(Map::Industrial)), 1);
  EXPECT_EQ(h.store().GetInt(keys::LevelUnlocked(Map::Havana, 1)), 1);
  EXPECT_EQ(h.store().GetInt(keys::kKvNewLvlChecked), 1);
}

TEST_F(HangarFirstStartTest, OtherOrUnnamedDeviceLanguagesGiveEnglish) {
  for (const char* lang : {"it_IT.UTF-8", "C", ""}) {
    // Each language needs a new harness: the first pass marks the first run as done, and a shared
    // store would then keep the language already chosen.
    Harness fresh;
    fresh.Register(0, [](Scene& s) { BuildMenuScene(s, TestSprites()); });
    const std::string value = lang;
    // The lambda keeps its own copy of the string, so the pointer it returns stays valid as long
    // as the device holds the lambda.
    fresh.device() = Device([value](const char* name) -> const char* {
      return std::string(name) == "LANG" ? value.c_str() : nullptr;
    });
    fresh.Load(0);
    fresh.Step();
    EXPECT_EQ(fresh.store().GetString(keys::kLanguage), "en") << lang;
  }
}

TEST_F(HangarMenuTest, MuteSilencesAndZeroPlaysAndOtherValuesLeaveTheVolume) {
  struct Case {
    int mute;
    float before, after;
  };
  // Each starting volume is picked to make the effect visible: 1 must fall to 0, 0 must rise to 1,
  // and the odd value 7 must leave 0.5 alone.
  for (const Case& c : {Case{1, 1.0f, 0.0f}, Case{0, 0.0f, 1.0f}, Case{7, 0.5f, 0.5f}}) {
    ReturningPlayer();
    h.store().SetInt(keys::kMute, c.mute);
    // The audio system belongs to the harness and not to the scene, so a volume set here is still
    // in place when the menu loads.
    h.audio().SetMasterVolume(c.before);
    Start();
    EXPECT_FLOAT_EQ(h.audio().masterVolume(), c.after) << c.mute;
  }
}

// An open last level of the old range opens the new last one: City 19 opens 20, Mountains 15 opens
// 16. The current level of both maps becomes 16. A flag in the store then stops the move from
// running again.
TEST_F(HangarMenuTest, TheLevelMoveRunsOnce) {
  ReturningPlayer();
  h.store().SetInt(keys::LevelUnlocked(Map::City, 19), 1);
  h.store().SetInt(keys::LevelUnlocked(Map::Mountains, 15), 1);
  Start();
  EXPECT_EQ(h.store().GetInt(keys::LevelUnlocked(Map::City, 20)), 1);
  EXPECT_EQ(h.store().GetInt(keys::CurrentLevel(Map::City)), 16);
  EXPECT_EQ(h.store().GetInt(keys::LevelUnlocked(Map::Mountains, 16)), 1);
  EXPECT_EQ(h.store().GetInt(keys::CurrentLevel(Map::Mountains)), 16);
  EXPECT_EQ(h.store().GetInt(keys::LevelUnlocked(Map::Industrial, 16)), 0);  // its 15 was not open
  EXPECT_EQ(h.store().GetInt(keys::kKvNewLvlChecked), 1);

  // City 19 is still open, so a second move would put 16 back. The 3 surviving shows that the
  // saved flag is respected.
  h.store().SetInt(keys::CurrentLevel(Map::City), 3);
  Start();  // the menu again: nothing moves
  EXPECT_EQ(h.store().GetInt(keys::CurrentLevel(Map::City)), 3);
}

// There is one dialog for two tips, and the daily text wins. Both flags are cleared all the same,
// so the map tip does not turn up at the next start.
TEST_F(HangarMenuTest, BothTipsDueShowTheDailyTextAndClearBothFlags) {
  ReturningPlayer();
  h.store().SetInt(keys::kNewLevelUnlockedFromGamePlay, 1);
  h.store().SetInt(keys::kNewDailyUnlockedFromGamePlay, 1);
  Start();
  EXPECT_EQ(h.store().GetInt(keys::kNewLevelUnlockedFromGamePlay), 0);
  EXPECT_EQ(h.store().GetInt(keys::kNewDailyUnlockedFromGamePlay), 0);
  EXPECT_EQ(TextOf("QuickTipText"), "Daily landing is now available!");
  EXPECT_TRUE(Get<QuickTip>("QuickTipDialog")->animationActivated);
}

// With the daily flag unset the map text is used, here in German to show that the tip follows the
// saved language.
TEST_F(HangarMenuTest, OnlyTheNewMapTipShowsTheMapText) {
  ReturningPlayer();
  h.store().SetString(keys::kLanguage, "de");
  h.store().SetInt(keys::kNewLevelUnlockedFromGamePlay, 1);
  Start();
  EXPECT_EQ(TextOf("QuickTipText"), "Neue Karte freigeschaltet!");
  EXPECT_EQ(h.store().GetInt(keys::kNewLevelUnlockedFromGamePlay), 0);
}

// Screen 4 brings back every canvas up to the City's, as if the player had stepped there, and then
// the checkpoint, drone, camera and buttons that belong to it.
TEST_F(HangarMenuTest, ReturningFromTheCityReopensItsMapScreenAtItsLevel) {
  ReturningPlayer();
  h.store().SetInt(keys::kCurrentScreen, 4);
  h.store().SetInt(keys::kCurrentDrone, 3);
  h.store().SetInt(keys::DroneUnlocked(3), 1);
  // Opens the map, so that the lock overlay does not hide the level label and arrows.
  h.store().SetInt(keys::MapUnlocked(Map::City), 1);
  h.store().SetInt(keys::CurrentLevel(Map::City), 7);
  Start();
  EXPECT_TRUE(CanvasShown("CanvasMapMenu"));
  EXPECT_TRUE(CanvasShown("CanvasMapHavana"));
  EXPECT_TRUE(CanvasShown("CanvasMapMountains"));
  EXPECT_TRUE(CanvasShown("CanvasMap"));
  EXPECT_FALSE(CanvasShown("CanvasMapIndustrial"));
  EXPECT_EQ(hangar().checkPointCurrent, 7);
  EXPECT_EQ(TextOf("LevelText"), "Level 7");
  EXPECT_EQ(SpriteOf("CheckPoint7"), hangar().checkPointEnabled.name);
  EXPECT_EQ(SpriteOf("CheckPoint6"), hangar().checkPointDisabled.name);
  EXPECT_EQ(h.store().GetInt(keys::kCurrentDrone), 3);
  // The drones stand 35 apart, so drone 3 is two places on from drone 1: 2 * 35 = 70.
  EXPECT_FLOAT_EQ(CameraX(), 70.0f);  // drone 3 in front of the camera
  // On a map screen the Next button gives way to Fly and Back, each switched by its enabled flag
  // and its scale together.
  EXPECT_FALSE(ButtonShown("NextButton"));
  EXPECT_EQ(Scale("NextButton"), 0.0f);
  EXPECT_TRUE(ButtonShown("FlyButton"));
  EXPECT_TRUE(ButtonShown("BackToDroneButton"));
  EXPECT_EQ(Scale("FlyButton"), 1.0f);
  EXPECT_EQ(Scale("BackToDroneButton"), 1.0f);
}

// Reopening the City goes through the step that saves the carousel's drone. The carousel must
// already stand on the saved drone by then, or the save would replace 3 with another number.
TEST_F(HangarMenuTest, TheCityRestoreSavesTheCarouselsDroneAgain) {
  ReturningPlayer();
  h.store().SetInt(keys::kCurrentScreen, 4);
  h.store().SetInt(keys::kCurrentDrone, 3);  // one out of range shows and saves drone 1 (SavedChoiceTest)
  Start();
  EXPECT_EQ(hangar().currentDronePos, 3);
  EXPECT_EQ(h.store().GetInt(keys::kCurrentDrone), 3);
}

TEST_F(HangarMenuTest, ADroneScreenReturnShowsNoMapCanvas) {
  ReturningPlayer();
  h.store().SetInt(keys::kCurrentScreen, 1);
  Start();
  for (const char* canvas : {"CanvasMapMenu", "CanvasMapHavana", "CanvasMapMountains", "CanvasMap", "CanvasMapIndustrial"})
    EXPECT_FALSE(CanvasShown(canvas)) << canvas;
  EXPECT_TRUE(ButtonShown("NextButton"));
  EXPECT_EQ(Scale("FlyButton"), 0.0f);
}

TEST_F(HangarMenuTest, TheRatePromptShowsOnlyWhileUnansweredAfterIndustrialLevel15) {
  for (int rated : {0, 1}) {
    // Both passes share one store, so the player's values are written again before each start.
    ReturningPlayer();
    h.store().SetInt(keys::LevelUnlocked(Map::Industrial, 15), 1);
    h.store().SetInt(keys::kRated, rated);
    Start();
    // The dialog's parts have separate enabled flags, so image, text and button must all agree
    // with the unanswered state.
    EXPECT_EQ(ImageShown("RateDialog"), rated == 0);
    EXPECT_EQ(TextShown("RateText"), rated == 0);
    EXPECT_EQ(ButtonShown("RateButton"), rated == 0);
  }
}

TEST_F(HangarMenuTest, TheDailyButtonShowsOnceTheDailyLandingIsOpen) {
  for (int open : {0, 1}) {
    ReturningPlayer();
    h.store().SetInt(keys::kDailyLandingIsNowAvailable, open);
    Start();
    // The image makes the button visible and the button component makes it respond, so both must
    // follow the flag.
    EXPECT_EQ(ImageShown("DailyButton"), open == 1);
    EXPECT_EQ(ButtonShown("DailyButton"), open == 1);
  }
}

TEST_F(HangarMenuTest, TheGoldLabelShowsTheSavedGold) {
  ReturningPlayer();
  h.store().SetInt(keys::kOverallScore, 123456);
  Start();
  EXPECT_EQ(TextOf("OverallScore"), "123456");
}

}  // namespace
}  // namespace pp

namespace pp {
namespace {

using Kind = GameServicesSdk::CallKind;

// Counts calls of one kind from index from onwards; each true comparison adds 1. Passing the
// list's size taken before an action limits the count to what that action caused.
int Reports(const GameServicesSdk& sdk, size_t from, Kind kind) {
  int n = 0;
  for (size_t i = from; i < sdk.calls().size(); ++i) n += sdk.calls()[i].kind == kind;
  return n;
}

// Achievements are reported at start-up only if the player is already signed in. The first start
// merely asks for the sign-in, so its count is 0; the second start reports them.
TEST_F(HangarMenuTest, AchievementsCountOnlyForASignInFromAnEarlierStart) {
  ReturningPlayer();
  h.store().SetInt(keys::kKvLogedIn, 1);
  h.store().SetInt(keys::kLeaderboardScore, 4000);               // Apprentice, not Expert
  h.store().SetInt(keys::MapUnlocked(Map::Mountains), 1);        // Industrial done
  Start();
  GameServicesSdk& sdk = h.gameServices();
  EXPECT_EQ(Reports(sdk, 0, Kind::SignIn), 1);  // the saved choice signs in again
  EXPECT_EQ(Reports(sdk, 0, Kind::Achievement), 0);
  // Gives the sign-in time to be answered while frames run.
  h.StepSeconds(1.0f);
  ASSERT_TRUE(sdk.IsAuthenticated());

  // The service belongs to the harness and its list of calls outlives the scene, so the size now
  // marks where the next start's calls begin.
  const size_t before = sdk.calls().size();
  Start();  // back in the menu, now signed in
  EXPECT_EQ(Reports(sdk, before, Kind::Achievement), 2);

  // One point below the 4000 used above, which drops the score achievement and leaves the one for
  // finishing Industrial.
  h.store().SetInt(keys::kLeaderboardScore, 3999);
  const size_t again = sdk.calls().size();
  Start();
  EXPECT_EQ(Reports(sdk, again, Kind::Achievement), 1);  // only the map one
}

}  // namespace
}  // namespace pp
