// The guide's texts by the saved language: mission names and skip label per language, dialogs in
// English for every known code, the initial dialogs for an unknown one, and nothing written on
// flights that are not Industrial's level 1.
#include <string>
#include <vector>

#include "tests/tutorial/FirstFlightFixture.h"

namespace pp {
namespace {

const char* const kTut1 = "Rotate drone along path arrow with rotate controls.";
const char* const kTut2 = "Control drone direction with control arrows to reach landing point.";
const char* const kTut3 = "Reduce RPM gently to change drone altitude slowly and land safely.";
const char* const kTut4 = "Well done! Quick tutorial is now completed.";
const char* const kTut2First =
    "Well done! Control drone direction with control arrows to reach landing point.";
const char* const kTut3First =
    "Well done! Reduce RPM gently to change drone altitude slowly and land safely. Make sure to "
    "keep altitude indicator green.";

struct LanguageCase {
  const char* code;
  std::vector<std::string> missionsAndSkip;  // mission 1, 2, 3, skip
  std::vector<std::string> dialogs;          // dialogs 1 to 4
};

const std::vector<std::string> kEnglishNames = {"Rotate", "Fly", "Land", "Skip"};
const std::vector<std::string> kEnglishDialogs = {kTut1, kTut2, kTut3, kTut4};

const LanguageCase kLanguages[] = {
    {"en", kEnglishNames, kEnglishDialogs},
    {"", kEnglishNames, kEnglishDialogs},
    {"lt", kEnglishNames, kEnglishDialogs},  // no Lithuanian block: English throughout
    {"ru", {"Поворот", "Летать", "Приземляться", "Пропускать"}, kEnglishDialogs},
    {"es", {"Girar", "Avispado", "Terrestre", "Omitir"}, kEnglishDialogs},
    {"pr", {"Rodar", "Voar", "Descer", "Pular"}, kEnglishDialogs},
    {"de", {"Drehen", "Fliegen", "Absteigen", "Auslassen"}, kEnglishDialogs},
    {"fr", {"Tourner", "Voler", "Descendre", "Passer"}, kEnglishDialogs},
    // An unknown code keeps the initial texts, whose second and third dialogs differ.
    {"xx", kEnglishNames, {kTut1, kTut2First, kTut3First, kTut4}},
};

const char* const kNameObjects[] = {"Mission1Text", "Mission2Text", "Mission3Text", "SkipText"};

class GuideLanguage : public FirstFlight {
 protected:
  // A first-run flight with the language saved as given.
  void StartIn(const char* code, Map map = Map::Industrial, int level = 1) {
    FlightChoice choice;
    choice.map = map;
    choice.level = level;
    const int index = ApplyChosenFlight(h.store(), choice, "en");
    h.store().SetString(keys::kLanguage, code);
    h.Load(index);
    h.Step(2);
  }
  std::vector<std::string> Fields() {
    const Tutorial& t = tutorial();
    return {t.mission1Text, t.mission2Text, t.mission3Text, t.skipText,
            t.tut1Text,     t.tut2Text,     t.tut3Text,     t.tut4Text};
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (const char* name : kNameObjects) out.push_back(TextOf(name));
    for (int n = 1; n <= 4; ++n) out.push_back(TextOf("TextTut" + std::to_string(n)));
    return out;
  }
};

std::vector<std::string> Expected(const LanguageCase& c) {
  std::vector<std::string> all = c.missionsAndSkip;
  all.insert(all.end(), c.dialogs.begin(), c.dialogs.end());
  return all;
}

class GuideLanguageByCode : public GuideLanguage,
                            public ::testing::WithParamInterface<LanguageCase> {};

// Each code on the guided flight: the component's current texts and the overlay's labels.
TEST_P(GuideLanguageByCode, ChoosesTheTextsOfTheGuide) {
  StartIn(GetParam().code);
  ASSERT_TRUE(tutorial().checkState);
  EXPECT_EQ(Fields(), Expected(GetParam()));
  EXPECT_EQ(Shown(), Expected(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(EveryCode, GuideLanguageByCode, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) {
                           const std::string code = info.param.code;
                           return code.empty() ? std::string("empty") : code;
                         });

// Industrial's level 1 after the guide: the overlay is hidden but its texts follow the language.
TEST_F(GuideLanguage, ACompletedGuideStillTakesTheLanguage) {
  h.store().SetInt(keys::kKvTutorialCompleted, 1);
  StartIn("de");
  EXPECT_FALSE(tutorial().checkState);
  EXPECT_EQ(TextOf("Mission1Text"), "Drehen");
  EXPECT_EQ(TextOf("SkipText"), "Auslassen");
  EXPECT_FALSE(On<Image>("Mission1"));
  EXPECT_FALSE(On<Button>("SkipButton"));
}

// Any other map or level: no text is chosen or written, and the overlay stays hidden.
TEST_F(GuideLanguage, OtherFlightsSetNoText) {
  struct Flight {
    Map map;
    int level;
  };
  for (const Flight f : {Flight{Map::Industrial, 2}, Flight{Map::Mountains, 1},
                         Flight{Map::City, 1}, Flight{Map::Havana, 1}}) {
    SCOPED_TRACE(std::string(PrefixOf(f.map)) + " " + std::to_string(f.level));
    Harness other{1, 1.0f / 60.0f};
    RegisterScenes(other.engine().scenes(), TutorialSprites());
    FlightChoice choice;
    choice.map = f.map;
    choice.level = f.level;
    const int index = ApplyChosenFlight(other.store(), choice, "en");
    other.store().SetString(keys::kLanguage, "ru");
    other.Load(index);
    other.Step(2);
    const Tutorial* t = other.Find("InternalServices")->GetComponent<Tutorial>();
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->checkState);
    EXPECT_EQ(t->mission1Text, "Rotate");  // the initial texts, untouched
    EXPECT_EQ(t->skipText, "Skip");
    EXPECT_EQ(t->tut2Text, kTut2First);
    if (GameObject* label = other.Find("Mission1Text")) {  // the overlay is Industrial's
      EXPECT_EQ(label->GetComponent<Text>()->text(), "");
      EXPECT_FALSE(label->GetComponent<Text>()->enabled());
    }
    EXPECT_EQ(f.map == Map::Industrial, other.Find("CanvasTut") != nullptr);
  }
}

// A code the guide does not know leaves whatever language was chosen before.
TEST_F(GuideLanguage, AnUnknownCodeKeepsTheLanguageBefore) {
  StartIn("fr");
  tutorial().SetLanguage("zz");
  EXPECT_EQ(TextOf("Mission2Text"), "Voler");
  EXPECT_EQ(TextOf("TextTut3"), kTut3);
  tutorial().SetLanguage("en");
  EXPECT_EQ(TextOf("Mission2Text"), "Fly");
}

}  // namespace
}  // namespace pp
