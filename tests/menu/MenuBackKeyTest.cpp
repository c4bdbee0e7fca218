// The back key on the real menu scene: leaving the map screens first, then the language menu,
// the difficulty dialog, the prize wheel and the quit dialog one at a time, the more menu, rate
// and sign-in dialogs together, and otherwise the question whether to quit.
#include <gtest/gtest.h>

#include "tests/menu/MenuFixture.h"

namespace pp {
namespace {

class MenuBackKey : public MenuFixture {
 protected:
  void SetUp() override {
    Returning();
    Open();
  }
  void Back() {
    h.PressBack();
    h.Step();
  }
};

TEST_F(MenuBackKey, OnTheDroneScreenAsksToQuitThenClosesTheQuestionThenAsksAgain) {
  Back();
  EXPECT_TRUE(ImageShown("ExitDialog"));
  EXPECT_TRUE(ButtonShown("ExitYesButton"));
  EXPECT_TRUE(manager().quitDialogActive);
  Back();
  EXPECT_FALSE(ImageShown("ExitDialog"));
  EXPECT_FALSE(manager().quitDialogActive);
  Back();
  EXPECT_TRUE(ImageShown("ExitDialog"));
  EXPECT_FALSE(h.device().quitRequested());
  Tap("ExitYesButton");
  EXPECT_TRUE(h.device().quitRequested());
}

TEST_F(MenuBackKey, OnAMapScreenReturnsToTheDronesEvenWithADialogOpen) {
  Tap("NextButton");
  buttons().OnMoreMenuClick();  // the map screen covers the more menu's button
  ASSERT_TRUE(ImageShown("MoreMenu"));
  Back();
  EXPECT_EQ(h.store().GetInt(keys::kCurrentScreen), 1);
  EXPECT_FALSE(manager().levelsDialogActive);
  EXPECT_TRUE(ButtonShown("NextButton"));
  EXPECT_TRUE(ImageShown("MoreMenu"));  // the dialog stays open
  EXPECT_TRUE(manager().settingsDialogActive);
  Back();
  EXPECT_FALSE(ImageShown("MoreMenu"));
}

TEST_F(MenuBackKey, ClosesTheLanguageMenuBeforeTheMoreMenuUnderIt) {
  Tap("MoreMenuButton");
  Tap("LanguageButton");
  ASSERT_TRUE(ImageShown("LanguageMenu"));
  Back();
  EXPECT_FALSE(ImageShown("LanguageMenu"));
  EXPECT_FALSE(manager().languageDialogActive);
  EXPECT_TRUE(ImageShown("MoreMenu"));
  Back();
  EXPECT_FALSE(ImageShown("MoreMenu"));
  EXPECT_FALSE(manager().settingsDialogActive);
  EXPECT_FALSE(ImageShown("ExitDialog"));
}

TEST_F(MenuBackKey, ClosesTheDifficultyDialogBeforeTheMoreMenuUnderIt) {
  Tap("MoreMenuButton");
  Tap("DifficultyButton");
  ASSERT_TRUE(ImageShown("DifficultyDialog"));
  Back();
  EXPECT_FALSE(ImageShown("DifficultyDialog"));
  EXPECT_TRUE(ImageShown("MoreMenu"));
}

TEST_F(MenuBackKey, ClosesTheQuitQuestionOverTheMoreMenuAlone) {
  Tap("MoreMenuButton");
  buttons().ShowExitDialog();  // the more menu blocks the quit button under it: asked in code
  h.Step();
  ASSERT_TRUE(ImageShown("ExitDialog"));
  Back();
  EXPECT_FALSE(ImageShown("ExitDialog"));
  EXPECT_TRUE(ImageShown("MoreMenu"));
}

TEST_F(MenuBackKey, AnswersTheRateDialogWithNo) {
  buttons().ShowStar();
  ASSERT_TRUE(ImageShown("RateDialog"));
  Back();
  EXPECT_FALSE(ImageShown("RateDialog"));
  EXPECT_FALSE(manager().rateDialogActive);
  EXPECT_EQ(h.store().GetInt(keys::kRated), 1);
}

TEST_F(MenuBackKey, ClosesTheMoreMenuTheRateAndTheSignInDialogsTogether) {
  Tap("MoreMenuButton");
  buttons().ShowStar();
  buttons().OnLoginShow();
  Back();
  EXPECT_FALSE(ImageShown("MoreMenu"));
  EXPECT_FALSE(ImageShown("RateDialog"));
  EXPECT_FALSE(ImageShown("LoginDialog"));
  EXPECT_FALSE(manager().settingsDialogActive || manager().rateDialogActive ||
               manager().loginDialogActive);
}

TEST_F(MenuBackKey, ClosesThePrizeWheel) {
  buttons().ShowWheelDialog();
  ASSERT_TRUE(ImageShown("PrizeWheelFonasImage"));
  ASSERT_TRUE(manager().prizeDialogActive);
  Back();
  EXPECT_FALSE(ImageShown("PrizeWheelFonasImage"));
  EXPECT_FALSE(ImageShown("WheelImage"));
  EXPECT_FALSE(ButtonShown("WheelSpinButton"));
  EXPECT_FALSE(manager().prizeDialogActive);
  EXPECT_FALSE(ImageShown("ExitDialog"));
}

TEST_F(MenuBackKey, OverADialogWithoutAFlagAsksToQuit) {
  Tap("RightButton");
  Tap("NextButton");  // a locked drone: the tip
  ASSERT_TRUE(ImageShown("TipDialog"));
  Back();
  EXPECT_TRUE(ImageShown("ExitDialog"));
  EXPECT_TRUE(ImageShown("TipDialog"));
}

TEST_F(MenuBackKey, OverTheAgeDialogAsksToQuit) {
  buttons().ShowDialogAge();
  Back();
  EXPECT_TRUE(ImageShown("ExitDialog"));
  EXPECT_TRUE(ImageShown("AgeDialog"));
}

}  // namespace
}  // namespace pp
