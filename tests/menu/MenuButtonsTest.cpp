// Every button of the menu scene is there and bound, and the dialogs' buttons do what they say:
// sound, difficulty, language, sign-in, and the service notice in the unlock dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "scenes/UiKit.h"
#include "scenes/menu/MenuDialogsBuilder.h"
#include "scenes/menu/MenuParts.h"
#include "tests/menu/MenuFixture.h"

namespace pp {
namespace {

// Each test opens the menu as a returning player, then acts by tapping objects by name or calling
// the handler directly. Results are read from places that have to agree: the saved store, the
// flags on MenuManager, and the components enabled on screen. Expected texts and sprites mostly
// come from the live hangar and translation objects, so new wording does not break the tests.
// Returning() has to run before Open(): on an empty store the start-up asks the player's age, and
// that dialog would block the taps.
class MenuButtons : public MenuFixture {
 protected:
  void SetUp() override {
    Returning();
    Open();
  }
};

// An empty list gives an empty string, and the comma is added only once something is in the
// result, so two names A and B give "A, B". Comparing joined strings makes a failure print the
// missing names themselves.
std::string Join(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

TEST_F(MenuButtons, EveryExpectedButtonIsInTheSceneAndBound) {
  EXPECT_EQ(Join(MissingMenuButtons(h.scene())), "") << "buttons the menu scene lacks";
  // The check above is an EXPECT, so the loop still runs when a button is missing; the null test
  // skips such a name instead of crashing on it.
  for (const std::string& name : MenuButtonNames()) {
    Button* b = Get<Button>(name);
    if (b) {
      EXPECT_TRUE(static_cast<bool>(b->onClick)) << name << " has no handler";
    }
  }
  // These two objects carry a ControlButtons of their own, apart from the one on InternalServices
  // that buttons() returns. The service notice test below goes through the quit button's instance.
  for (const char* own : {"QuitButton", "PrizeWheelButton"}) {
    GameObject* o = h.Find(own);
    EXPECT_TRUE(o && o->GetComponent<ControlButtons>()) << own << " carries no ControlButtons";
  }
}

TEST_F(MenuButtons, MissingButtonsAreNamedNotFatal) {
  Scene& s = h.scene();
  ASSERT_NE(s.Find("FbButton"), nullptr);
  s.Destroy(s.Find("FbButton"));
  h.Step();
  // The whole joined list is compared, so this also proves that nothing else was missing: a second
  // absent name would add a comma and fail.
  EXPECT_EQ(Join(MissingMenuButtons(s)), "FbButton");
  // A scene built without any of the other parts still binds what it has.
  Harness bare;
  // Only the dialogs are built here, on three canvases whose orders 0, 10 and 20 draw each one
  // over the last.
  bare.Register(0, [](Scene& scene) {
    MenuParts parts;
    parts.sprites = &MenuSprites();
    parts.services = scene.CreateObject("InternalServices");
    parts.camera = scene.CreateObject("Main Camera");
    parts.screenCanvas = UiKit::MakeCanvas(scene, "MenuCanvas", parts.camera, 0);
    parts.dialogCanvas = UiKit::MakeCanvas(scene, "DialogCanvas", parts.camera, 10);
    parts.overlayCanvas = UiKit::MakeCanvas(scene, "OverlayCanvas", parts.camera, 20);
    BuildMenuDialogs(scene, parts);
  });
  bare.Load(0);
  bare.Step(2);
  const std::vector<std::string> missing = MissingMenuButtons(bare.scene());
  // NextButton belongs to the parts left out, so it has to be listed, while ExitNoButton comes
  // with the dialogs and must not be; a find that returns end() means the name is not in the list.
  EXPECT_NE(std::find(missing.begin(), missing.end(), "NextButton"), missing.end());
  EXPECT_EQ(std::find(missing.begin(), missing.end(), "ExitNoButton"), missing.end());
  bare.PressBack();
  bare.Step();
  EXPECT_TRUE(bare.Find("ExitDialog")->GetComponent<Image>()->enabled());
}

TEST_F(MenuButtons, TheMoreMenuShowsItsPartsAndTheSoundIconFromTheSavedSetting) {
  // The setting changes after the start-up has run, so an icon chosen only at start-up would miss
  // it; it has to follow the store when the more menu opens.
  h.store().SetInt(keys::kMute, 1);
  Tap("MoreMenuButton");
  for (const char* part : {"MoreMenu", "BackMoreMenuButton", "FbButton", "SoundButton",
                           "PrivacyButton", "LanguageButton", "DifficultyButton"})
    EXPECT_TRUE(ImageShown(part)) << part;
  EXPECT_TRUE(Get<Text>("MoreGameTitle")->enabled());
  EXPECT_TRUE(Get<Text>("PrivacyText")->enabled());
  EXPECT_TRUE(manager().settingsDialogActive);
  EXPECT_EQ(Get<Image>("SoundButton")->sprite()->name, hangar().soundOff.name);
  Tap("BackMoreMenuButton");
  EXPECT_FALSE(ImageShown("MoreMenu"));
  EXPECT_FALSE(ButtonShown("SoundButton"));
  EXPECT_FALSE(Get<Text>("PrivacyText")->enabled());
  EXPECT_FALSE(manager().settingsDialogActive);
}

TEST_F(MenuButtons, TheSoundButtonTogglesTheSavedSettingAndTheVolume) {
  // Returning() saves no mute value, yet the first tap has to end at 1, so the menu starts with
  // sound on. The value is the reverse of the volume: 1 goes with volume 0, and 0 with volume 1.
  Tap("MoreMenuButton");
  Tap("SoundButton");
  EXPECT_EQ(h.store().GetInt(keys::kMute), 1);
  EXPECT_EQ(h.audio().masterVolume(), 0.0f);
  EXPECT_EQ(Get<Image>("SoundButton")->sprite()->name, hangar().soundOff.name);
  Tap("SoundButton");
  EXPECT_EQ(h.store().GetInt(keys::kMute), 0);
  EXPECT_EQ(h.audio().masterVolume(), 1.0f);
  EXPECT_EQ(Get<Image>("SoundButton")->sprite()->name, hangar().soundOn.name);
  // Any other saved value is left alone.
  h.store().SetInt(keys::kMute, 5);
  // A saved 5 is neither on nor off, so the tap flips nothing and the volume stays at the 1 the
  // previous tap left.
  Tap("SoundButton");
  EXPECT_EQ(h.store().GetInt(keys::kMute), 5);
  EXPECT_EQ(h.audio().masterVolume(), 1.0f);
}

TEST_F(MenuButtons, ADifficultyIsSavedHighlightedAndClosesOnlyItsDialog) {
  constexpr Color kHighlight = Color::FromBytes(255, 237, 0);
  Tap("MoreMenuButton");
  Tap("DifficultyButton");
  ASSERT_TRUE(manager().difficultyDialogActive);
  Tap("ExpertButton");
  EXPECT_EQ(h.store().GetInt(keys::kCurrentDifficulty), 3);
  EXPECT_EQ(Get<Image>("ExpertButton")->color(), kHighlight);
  // Returning() saved difficulty 1, which highlights Beginner, so white here proves that the
  // highlight moved to Expert and did not just spread to it.
  EXPECT_EQ(Get<Image>("BeginnerButton")->color(), Color::White());
  EXPECT_EQ(Get<Image>("AdvancedButton")->color(), Color::White());
  EXPECT_FALSE(ImageShown("DifficultyDialog"));
  EXPECT_FALSE(manager().difficultyDialogActive);
  EXPECT_TRUE(ImageShown("MoreMenu"));
}

TEST_F(MenuButtons, EachLanguageButtonSwitchesTheMenuAndTheHangarAndSavesItsCode) {
  struct Case {
    const char* button;
    const char* code;
    // Points at the hangar's own string, which stays valid because the scene is not reloaded
    // inside the loop.
    const std::string* level;
  };
  DroneChoose& d = hangar();
  // English comes last although the menu starts in it, so that choosing it is a real switch and
  // the check after the loop finds English text. Portuguese is saved as "pr", the same code a
  // first start under a Brazilian locale gives.
  const Case cases[] = {{"LanguageLithuanianButton", "lt", &d.levelText_LT},
                        {"LanguageRussianButton", "ru", &d.levelText_RU},
                        {"LanguageSpainButton", "es", &d.levelText_ES},
                        {"LanguagePortugueseButton", "pr", &d.levelText_PR},
                        {"LanguageGermanButton", "de", &d.levelText_DE},
                        {"LanguageFranceButton", "fr", &d.levelText_FR},
                        {"LanguageEnglishButton", "en", &d.levelText_EN}};
  Tap("MoreMenuButton");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // A choice closes the language menu but leaves the more menu open, so each round reopens only
    // the former.
    Tap("LanguageButton");
    ASSERT_TRUE(manager().languageDialogActive);
    Tap(c.button);
    EXPECT_EQ(h.store().GetString(keys::kLanguage), c.code);
    EXPECT_EQ(d.levelText, *c.level);
    EXPECT_FALSE(ImageShown("LanguageMenu"));
    EXPECT_FALSE(manager().languageDialogActive);
    EXPECT_TRUE(ImageShown("MoreMenu"));
  }
  EXPECT_EQ(TextOf("ExitText"), MenuTranslate::exitText_EN);
}

TEST_F(MenuButtons, TheLeaderboardSignedOutAsksToSignInAndYesSignsInAtEveryStart) {
  Tap("LeaderboardButton");
  EXPECT_TRUE(ImageShown("LoginDialog"));
  EXPECT_TRUE(manager().loginDialogActive);
  // The tap may only ask: nothing about the leaderboard is saved before the player answers.
  EXPECT_FALSE(h.store().HasKey(keys::kUpdatedLeaderboard));
  Tap("LoginYesButton");
  EXPECT_EQ(h.store().GetInt(keys::kKvLogedIn), 1);
  EXPECT_FALSE(ImageShown("LoginDialog"));
  EXPECT_FALSE(manager().loginDialogActive);
}

TEST_F(MenuButtons, EitherRateAnswerClosesTheDialogForGood) {
  for (const char* answer : {"BackRateButton", "RateButton"}) {
    SCOPED_TRACE(answer);
    // The answer of the first round leaves 1 behind, so the flag is cleared for the 1 checked
    // below to come from this round's button.
    h.store().SetInt(keys::kRated, 0);
    buttons().ShowStar();
    ASSERT_TRUE(manager().rateDialogActive);
    Tap(answer);
    EXPECT_EQ(h.store().GetInt(keys::kRated), 1);
    EXPECT_FALSE(manager().rateDialogActive);
    EXPECT_FALSE(ImageShown("RateDialog"));
    EXPECT_FALSE(Get<Text>("RateButtonText")->enabled());
  }
}

TEST_F(MenuButtons, TheServiceNoticeCanBeClosedAfterARefusedUnlock) {
  Tap("RightButton");  // drone 2 costs 4000, the player has none
  Tap("ButtonLock");
  ASSERT_TRUE(ButtonShown("CancelButton"));
  // The refused unlock and the service notice share YNDialog but not its buttons: the refusal
  // closes with CancelButton and keeps NoButton at scale 0. The notice has to bring NoButton back
  // to scale 1, or it would be enabled yet invisible.
  ASSERT_EQ(ScaleOf("NoButton"), 0.0f);
  Tap("CancelButton");
  ASSERT_FALSE(ImageShown("YNDialog"));
  // The menu's rewarded video reaches the notice through the quit button's instance.
  h.Find("QuitButton")->GetComponent<ControlButtons>()->ShowServiceIsNotAvailable();
  h.Step();
  EXPECT_TRUE(ImageShown("YNDialog"));
  EXPECT_EQ(TextOf("UnlockText"), texts().serviceNotAvailableText);
  EXPECT_TRUE(Get<Text>("UnlockText")->enabled());
  EXPECT_FALSE(ButtonShown("YesButton"));
  EXPECT_TRUE(ButtonShown("NoButton"));
  EXPECT_EQ(ScaleOf("NoButton"), 1.0f);
  Tap("NoButton");
  EXPECT_FALSE(ImageShown("YNDialog"));
  // The notice was opened through the quit button's instance, so closing it must not leave the
  // quit question marked as open.
  EXPECT_FALSE(manager().quitDialogActive);
}

}  // namespace
}  // namespace pp
