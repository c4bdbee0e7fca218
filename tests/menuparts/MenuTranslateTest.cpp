// The menu's texts by language: each code's texts in the labels, the code saved whatever it is,
// Lithuanian without its own age and consent texts, labels missing from the scene skipped, and
// the French texts' no-break spaces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "hangar/MenuTranslate.h"
#include "state/Keys.h"
#include "tests/harness/Harness.h"

namespace pp {
namespace {

// Every label the texts go to, with the current text it shows.
const struct Label {
  // Used both to create the object in Menu and to find it again.
  const char* name;
  // A pointer to the member and not a copy of its text, so after SetLanguage("de") the same entry
  // yields the German text.
  std::string MenuTranslate::*text;
} kLabels[] = {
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
// Counts from the top of kLabels, up to and including "WheelSpinText", so the order of that table
// matters: a new label outside the age gate goes before "AgeQuestion", and this number rises with
// it.
constexpr size_t kMenuLabels = 12;  // the rest belong to the age gate, which a scene may lack

// A small scene with just the labels and a MenuTranslate, so a test can choose the saved language
// and how many labels exist.
struct Menu {
  Harness h;
  MenuTranslate* translate = nullptr;

  // A scene with the first `labels` labels, each showing "-" until the texts arrive.
  explicit Menu(const std::string* saved, size_t labels = std::size(kLabels)) {
    // Null leaves the key unset, while an empty string is saved as a code of its own. This has to
    // come before Reload, where the start of the scene reads it.
    if (saved) h.store().SetString(keys::kLanguage, *saved);
    // The count is captured by value because the builder runs again on each later Reload, after
    // the constructor has returned.
    h.Register(0, [labels](Scene& s) {
      for (size_t i = 0; i < labels; ++i)
        s.CreateObject(kLabels[i].name)->AddComponent<Text>()->SetText("-");
      s.CreateObject("InternalServices")->AddComponent<MenuTranslate>();
    });
    Reload();
  }
  // Stands for the next launch: the store keeps the language, while the objects are built anew and
  // the texts begin from their first values. The old translate pointer is replaced for the same
  // reason.
  void Reload() {
    h.Load(0);
    translate = h.Find("InternalServices")->GetComponent<MenuTranslate>();
    h.Step();  // Start: the saved language
  }
  // The label must exist, since nothing is checked for null; in a Menu with fewer labels ask only
  // for those it created.
  std::string Shown(const char* name) { return h.Find(name)->GetComponent<Text>()->text(); }
};

TEST(MenuTranslateTest, EachCodeShowsItsTextsAndIsSaved) {
  // The "advanced" column separates English from no match: "" and "en" give "Advanced", while
  // unknown codes leave the first value "ADVANCED". Codes are case-sensitive, so "EN" is unknown
  // too.
  const struct {
    std::string code;
    const char* handling;
    const char* spin;
    const char* question;  // Lithuanian has none: English after a scene start
    const char* advanced;
  } cases[] = {
      {"", "Handling", "Spin!", "WHICH YEAR WERE YOU BORN IN?", "Advanced"},
      {"en", "Handling", "Spin!", "WHICH YEAR WERE YOU BORN IN?", "Advanced"},
      {"lt", "Valdymas", "Spin!", "WHICH YEAR WERE YOU BORN IN?", "Pažengęs"},
      {"ru", "Управление", "начать!", "В КАКОМ ГОДУ ВЫ РОДИЛИСЬ?", "Продвинутый"},
      {"es", "Manejo", "Girar!", "¿EN QUÉ AÑO NACISTE?", "Avanzado"},
      {"pr", "Condução", "Girar!", "EM QUE ANO VOCÊ NASCEU?", "Avançado"},
      {"de", "Handhabung", "Drehen!", "IN WELCHEM JAHR WURDEST DU GEBOREN?", "Fortgeschritten"},
      {"fr", "Manutention", "Tourner!", "EN QUELLE ANNÉE ÊTES-VOUS NÉ?", "Avancé"},
      // Unknown codes copy nothing: the first values stay, and the code is saved all the same.
      {"xx", "Handling", "Spin!", "WHICH YEAR WERE YOU BORN IN?", "ADVANCED"},
      {"EN", "Handling", "Spin!", "WHICH YEAR WERE YOU BORN IN?", "ADVANCED"},
  };
  for (const auto& c : cases) {
    // The code arrives through the store and the scene start; SetLanguage is not called from here.
    Menu m(&c.code);
    EXPECT_EQ(m.Shown("DronePropertiesTextStability"), c.handling) << c.code;
    EXPECT_EQ(m.Shown("WheelSpinText"), c.spin) << c.code;
    EXPECT_EQ(m.Shown("AgeQuestion"), c.question) << c.code;
    EXPECT_EQ(m.Shown("AdvancedText"), c.advanced) << c.code;
    EXPECT_EQ(m.h.store().GetString(keys::kLanguage), c.code);
    // Needed for the empty code, where the text alone would not show that the key is there.
    EXPECT_TRUE(m.h.store().HasKey(keys::kLanguage)) << c.code;
  }
}

// Uses two texts whose first value differs from the English one, so it shows whether a language
// was copied. One of them has no label in the table and is read from the component.
TEST(MenuTranslateTest, AnUnknownCodeKeepsTheFirstValues) {
  const std::string code = "xx";
  Menu m(&code);
  EXPECT_EQ(m.Shown("RateHeader"), "Please..");
  EXPECT_EQ(m.translate->serviceNotAvailableText,
            "Service is currently not available. Please check your internet connection.");
  m.translate->SetLanguage("en");
  EXPECT_EQ(m.Shown("RateHeader"), "Please…");
  EXPECT_EQ(m.translate->serviceNotAvailableText, "Service is currently not available.");
  m.translate->SetLanguage("zz");  // changes nothing it shows
  EXPECT_EQ(m.Shown("RateHeader"), "Please…");
  EXPECT_EQ(m.h.store().GetString(keys::kLanguage), "zz");
}

TEST(MenuTranslateTest, GermanShowsGermanEverywhere) {
  Menu m(nullptr);
  m.translate->SetLanguage("de");
  EXPECT_EQ(m.Shown("DronePropertiesTextStability"), "Handhabung");
  // The speed label carries the word for battery, in German as in Russian.
  EXPECT_EQ(m.Shown("DronePropertiesTextSpeed"), "Batterie");
  EXPECT_EQ(m.Shown("DronePropertiesTexAltitude"), "Höhe");
  EXPECT_EQ(m.Shown("DronePropertiesTextAcceleration"), "Beschleunigung");
  EXPECT_EQ(m.Shown("EuConsentYesText"), "Ja, weiterhin relevante Werbung sehen");
  EXPECT_EQ(m.h.store().GetString(keys::kLanguage), "de");
  // Goes through the whole table, so a label filled from another label's text is found as well.
  for (const Label& l : kLabels) EXPECT_EQ(m.Shown(l.name), m.translate->*l.text) << l.name;
}

// Choosing "lt" writes no age or consent texts, so those members keep whatever the language before
// left there, here German. A reload resets them to their first values before "lt" is applied, and
// "Confirm" appears.
TEST(MenuTranslateTest, LithuanianKeepsThePreviousAgeTextsUntilTheNextStart) {
  Menu m(nullptr);
  m.translate->SetLanguage("de");
  m.translate->SetLanguage("lt");
  EXPECT_EQ(m.Shown("DronePropertiesTextStability"), "Valdymas");
  EXPECT_EQ(m.Shown("RateText"),
            "Tikimės, jog jums patiko žaidimas. Ar galėtumėte skirti minutę jį įvertinti?");
  EXPECT_EQ(m.Shown("ConfirmText"), "Bestätigen");
  EXPECT_EQ(m.Shown("TextInvalidYear"), "Ungültiges Jahr");
  m.Reload();
  EXPECT_EQ(m.Shown("DronePropertiesTextStability"), "Valdymas");
  EXPECT_EQ(m.Shown("ConfirmText"), "Confirm");
}

TEST(MenuTranslateTest, MissingLabelsAreSkipped) {
  const std::string code = "ru";
  // Builds the first twelve labels only, so the age and consent texts have nowhere to go.
  Menu withoutAgeGate(&code, kMenuLabels);
  EXPECT_EQ(withoutAgeGate.Shown("ExitText"), "Вы уверены, что хотите выйти?");
  EXPECT_EQ(withoutAgeGate.translate->confirmText, "подтвердить");  // the texts change all the same
  // No labels at all: SetLanguage must still get through and change the members.
  Menu bare(&code, 0);
  bare.translate->SetLanguage("es");
  EXPECT_EQ(bare.translate->mapLockedText,
            "El mapa actual está bloqueado, por favor elija el drone desbloqueado para continuar.");
}

TEST(MenuTranslateTest, FrenchGapsAreNoBreakSpacesWhereTheyMustNotBreak) {
  const std::string nbsp = "\u00a0";
  // Cuts each kept phrase out wherever it occurs, searching from the start again after each cut. A
  // phrase must not be empty: it would be found at position 0 forever and the loop would not end.
  auto without = [](std::string s, const std::vector<std::string>& kept) {
    for (const std::string& k : kept) {
      for (size_t at = s.find(k); at != std::string::npos; at = s.find(k)) s.erase(at, k.size());
    }
    return s;
  };
  EXPECT_EQ(std::string(MenuTranslate::serviceNotAvailableText_FR),
            "Désolé," + nbsp + "service" + nbsp + "n’est" + nbsp + "actuellement" + nbsp + "pas" +
                nbsp + "disponible.");
  // The only places in the four texts below where an ordinary space is allowed. With these phrases
  // removed, no ordinary space may remain.
  const std::vector<std::string> ordinary = {"s’il vous plaît", "espérons que", "que vouloir"};
  for (std::string_view t : {MenuTranslate::rateText_FR, MenuTranslate::exitText_FR,
                             MenuTranslate::droneLockedText_FR, MenuTranslate::mapLockedText_FR}) {
    EXPECT_EQ(without(std::string(t), ordinary).find(' '), std::string::npos) << t;
    // Makes sure the gaps are there as no-break spaces and were not simply dropped.
    EXPECT_NE(t.find(nbsp), std::string_view::npos) << t;
  }
  EXPECT_EQ(std::string(MenuTranslate::exitText_FR), "Êtes-vous" + nbsp + "sûr" + nbsp + "de" +
                                                         nbsp + "que vouloir" + nbsp + "quitter" +
                                                         nbsp + "?");
  // The counterpart: these texts, some of them French, must hold no no-break space at all.
  for (std::string_view t :
       {MenuTranslate::loginWarningText_FR, MenuTranslate::pleaseText_FR,
        MenuTranslate::euConsentQuestion3Text_FR, MenuTranslate::rateText_DE,
        MenuTranslate::serviceNotAvailableText_ES, MenuTranslate::droneLockedText_EN,
        MenuTranslate::mapLockedText_LT, MenuTranslate::exitText_PR, MenuTranslate::rateText_RU}) {
    EXPECT_EQ(t.find(nbsp), std::string_view::npos) << t;
  }
}

// The comparisons are exact, so changing a single letter, space or apostrophe in these texts fails
// here.
TEST(MenuTranslateTest, TextsKeepTheirOwnSpellings) {
  EXPECT_EQ(MenuTranslate::pleaseText_FR, "S’il vous plaît...");  // U+2019, three full stops
  EXPECT_EQ(
      MenuTranslate::rateText_RU,
      "Мы надеемся, что вам понравилась игра.Не могли бы вы занять минуту, чтобы оценить ее?");
  EXPECT_EQ(MenuTranslate::rateText_ES,
            "Esperamos que disfrutes nuestro juego. ¿Te podrías tomar un mometo para calificarlo?");
  // This one has the plain apostrophe, unlike the French text above.
  EXPECT_EQ(MenuTranslate::enterYearText_FR, "Entrez l'année ...");
  EXPECT_EQ(MenuTranslate::speedText_RU, "батарея");
  EXPECT_EQ(MenuTranslate::pleaseText_RU, "Пожалуйста ...");
}

}  // namespace
}  // namespace pp
