// The map scenes' texts by language on a small scene: the three screen cameras, each with some of
// the named text objects under it, and the translator on the service object. Which texts a code
// brings, what it saves, the end-of-game texts only on Havana, missing objects skipped, and the
// cameras always left off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "landing/GamePlayTranslate.h"
#include "state/Keys.h"
#include "state/Map.h"
#include "tests/harness/Harness.h"

namespace pp {
namespace {

// Loads a small scene with the translator in it and checks which texts it writes, which code it
// saves and how it leaves the cameras. TranslateScene puts a language and a screen number in the
// store, builds the scene and steps it once, so a test begins with the start-up writing done. Text
// objects begin as "before" and a missing one reads as "(absent)", which tells untouched, missing
// and written texts apart. Some tests then call the translator again on the same scene.
constexpr const char* kAllTexts[] = {
    "TheEndText",           "TheEndHeader",          "UnlockText",        "MessageCrash",
    "ButtonHelperTextSkip", "ButtonHelperTextGotIt", "LandingHeaderText", "PreciseHeaderText",
    "FastHeaderText",       "TextClaimDoubleAd"};

struct Options {
  int screen = ScreenOf(Map::Industrial);
  std::vector<std::string> leaveOut;  // text objects the scene does not have
  bool camerasStartActive = false;
};

Options OnScreen(Map map) {
  Options o;
  o.screen = ScreenOf(map);
  return o;
}

class TranslateScene {
 public:
  // The store is filled before the load because the translator takes its language from there at
  // scene start. No SetLanguage call is made here, so the texts found afterwards come from the
  // saved code.
  explicit TranslateScene(const std::string& savedLanguage, Options options = {}) {
    h.store().SetString(keys::kLanguage, savedLanguage);
    h.store().SetInt(keys::kCurrentScreen, options.screen);
    h.Register(1, [options](Scene& s) {
      GameObject* landing = s.CreateObject("CameraLanding");
      GameObject* pause = s.CreateObject("CameraPause");
      GameObject* crash = s.CreateObject("CameraCrash");
      // Matched by position with kAllTexts, so both lists must keep the same order and length: the
      // third entry puts UnlockText under the pause camera, the fourth puts MessageCrash under the
      // crash camera. A name added there without a parent here would read past the end of this
      // array.
      GameObject* parents[] = {landing, landing, pause,   crash,   landing,
                               landing, landing, landing, landing, landing};
      int i = 0;
      for (const char* name : kAllTexts) {
        // The index moves on even for a text that is then left out; otherwise leaving out
        // UnlockText would hang MessageCrash under the pause camera.
        GameObject* parent = parents[i++];
        bool skipped = false;
        for (const std::string& out : options.leaveOut) skipped = skipped || out == name;
        if (!skipped) s.CreateObject(name, parent)->AddComponent<Text>()->SetText("before");
      }
      for (GameObject* camera : {landing, pause, crash})
        camera->SetActive(options.camerasStartActive);
      auto* t = s.CreateObject("InternalServices")->AddComponent<GamePlayTranslate>();
      t->cameraLanding = landing;
      t->cameraPause = pause;
      t->cameraCrash = crash;
    });
    h.Load(1);
    h.Step(1);
    translate = h.Find("InternalServices")->GetComponent<GamePlayTranslate>();
  }

  // The text of a named object, looked up through the whole scene (cameras are off).
  std::string TextOf(const std::string& name) {
    for (const char* camera : {"CameraLanding", "CameraPause", "CameraCrash"}) {
      GameObject* c = FindAnywhere(camera);
      Transform& t = c->transform();
      for (size_t i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        if (child.name() == name) return child.GetComponent<Text>()->text();
      }
    }
    return "(absent)";
  }

  // Walks the scene's object list because h.Find does not return objects that are switched off.
  // Gives null when no object has the name.
  GameObject* FindAnywhere(const std::string& name) {
    for (size_t i = 0; i < h.scene().objectCount(); ++i)
      if (h.scene().objectAt(i)->name() == name) return h.scene().objectAt(i);
    return nullptr;
  }

  bool AnyCameraActive() {
    for (const char* camera : {"CameraLanding", "CameraPause", "CameraCrash"})
      if (FindAnywhere(camera)->activeSelf()) return true;
    return false;
  }

