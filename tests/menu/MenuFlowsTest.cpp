// The menu's flows driven by taps on the real menu scene: the first start, the age gate and the
// consent, the way from the drones to a flight, and the return from a landed flight.
#include <gtest/gtest.h>

#include "engine/ui/EventSystem.h"
#include "state/Progress.h"
#include "tests/menu/MenuFixture.h"

namespace pp {
namespace {

// Fills the store, opens the menu scene and taps through to a flight, checking what is saved at
// each step. The saved currentScreen drives the flow: 1 is the drone screen, 2 the Industrial map,
// 3 Mountains and 5 Havana, while currentScreenDefault keeps the map to come back to, one less
// than its screen. Scene 1 stands in for the flight and copies the drone, level and difficulty it
// finds in the store, which shows that they were saved before the load. Saved state that the
// start-up reads has to be set before Open(). The colour is the one a chosen difficulty button
// takes; the others stay white.
constexpr Color kHighlight = Color::FromBytes(255, 237, 0);

using MenuFlows = MenuFixture;

TEST_F(MenuFlows, FirstStartUnderABrazilianDeviceSpeaksPortugueseAndAsksTheAge) {
  // Has to come before Open(), because the start-up picks the language from the device.
  // Returning() is left out on purpose: the values checked below are those the start-up writes
  // into an empty store.
  SetDeviceLocale("pt_BR.UTF-8");
  Open();
  const Store& st = h.store();
  EXPECT_EQ(st.GetInt(keys::kNotTheFirstTime), 1);
  EXPECT_EQ(st.GetInt(keys::CurrentLevel(Map::Industrial)), 1);
  for (Map map : {Map::Industrial, Map::Mountains, Map::City})
    EXPECT_EQ(st.GetInt(keys::LevelUnlocked(map, 1)), 1);
  EXPECT_EQ(st.GetInt(keys::DroneUnlocked(1)), 1);
  EXPECT_EQ(st.GetInt(keys::kCurrentDrone), 1);
  EXPECT_EQ(st.GetInt(keys::kCurrentDifficulty), 1);
  EXPECT_EQ(st.GetInt(keys::kCurrentScreen), 1);
  EXPECT_EQ(st.GetString(keys::kLanguage), "pr");
  EXPECT_EQ(hangar().levelText, hangar().levelText_PR);
  EXPECT_EQ(TextOf("BeginnerText"), MenuTranslate::beginnerText_PR);

  EXPECT_EQ(Get<Image>("BeginnerButton")->color(), kHighlight);
  EXPECT_EQ(Get<Image>("AdvancedButton")->color(), Color::White());
  EXPECT_EQ(Get<Image>("ExpertButton")->color(), Color::White());

  EXPECT_TRUE(ImageShown("AgeDialog"));
  EXPECT_EQ(TextOf("AgeQuestion"), MenuTranslate::ageQuestionText_PR);
  // The missing rating is what marks the age question as unanswered, so showing the dialog must
  // not save one.
  EXPECT_FALSE(st.HasKey(keys::kKvMaxAdContentRating));
  // This reads only whether the button is enabled; the age dialog still blocks taps on it.
  EXPECT_TRUE(ButtonShown("NextButton"));
  EXPECT_FALSE(ButtonShown("FlyButton"));
  EXPECT_FALSE(ImageShown("MoreMenu"));
  EXPECT_FALSE(ImageShown("ExitDialog"));
}

// The store is left empty in these tests, so the start-up itself opens the age question.
class AgeAnswers : public MenuFixture {
 protected:
  // Types the year into the age dialog's field and confirms it.
  void AnswerYear(const char* year) {
    Open();
    ASSERT_TRUE(ImageShown("AgeDialog"));
    // The field is tapped first so that it takes the typed digits, and a frame passes before the
    // year is confirmed.
    Tap("BirthYearInput");
    h.Type(year);
    h.Step();
    Tap("ConfirmButton");
  }
};

TEST_F(AgeAnswers, AnAdultSayingYesAllowsPersonalisedAds) {
  AnswerYear("1990");
  EXPECT_EQ(h.store().GetString(keys::kKvMaxAdContentRating), "MA");
  EXPECT_FALSE(ImageShown("AgeDialog"));
  ASSERT_TRUE(ImageShown("EuConsentDialog"));
  EXPECT_EQ(TextOf("EuConsentGameTitle"), "Pad Pilot");
  EXPECT_FALSE(h.store().HasKey(keys::kKvNpa));  // not answered yet: still no ads
  Tap("EuConsentYesButton");
  // The type check proves that an int was really written, so the 0 below is the player's yes and
  // not just an absent key.
  EXPECT_EQ(h.store().TypeOf(keys::kKvNpa), Store::ValueType::Int);
  EXPECT_EQ(h.store().GetInt(keys::kKvNpa), 0);
  EXPECT_FALSE(h.store().HasKey(keys::kKvTagForUnderAgeOfConsent));
  EXPECT_FALSE(ImageShown("EuConsentDialog"));
}

TEST_F(AgeAnswers, AnAdultSayingNoGetsOnlyNonPersonalisedAds) {
  AnswerYear("1990");
  ASSERT_TRUE(ImageShown("EuConsentDialog"));
  Tap("EuConsentNoButton");
  EXPECT_EQ(h.store().GetString(keys::kKvMaxAdContentRating), "MA");
  // The value is the reverse of the answer: no saves 1, yes saves 0.
  EXPECT_EQ(h.store().GetInt(keys::kKvNpa), 1);
  EXPECT_FALSE(h.store().HasKey(keys::kKvTagForUnderAgeOfConsent));
  EXPECT_FALSE(ImageShown("EuConsentDialog"));
}

TEST_F(AgeAnswers, ATenYearOldIsTaggedUnderAgeWithoutTheConsentQuestion) {
  // Born in 2016, the player is ten in 2026. A child is not asked for consent: the answer for
  // non-personalised ads is saved at once, together with the under-age tag that adults never get
  // here.
  AnswerYear("2016");
  EXPECT_EQ(h.store().GetString(keys::kKvMaxAdContentRating), "PG");
  EXPECT_EQ(h.store().GetInt(keys::kKvNpa), 1);
  EXPECT_EQ(h.store().GetInt(keys::kKvTagForUnderAgeOfConsent), 1);
  EXPECT_FALSE(ImageShown("AgeDialog"));
  EXPECT_FALSE(ImageShown("EuConsentDialog"));
}

TEST_F(AgeAnswers, AYearInTheFutureIsRefusedAndCanBeTriedAgain) {
  AnswerYear("2030");
  EXPECT_TRUE(ImageShown("DialogInvalidYear"));
  EXPECT_TRUE(ImageShown("AgeDialog"));
  // A refused year saves nothing, so the age question stays open under the notice and is still
  // there once the notice is closed.
  EXPECT_FALSE(h.store().HasKey(keys::kKvMaxAdContentRating));
  Tap("ButtonInvalidYearCancel");
  EXPECT_FALSE(ImageShown("DialogInvalidYear"));
  EXPECT_TRUE(ImageShown("AgeDialog"));
}

TEST_F(MenuFlows, NextOnALockedDroneShowsTheTipAndChangesNothing) {
  Returning();
  Open();
  // Returning() unlocks drone 1 only, so one step to the right lands on a locked one.
  Tap("RightButton");
  ASSERT_EQ(hangar().currentDronePos, 2);
  Tap("NextButton");
  EXPECT_TRUE(ImageShown("TipDialog"));
  EXPECT_EQ(TextOf("TipText"), texts().droneLockedText);
  EXPECT_EQ(h.store().GetInt(keys::kCurrentDrone), 1);
  EXPECT_EQ(h.store().GetInt(keys::kCurrentScreen), 1);
  // Moving on to the maps writes this key and Returning() does not, so its absence shows that the
  // move never began.
  EXPECT_FALSE(h.store().HasKey(keys::kCurrentScreenDefault));
  EXPECT_FALSE(manager().levelsDialogActive);
  EXPECT_TRUE(ButtonShown("NextButton"));
  EXPECT_FALSE(ButtonShown("FlyButton"));
  EXPECT_FALSE(ButtonShown("BackToDroneButton"));
  Tap("BackTipButton");
  EXPECT_FALSE(ImageShown("TipDialog"));
}

TEST_F(MenuFlows, FlyOnIndustrialLoadsScene1WithTheChosenDroneAndCheckpoint) {
  Returning();
  Store& st = h.store();
  st.SetInt(keys::DroneUnlocked(2), 1);
  for (int level = 1; level <= 3; ++level)
    st.SetInt(keys::LevelUnlocked(Map::Industrial, level), 1);
  st.SetInt(keys::kCurrentDifficulty, 2);
  Open();
  Tap("RightButton");
  Tap("NextButton");
  EXPECT_TRUE(manager().levelsDialogActive);
  EXPECT_EQ(st.GetInt(keys::kCurrentDrone), 2);
  EXPECT_EQ(st.GetInt(keys::kCurrentScreen), 2);
  EXPECT_EQ(st.GetInt(keys::kCurrentScreenDefault), 1);
  // The canvas names do not match the maps they show: this one opens with screen 2, the Industrial
  // map, while CanvasMapIndustrial appears with screen 5, Havana.
  EXPECT_TRUE(CanvasShown("CanvasMapHavana"));
  EXPECT_FALSE(ButtonShown("NextButton"));
  // Next and Fly swap places through both the enabled flag and the scale, so each of the two is
  // checked both ways.
  EXPECT_EQ(ScaleOf("NextButton"), 0.0f);
  EXPECT_TRUE(ButtonShown("FlyButton"));
  EXPECT_EQ(ScaleOf("FlyButton"), 1.0f);
  // The choice starts at the saved level 1, so two taps go 1, 2, 3.
  Tap("ButtonRightLevel");
  Tap("ButtonRightLevel");
  Tap("ButtonRightLevel");  // level 4 is closed: stays on 3
  EXPECT_EQ(hangar().checkPointCurrent, 3);
  Tap("FlyButton");
  EXPECT_EQ(h.engine().scenes().currentIndex(), 1);
  EXPECT_EQ(flight.builds, 1);
  EXPECT_EQ(flight.drone, 2);
  EXPECT_EQ(flight.industrialLevel, 3);
  EXPECT_EQ(flight.difficulty, 2);
  EXPECT_EQ(st.GetInt(keys::kKvPlayClicked), 1);
}

TEST_F(MenuFlows, FlyOnALockedMapRefusesButCountsThePressAndKeepsTheCheckpoint) {
  Returning();
  h.store().SetInt(keys::kKvPlayClicked, 4);
  Open();
  Tap("NextButton");
  Tap("RightButton");  // Mountains, never opened
  // A locked map can still be looked at, and its screen is saved like that of an open one; only
  // Fly refuses.
  ASSERT_EQ(h.store().GetInt(keys::kCurrentScreen), 3);
  EXPECT_TRUE(ImageShown("ButtonLockMap"));
  Tap("FlyButton");
  EXPECT_EQ(h.engine().scenes().currentIndex(), 0);
  EXPECT_EQ(flight.builds, 0);
  // The press is counted before or despite the refusal, so the saved 4 becomes 5 although no
  // flight starts.
  EXPECT_EQ(h.store().GetInt(keys::kKvPlayClicked), 5);
  EXPECT_EQ(h.store().GetInt(keys::CurrentLevel(Map::Mountains)), hangar().checkPointCurrent);
  EXPECT_TRUE(ImageShown("TipDialog"));
  EXPECT_EQ(TextOf("TipText"), texts().mapLockedText);
}

TEST_F(MenuFlows, BackToDronesFromHavanaThenNextReturnsToHavanaThroughEveryMap) {
  Returning();
  Store& st = h.store();
  // Industrial is not in the list: the flight test above takes off from it without saving a map
  // key.
  for (Map map : {Map::Mountains, Map::City, Map::Havana}) st.SetInt(keys::MapUnlocked(map), 1);
  st.SetInt(keys::CurrentLevel(Map::Havana), 7);
  Open();
  Tap("NextButton");
  // Next opens screen 2, so three taps give 3, 4 and 5, the last map.
  for (int i = 0; i < 4; ++i) Tap("RightButton");  // the fourth changes nothing
  ASSERT_EQ(st.GetInt(keys::kCurrentScreen), 5);
  EXPECT_EQ(h.scene().module<EventSystem>()->selected(), nullptr);  // the arrow does not stay lit
  Tap("BackToDroneButton");
  EXPECT_EQ(st.GetInt(keys::kCurrentScreen), 1);
  // Screen 5 is kept as 4 while currentScreen goes back to 1; this is what lets Next return
  // straight to Havana instead of Industrial.
  EXPECT_EQ(st.GetInt(keys::kCurrentScreenDefault), 4);
  EXPECT_FALSE(manager().levelsDialogActive);
  for (const char* canvas : {"CanvasMapMenu", "CanvasMapHavana", "CanvasMapMountains", "CanvasMap",
                             "CanvasMapIndustrial"})
    EXPECT_FALSE(CanvasShown(canvas)) << canvas;
  EXPECT_TRUE(ButtonShown("NextButton"));
  EXPECT_EQ(ScaleOf("FlyButton"), 0.0f);

  Tap("NextButton");
  EXPECT_EQ(st.GetInt(keys::kCurrentScreen), 5);
  // The map screens pile up: the last one shows with every canvas of the earlier ones under it,
  // and a step left hides only the top canvas.
  for (const char* canvas : {"CanvasMapMenu", "CanvasMapHavana", "CanvasMapMountains", "CanvasMap",
                             "CanvasMapIndustrial"})
    EXPECT_TRUE(CanvasShown(canvas)) << canvas;
  // The saved level 7 has to come back as the choice, not a fresh start at level 1.
  EXPECT_EQ(hangar().checkPointCurrent, 7);
  Tap("LeftButton");
  EXPECT_EQ(st.GetInt(keys::kCurrentScreen), 4);
  EXPECT_FALSE(CanvasShown("CanvasMapIndustrial"));
  EXPECT_TRUE(CanvasShown("CanvasMap"));
}

TEST_F(MenuFlows, TheReturnFromALandedFlightShowsTheGoldAndTheNextLevel) {
  Returning();
  Store& st = h.store();
  // What the landing of Industrial's level 3 and its claim leave behind.
  for (int level = 1; level <= 3; ++level)
    st.SetInt(keys::LevelUnlocked(Map::Industrial, level), 1);
  // Landing on level 3 opens level 4. Returning() saved level 1 as the current one, so the 4
  // checked below can only come from this call.
  UnlockAfterScoredLanding(st, Map::Industrial, 3);
  st.SetInt(keys::kOverallScore, 750);
  // With screen 2 saved, the menu opens on the Industrial map and Fly is ready without a tap on
  // Next.
  st.SetInt(keys::kCurrentScreen, 2);
  Open();
  EXPECT_EQ(TextOf("OverallScore"), "750");
  EXPECT_TRUE(CanvasShown("CanvasMapHavana"));
  EXPECT_EQ(TextOf("LevelText"), "Level 4");
  EXPECT_EQ(hangar().checkPointCurrent, 4);
  EXPECT_TRUE(ButtonShown("FlyButton"));
  Tap("FlyButton");
  EXPECT_EQ(flight.builds, 1);
  // Fly is tapped without touching the arrows, so the level offered on return is the one flown.
  EXPECT_EQ(flight.industrialLevel, 4);
}

}  // namespace
}  // namespace pp
