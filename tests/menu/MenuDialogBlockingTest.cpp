// A shown dialog blocks what lies under it: for every dialog of the menu, once it is open a tap on
// a button of the drone screen below reaches nothing there (the carousel does not turn, the map
// screens do not open, no control under the dialog would take the press). Icons on the round
// buttons hide with their button.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiGeometry.h"
#include "tests/menu/MenuFixture.h"

namespace pp {
namespace {

class MenuDialogBlocking : public MenuFixture {
 protected:
  void SetUp() override {
    Returning();
    h.store().SetInt(keys::MapUnlocked(Map::Industrial), 1);
    Open();
  }

  // The control a finger at the centre of the named element would press.
  GameObject* PressedAt(const char* name) {
    GameObject* o = h.Find(name);
    Vec2 centre;
    if (!o || !ScreenCenterOf(*o, 1280, 720, centre)) return nullptr;
    Selectable* control = h.scene().module<EventSystem>()->ControlAt(centre);
    return control ? &control->gameObject() : nullptr;
  }
};

using Opener = void (ControlButtons::*)();
struct DialogCase {
  const char* panel;  // the image that shows while the dialog is open
  Opener open;
};

constexpr DialogCase kDialogs[] = {
    {"ExitDialog", &ControlButtons::ShowExitDialog},
    {"MoreMenu", &ControlButtons::OnMoreMenuClick},
    {"RateDialog", &ControlButtons::ShowStar},
    {"DifficultyDialog", &ControlButtons::OnDifficultyClick},
    {"LanguageMenu", &ControlButtons::OnLanguageClick},
    {"TipDialog", &ControlButtons::OnTipClick},
    {"AdWarningDialog", &ControlButtons::OnAdWarningClick},
    {"LoginDialog", &ControlButtons::OnLoginShow},
    {"YNDialog", &ControlButtons::ShowServiceIsNotAvailable},
    {"PrizeWheelFonasImage", &ControlButtons::ShowWheelDialog},
    {"AgeDialog", &ControlButtons::ShowDialogAge},
    {"DialogInvalidYear", &ControlButtons::ShowInvalidYear},
    {"EuConsentDialog", &ControlButtons::ShowDialogEuConsent},
};

// The drone screen's buttons, all of which would be pressed with no dialog open.
constexpr const char* kScreenButtons[] = {"MoreMenuButton", "LeaderboardButton", "QuitButton",
                                          "LeftButton", "RightButton", "NextButton"};

TEST_F(MenuDialogBlocking, WithNoDialogOpenTheScreenButtonsTakeTaps) {
  for (const char* name : kScreenButtons) EXPECT_EQ(PressedAt(name), h.Find(name)) << name;
  Tap("RightButton");
  EXPECT_EQ(hangar().currentDronePos, 2);
}

TEST_F(MenuDialogBlocking, EveryDialogBlocksTheScreenUnderIt) {
  for (const DialogCase& c : kDialogs) {
    SCOPED_TRACE(c.panel);
    h.Load(0);
    h.Step(2);
    (buttons().*c.open)();
    h.Step();
    ASSERT_TRUE(ImageShown(c.panel));
    for (const char* name : kScreenButtons) EXPECT_NE(PressedAt(name), h.Find(name)) << name;
    const int drone = hangar().currentDronePos;
    h.TapObject("RightButton");
    h.TapObject("NextButton");
    EXPECT_EQ(hangar().currentDronePos, drone);
    EXPECT_FALSE(CanvasShown("CanvasMapHavana"));  // the Industrial map screen stays shut
  }
}

TEST_F(MenuDialogBlocking, AClosedDialogLeavesTheScreenFree) {
  buttons().OnMoreMenuClick();
  h.Step();
  Tap("BackMoreMenuButton");
  EXPECT_FALSE(ImageShown("MoreMenu"));
  EXPECT_FALSE(ImageShown("MoreMenuBackdrop"));
  Tap("RightButton");
  EXPECT_EQ(hangar().currentDronePos, 2);
}

TEST_F(MenuDialogBlocking, TheRoundButtonsIconsHideWithTheirFace) {
  // Hidden as the reward service hides it once its video is watched, the star goes with it.
  Get<Image>("PrizeWheelButton")->SetEnabled(false);
  Get<Button>("PrizeWheelButton")->SetEnabled(false);
  h.Step();
  EXPECT_FALSE(ImageShown("PrizeWheelButtonIcon"));
  Get<Image>("PrizeWheelButton")->SetEnabled(true);
  Get<Button>("PrizeWheelButton")->SetEnabled(true);
  h.Step();
  EXPECT_TRUE(ImageShown("PrizeWheelButtonIcon"));
  for (const char* name : {"MoreMenuButton", "LeaderboardButton", "QuitButton"}) {
    EXPECT_TRUE(ImageShown((std::string(name) + "Icon").c_str())) << name;
  }
}

}  // namespace
}  // namespace pp
