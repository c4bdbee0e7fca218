// The menu's labels of our own, driven through the real menu: the prize and daily-landing buttons'
// captions and the map screen's level label follow a language chosen in the settings at once,
// and the more menu's steady-height switch flips and saves its setting, shows it, and keeps it
// over a reload of the menu.
#include <gtest/gtest.h>

#include <string>

#include "hangar/MenuOwnTexts.h"
#include "tests/menu/MenuFixture.h"

namespace pp {
namespace {

class MenuOwnLabels : public MenuFixture {
 protected:
  // Chooses a language as the player does: more menu, language button, the language's button.
  void ChooseLanguage(const char* button) {
    Tap("MoreMenuButton");
    Tap("LanguageButton");
    Tap(button);
    Tap("BackMoreMenuButton");
    h.Step();
  }
};

struct Language {
  const char* button;
  const char* code;
  const char* level;  // the hangar's own word for level
};
constexpr Language kLanguages[] = {
    {"LanguageGermanButton", "de", "Level"},    {"LanguageFranceButton", "fr", "Niveau"},
    {"LanguageRussianButton", "ru", "Уровень"}, {"LanguageLithuanianButton", "lt", "Lygis"},
    {"LanguageSpainButton", "es", "Nivel"},     {"LanguagePortugueseButton", "pr", "Nível"},
    {"LanguageEnglishButton", "en", "Level"}};

TEST_F(MenuOwnLabels, TheMapScreensLevelAndTheButtonCaptionsFollowALanguageAtOnce) {
  Returning();
  h.store().SetInt(keys::LevelUnlocked(Map::Industrial, 2), 1);
  h.store().SetInt(keys::LevelUnlocked(Map::Industrial, 3), 1);
  h.store().SetInt(keys::kDailyLandingIsNowAvailable, 1);
  Open();
  Tap("NextButton");
  Tap("ButtonRightLevel");
  Tap("ButtonRightLevel");
  ASSERT_EQ(TextOf("LevelText"), "Level 3");
  EXPECT_EQ(TextOf(MenuOwnTexts::kDailyCaption), "Daily landing");
  EXPECT_EQ(TextOf(MenuOwnTexts::kPrizeCaption), "Prize");

  for (const Language& l : kLanguages) {
    ChooseLanguage(l.button);
    ASSERT_EQ(h.store().GetString(keys::kLanguage), l.code);
    EXPECT_EQ(TextOf("LevelText"), std::string(l.level) + " 3") << l.code;  // still checkpoint 3
    EXPECT_EQ(TextOf(MenuOwnTexts::kDailyCaption), MenuOwnTexts::In(MenuOwnTexts::kDaily, l.code))
        << l.code;
    EXPECT_EQ(TextOf(MenuOwnTexts::kPrizeCaption), MenuOwnTexts::In(MenuOwnTexts::kPrize, l.code))
        << l.code;
  }
  EXPECT_EQ(TextOf(MenuOwnTexts::kDailyCaption), "Daily landing");

  // The checkpoint arrows go on in the language chosen.
  ChooseLanguage("LanguageFranceButton");
  Tap("ButtonLeftLevel");
  EXPECT_EQ(TextOf("LevelText"), "Niveau 2");
}

TEST_F(MenuOwnLabels, EachCaptionHasItsOwnWordsInEveryLanguageAndEnglishForOthers) {
  const MenuOwnTexts::Text* texts[] = {&MenuOwnTexts::kPrize, &MenuOwnTexts::kDaily,
                                       &MenuOwnTexts::kSteadyHeight, &MenuOwnTexts::kOn,
                                       &MenuOwnTexts::kOff};
  for (const MenuOwnTexts::Text* t : texts) {
    for (const char* code : {"", "xx", "en"}) EXPECT_EQ(MenuOwnTexts::In(*t, code), t->en) << code;
    for (const char* code : {"lt", "ru", "es", "pr", "de", "fr"}) {
      EXPECT_FALSE(MenuOwnTexts::In(*t, code).empty()) << code;
      EXPECT_NE(MenuOwnTexts::In(*t, code), t->en) << t->en << " untranslated for " << code;
    }
  }
}

TEST_F(MenuOwnLabels, TheSteadyHeightSwitchFlipsSavesShowsAndSurvivesAReload) {
  Returning();
  Open();
  EXPECT_FALSE(h.store().HasKey(keys::kKvSteadyHeight))
      << "off by default, nothing written at start";
  Tap("MoreMenuButton");
  ASSERT_TRUE(ImageShown(MenuOwnTexts::kSteadyHeightButton));
  ASSERT_TRUE(ButtonShown(MenuOwnTexts::kSteadyHeightButton));
  EXPECT_EQ(TextOf(MenuOwnTexts::kSteadyHeightCaption), "Steady height");
  EXPECT_EQ(TextOf(MenuOwnTexts::kSteadyHeightState), "Off");
  EXPECT_FALSE(h.store().HasKey(keys::kKvSteadyHeight)) << "opening the menu writes nothing";

  Tap(MenuOwnTexts::kSteadyHeightButton);
  EXPECT_EQ(h.store().GetInt(keys::kKvSteadyHeight), 1);
  EXPECT_EQ(TextOf(MenuOwnTexts::kSteadyHeightState), "On");
  const Color on = Get<Image>(MenuOwnTexts::kSteadyHeightPill)->color();

  Tap(MenuOwnTexts::kSteadyHeightButton);
  EXPECT_EQ(h.store().GetInt(keys::kKvSteadyHeight), 0);
  EXPECT_EQ(TextOf(MenuOwnTexts::kSteadyHeightState), "Off");
  EXPECT_NE(Get<Image>(MenuOwnTexts::kSteadyHeightPill)->color(), on)
      << "on and off look different";

  Tap(MenuOwnTexts::kSteadyHeightButton);
  // The language menu over the more menu: the switch reads the new language when it closes.
  Tap("LanguageButton");
  Tap("LanguageGermanButton");
  EXPECT_EQ(TextOf(MenuOwnTexts::kSteadyHeightCaption), "Höhe halten");
  EXPECT_EQ(TextOf(MenuOwnTexts::kSteadyHeightState), "Ein");
  Tap("BackMoreMenuButton");
  EXPECT_FALSE(ImageShown(MenuOwnTexts::kSteadyHeightButton));
  h.Step();  // the switch's labels hide with it
  EXPECT_FALSE(Get<Text>(MenuOwnTexts::kSteadyHeightState)->enabled());

  Open();  // the menu again, as after a flight
  EXPECT_EQ(h.store().GetInt(keys::kKvSteadyHeight), 1);
  Tap("MoreMenuButton");
  EXPECT_EQ(TextOf(MenuOwnTexts::kSteadyHeightState), "Ein");
  EXPECT_EQ(Get<Image>(MenuOwnTexts::kSteadyHeightPill)->color(), on);
}

}  // namespace
}  // namespace pp
