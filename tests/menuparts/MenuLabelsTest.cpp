// Every label the menu's texts go to, and every part of the wheel and the age gate, is in the
// real menu scene, and after a language is chosen each label shows that language's text.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "hangar/MenuTranslate.h"
#include "scenes/Scenes.h"
#include "state/Keys.h"
#include "tests/menuparts/MenuPartsFixture.h"

namespace pp {
namespace {

// Loads the real menu scene, switches its MenuTranslate to French, then walks a table pairing each
// label's object name with the member whose text belongs in it. Comparing with the member finds a
// label that is absent or was not updated. Label and member could still agree on the wrong
// language, so the end also pins one French word and the saved code.
TEST(MenuLabelsTest, EveryLabelOfTheTextsIsInTheMenuAndShowsTheChosenLanguage) {
  Harness h;
  RegisterScenes(h.engine().scenes(), testing::SharedSprites());
  h.Load(0);
  // Lets the scene start first, so that its own choice of language cannot come after the French
  // one.
  h.Step(2);
  MenuTranslate* translate = h.Find("InternalServices")->GetComponent<MenuTranslate>();
  ASSERT_NE(translate, nullptr);
  translate->SetLanguage("fr");
  // Member pointers are read when the loop runs, so they give the texts current at that moment.
  // "DronePropertiesTexAltitude" is the name the object has in the scene; respelling it only here
  // would make the lookup fail.
  const struct {
    const char* name;
    std::string MenuTranslate::*text;
  } labels[] = {
      {"DronePropertiesTextStability", &MenuTranslate::handlingText},
      {"DronePropertiesTextSpeed", &MenuTranslate::speedText},
      {"DronePropertiesTexAltitude", &MenuTranslate::altitudeText},
      {"DronePropertiesTextAcceleration", &MenuTranslate::accelerationText},
      {"AdvancedText", &MenuTranslate::advancedText},
      {"BeginnerText", &MenuTranslate::beginnerText},
      {"ExpertText", &MenuTranslate::expertText},
      {"ExitText", &MenuTranslate::exitText},
      {"RateText", &MenuTranslate::rateText},
      {"RateHeader", &MenuTranslate::pleaseText},
      {"LoginDialogText", &MenuTranslate::loginWarningText},
      {"WheelSpinText", &MenuTranslate::swipeText},
      {"AgeQuestion", &MenuTranslate::ageQuestionText},
      {"ConfirmText", &MenuTranslate::confirmText},
      {"Placeholder", &MenuTranslate::enterYearText},
      {"TextInvalidYear", &MenuTranslate::invalidYearText},
      {"EuConsentQuestion1", &MenuTranslate::euConsentQuestion1Text},
      {"EuConsentQuestion2", &MenuTranslate::euConsentQuestion2Text},
      {"EuConsentQuestion3", &MenuTranslate::euConsentQuestion3Text},
      {"EuConsentYesText", &MenuTranslate::euConsentYesText},
      {"EuConsentNoText", &MenuTranslate::euConsentNoText},
  };
  for (const auto& l : labels) {
    GameObject* o = h.Find(l.name);
    // Stops the test at the first absent label, because the pointer is used right after.
    ASSERT_NE(o, nullptr) << l.name << " is not in the menu";
    ASSERT_NE(o->GetComponent<Text>(), nullptr) << l.name;
    EXPECT_EQ(o->GetComponent<Text>()->text(), translate->*l.text) << l.name;
  }
  EXPECT_EQ(h.Find("DronePropertiesTextStability")->GetComponent<Text>()->text(), "Manutention");
  EXPECT_EQ(h.store().GetString(keys::kLanguage), "fr");
}

}  // namespace
}  // namespace pp