  Harness h;
  // Owned by the scene that h holds, so it must not be used once that scene is gone.
  GamePlayTranslate* translate = nullptr;
};

struct LanguageCase {
  std::string code;
  const char* header;
  const char* exit;
  const char* crash;
  const char* skip;
  const char* next;
  const char* landing;
};

// Must stay ahead of kLanguages, whose first two rows copy from it: objects in one source file are
// set up in the order they are written.
const LanguageCase kEnglish{
    "en",   "Congratulations!", "Quit to main menu?", "Drone has crashed!", "SKIP",
    "NEXT", "Landing"};

// The second row gives the empty code the English texts. The French no-break spaces are written as
// escapes because an ordinary space looks the same in an editor but would fail the comparison.
const std::vector<LanguageCase> kLanguages = {
    kEnglish,
    {"", kEnglish.header, kEnglish.exit, kEnglish.crash, kEnglish.skip, kEnglish.next,
     kEnglish.landing},
    {"lt", "Sveikiname!", "Ar jūs tikrai norite išeiti?", "Dronas sudužo!", "PRALEISTI", "SEKANTIS",
     "Nusileidimas"},
    {"ru", "Поздравляем!", "Вы уверены, что хотите выйти?", "Дрон разбился!", "ПРОПУСТИТЬ",
     "СЛЕДУЮЩИЙ", "Посадка"},
    {"es", "¡Felicitaciones!", "¿Seguro que quieres regresar al menu prinicipal?",
     "¡El drone ha chocado!", "SALTAR", "PRÓXIMO", "Aterrizaje"},
    {"pr", "Parabéns!", "Tem certeza de que quer voltar para o menu inicial?", "Seu drone bateu!",
     "PULAR", "PRÓXIMO", "Pouso"},
    {"de", "Herzliche Glückwünsche!", "Sind Sie sicher, dass Sie das Hauptmenü verlassen möchten?",
     "Die Drohne ist abgestürzt!", "ÜBERSPRINGEN", "WEITER", "Landung"},
    {"fr", "Félicitations\u00A0!",
     "Êtes-vous\u00A0sûr\u00A0de\u00A0que vouloir\u00A0quitter\u00A0au\u00A0menu\u00A0principal"
     "\u00A0?",
     "Drone\u00A0s\u2019est écrasé\u00A0!", "SAUTER", "PROCHAINE", "Atterrissage"},
};

TEST(GamePlayTranslateTest, EachCodeAtSceneStartWritesItsTextsAndKeepsTheCodeSaved) {
  for (const LanguageCase& c : kLanguages) {
    SCOPED_TRACE("code '" + c.code + "'");
    TranslateScene t(c.code, OnScreen(Map::Havana));
    EXPECT_EQ(t.TextOf("TheEndHeader"), c.header);
    EXPECT_EQ(t.TextOf("UnlockText"), c.exit);
    EXPECT_EQ(t.TextOf("MessageCrash"), c.crash);
    EXPECT_EQ(t.TextOf("ButtonHelperTextSkip"), c.skip);
    EXPECT_EQ(t.TextOf("ButtonHelperTextGotIt"), c.next);
    EXPECT_EQ(t.TextOf("LandingHeaderText"), c.landing);
    // Shows only that the translator's current text reached the object; the next test checks the
    // wording for five of the codes.
    EXPECT_EQ(t.TextOf("TheEndText"), t.translate->congratsText);
    EXPECT_EQ(t.translate->exitMessage, c.exit);
    EXPECT_EQ(t.h.store().GetString(keys::kLanguage), c.code);
    EXPECT_TRUE(t.h.store().HasKey(keys::kLanguage));
    EXPECT_FALSE(t.AnyCameraActive());
  }
}

TEST(GamePlayTranslateTest, TheEndTextsKeepTheirExactCharacters) {
  struct Case {
    const char* code;
    const char* start;  // how the text begins
    const char* end;    // and how it ends
    int noBreakSpaces;
  };
  const Case cases[] = {
      {"en", "You have made it!", "to stay up to date.", 0},
      {"ru", "Вы сделали это!", "на Facebook.", 0},
      {"es", "¡Lo has logrado!", "mantenerte al día ", 0},  // ends with a space
      {"de", "Sie haben es geschafft!", "zu bleiben.", 0},
      {"fr", "vous avez réussi!\u00A0Vous", "rester\u00A0à\u00A0jour.", 26},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    TranslateScene t(c.code, OnScreen(Map::Havana));
    const std::string text = t.TextOf("TheEndText");
    EXPECT_EQ(text.rfind(c.start, 0), 0u) << text;
    const std::string end = c.end;
    // Keeps the subtraction below from wrapping round. An unwritten "before" has 6 bytes and the
    // English ending 19, so substr would be given a huge position and throw.
    ASSERT_GE(text.size(), end.size());
    EXPECT_EQ(text.substr(text.size() - end.size()), end) << text;
    int nbsp = 0;
    // In UTF-8 this character is the two bytes C2 A0, so going on one byte after a match cannot
    // count it twice.
    for (size_t at = text.find("\u00A0"); at != std::string::npos; at = text.find("\u00A0", at + 1))
      ++nbsp;
    EXPECT_EQ(nbsp, c.noBreakSpaces);
  }
  TranslateScene ru("ru", OnScreen(Map::Havana));
  EXPECT_NE(ru.TextOf("TheEndText").find("играли.  Если"), std::string::npos) << "two spaces";
  TranslateScene fr("fr", OnScreen(Map::Havana));
  // These phrases hold ordinary spaces, so a text with no-break spaces throughout would fail here
  // too.
  for (const char* ordinary : {"vous avez réussi!", "tous les", "s\u2019il vous plaît"})
    EXPECT_NE(fr.TextOf("TheEndText").find(ordinary), std::string::npos) << ordinary;
}

TEST(GamePlayTranslateTest, UnknownCodeIsSavedAndKeepsTheCurrentTexts) {
  TranslateScene t("xx");
  EXPECT_EQ(t.h.store().GetString(keys::kLanguage), "xx");
  // The object held "before", so an unknown code at scene start still leads to writing, with the
  // English texts the translator begins with.
  EXPECT_EQ(t.TextOf("UnlockText"), kEnglish.exit);
  t.translate->SetLanguage("de");
  t.translate->SetLanguage("klingon");  // after German: German stays
  EXPECT_EQ(t.h.store().GetString(keys::kLanguage), "klingon");
  EXPECT_EQ(t.TextOf("UnlockText"), "Sind Sie sicher, dass Sie das Hauptmenü verlassen möchten?");
  EXPECT_EQ(t.TextOf("ButtonHelperTextSkip"), "ÜBERSPRINGEN");
  t.translate->SetLanguage("");
  EXPECT_EQ(t.TextOf("UnlockText"), kEnglish.exit);
}

TEST(GamePlayTranslateTest, TheEndTextsAreWrittenOnlyOnHavana) {
  for (Map map : {Map::Industrial, Map::Mountains, Map::City, Map::Havana}) {
    SCOPED_TRACE(ScreenOf(map));
    TranslateScene t("lt", OnScreen(map));
    const bool havana = map == Map::Havana;
    EXPECT_EQ(t.TextOf("TheEndHeader"), havana ? "Sveikiname!" : "before");
    // Compares two yes-or-no values: the long text is still the placeholder on the other three
    // maps and has changed on Havana.
    EXPECT_EQ(t.TextOf("TheEndText") == "before", !havana);
    EXPECT_EQ(t.TextOf("UnlockText"), "Ar jūs tikrai norite išeiti?");
  }
}

TEST(GamePlayTranslateTest, MissingObjectsAreSkippedAndTheOthersWritten) {
  Options without = OnScreen(Map::Industrial);
  // One text is missing under the pause camera and one under the crash camera; the landing
  // camera's texts must still be written.
  without.leaveOut = {"UnlockText", "MessageCrash"};
  TranslateScene t("pr", without);
  EXPECT_EQ(t.TextOf("UnlockText"), "(absent)");
  EXPECT_EQ(t.TextOf("ButtonHelperTextSkip"), "PULAR");
  EXPECT_EQ(t.TextOf("ButtonHelperTextGotIt"), "PRÓXIMO");
  EXPECT_EQ(t.TextOf("TextClaimDoubleAd"), "Assistir a um vídeo");
}

TEST(GamePlayTranslateTest, TheCamerasAreLeftOffWhateverTheirStateBefore) {
  Options on;
  on.camerasStartActive = true;
  TranslateScene t("ru", on);
  EXPECT_FALSE(t.AnyCameraActive());
  EXPECT_EQ(t.TextOf("MessageCrash"), "Дрон разбился!");
  // Switched on by hand so that the next call has a camera to turn off.
  t.FindAnywhere("CameraPause")->SetActive(true);
  t.translate->UpdateControlsLanguage();
  EXPECT_FALSE(t.AnyCameraActive());
  // Without cameras set the texts that can be found are still written.
  t.translate->cameraLanding = nullptr;
  t.translate->cameraPause = nullptr;
  t.translate->cameraCrash = nullptr;
  // With the camera fields null the translator has no camera to switch, so it finds texts only
  // under one that is already on. The crash text turns Spanish while the pause text keeps its
  // Russian from the scene start.
  t.FindAnywhere("CameraCrash")->SetActive(true);
  t.translate->SetLanguage("es");
  EXPECT_EQ(t.TextOf("MessageCrash"), "¡El drone ha chocado!");
  EXPECT_EQ(t.TextOf("UnlockText"), "Вы уверены, что хотите выйти?") << "under an inactive camera";
}

}  // namespace
}  // namespace pp
