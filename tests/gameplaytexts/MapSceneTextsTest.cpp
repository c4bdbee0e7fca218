// The real map scenes' screens in every language: the saved language is on the screens from the
// start, and every text of the landing, pause and crash screens fits the rectangle it is drawn
// in, laid out with the game's own font at the size it is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ChosenFlight.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiPlacement.h"
#include "flight/DroneProperties.h"
#include "landing/GamePlayTranslate.h"
#include "landing/LandingPoint.h"
#include "scenes/MapScene.h"
#include "scenes/Sprites.h"
#include "state/Keys.h"
#include "state/Map.h"
#include "tests/harness/Harness.h"

namespace pp {
namespace {

const char* const kCodes[] = {"en", "lt", "ru", "es", "pr", "de", "fr"};
constexpr int kReadable = 11;  // no text is drawn smaller than this, in canvas units

const GameSprites& Sprites() {
  static const GameSprites sprites;  // painted once for every test
  return sprites;
}

class MapScreens {
 public:
  MapScreens(Map map, int level, const std::string& language) {
    h.Register(SceneOf(map), [map](Scene& s) { BuildMapScene(s, map, Sprites()); });
    FlightChoice choice;
    choice.map = map;
    choice.level = level;
    choice.drone = 1;
    const int scene = ApplyChosenFlight(h.store(), choice, "en");
    h.store().SetString(keys::kLanguage, language);
    h.Load(scene);
    h.Step(2);
  }

  GameObject* Anywhere(const std::string& name) {
    for (size_t i = 0; i < h.scene().objectCount(); ++i)
      if (h.scene().objectAt(i)->name() == name) return h.scene().objectAt(i);
    return nullptr;
  }

  // Every text object drawn under the landing, pause or crash camera.
  std::vector<GameObject*> ScreenTexts() {
    std::vector<GameObject*> out;
    for (size_t i = 0; i < h.scene().objectCount(); ++i) {
      GameObject* o = h.scene().objectAt(i);
      if (!o->GetComponent<Text>()) continue;
      for (const Transform* t = o->transform().parent(); t; t = t->parent()) {
        const std::string& n = t->gameObject().name();
        if (n == "CameraLanding" || n == "CameraPause" || n == "CameraCrash") {
          out.push_back(o);
          break;
        }
      }
    }
    return out;
  }

  Harness h;
};

// Why the text does not fit its rectangle, or "" when it does.
std::string Misfit(GameObject& o) {
  Text* text = o.GetComponent<Text>();
  UiPlacement where;
  if (!ComputePlacement(o, 1280, 720, where)) return "not under a canvas";
  const TextLayout* layout = text->LayoutFor({where.rect.width, where.rect.height});
  if (!layout) return "no font";
  if (layout->overflows) {
    return "overflows " + std::to_string(where.rect.width) + " x " +
           std::to_string(where.rect.height) + " at size " + std::to_string(text->drawnSize());
  }
  if (text->drawnSize() < kReadable) return "drawn at size " + std::to_string(text->drawnSize());
  return "";
}

TEST(MapSceneTextsTest, TheSavedLanguageIsOnTheScreensFromTheStart) {
  MapScreens m(Map::Industrial, 2, "de");
  m.h.PressBack();  // the back key pauses the flight
  m.h.Step(2);
  GameObject* question = m.h.Find("UnlockText");
  ASSERT_NE(question, nullptr) << "the pause screen is on";
  EXPECT_EQ(question->GetComponent<Text>()->text(),
            "Sind Sie sicher, dass Sie das Hauptmenü verlassen möchten?");
  EXPECT_EQ(m.Anywhere("LandingHeaderText")->GetComponent<Text>()->text(), "Landung");
  EXPECT_EQ(m.Anywhere("TextClaimDoubleAd")->GetComponent<Text>()->text(), "Video ansehen");
  EXPECT_EQ(m.Anywhere("MessageCrash")->GetComponent<Text>()->text(), "Die Drohne ist abgestürzt!");
  EXPECT_EQ(m.Anywhere("TheEndHeader")->GetComponent<Text>()->text(), "") << "not on Industrial";
  EXPECT_EQ(m.h.Find("CameraLanding"), nullptr);
  EXPECT_EQ(m.h.Find("CameraCrash"), nullptr);
}

TEST(MapSceneTextsTest, HavanaWritesTheEndTextsInTheSavedLanguage) {
  MapScreens m(Map::Havana, 20, "fr");
  EXPECT_EQ(m.Anywhere("TheEndHeader")->GetComponent<Text>()->text(), "Félicitations\u00A0!");
  EXPECT_FALSE(m.Anywhere("TheEndHeader")->GetComponent<Text>()->enabled())
      << "the title shows only with the end of the game";
  EXPECT_EQ(m.Anywhere("TheEndText")->GetComponent<Text>()->text().rfind("vous avez réussi!", 0),
            0u);
  EXPECT_NE(m.h.Find("Main Camera"), nullptr) << "the flight view stays on";
  EXPECT_EQ(m.h.Find("CameraPause"), nullptr);
}

TEST(MapSceneTextsTest, EveryScreenTextFitsItsRectangleInEveryLanguage) {
  MapScreens m(Map::Havana, 20, "en");
  ASSERT_NE(m.h.engine().services().fonts, nullptr) << "the game's fonts are not installed";
  auto* translate = m.Anywhere("InternalServices")->GetComponent<GamePlayTranslate>();
  ASSERT_NE(translate, nullptr);
  const std::vector<GameObject*> texts = m.ScreenTexts();
  ASSERT_GE(texts.size(), 15u);
  GameObject* crash = m.Anywhere("MessageCrash");
  ASSERT_NE(crash, nullptr);
  // The widest numbers the landing screen shows.
  for (const auto& [name, value] : {std::pair{"PointsMessage", "400"},
                                    {"PointsMessageAccurate", "400"},
                                    {"PointsMessageFast", "400"},
                                    {"TextClaimDefault", "1200"},
                                    {"TextClaimDouble", "2x1200"}}) {
    m.Anywhere(name)->GetComponent<Text>()->SetText(value);
  }
  int checked = 0;
  for (const char* code : kCodes) {
    SCOPED_TRACE(code);
    translate->SetLanguage(code);
    for (GameObject* o : texts) {
      if (o->GetComponent<Text>()->text().empty()) continue;
      EXPECT_EQ(Misfit(*o), "") << o->name() << ": " << o->GetComponent<Text>()->text();
      ++checked;
    }
    // The crash screen's message also shows the flight's and the pad's crash texts.
    DroneProperties drone;
    LandingPoint pad;
    drone.SetLanguage(code);
    pad.SetLanguage(code);
    for (const std::string* message : {&drone.crashMessageText, &drone.batteryMessageText,
                                       &drone.tooFastMessageText, &pad.crashMessageText}) {
      crash->GetComponent<Text>()->SetText(*message);
      EXPECT_EQ(Misfit(*crash), "") << *message;
      ++checked;
    }
  }
  EXPECT_GE(checked, 7 * 19);  // fifteen screen texts and four crash messages a language
}

}  // namespace
}  // namespace pp
