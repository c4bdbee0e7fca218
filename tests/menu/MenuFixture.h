// The real menu scene in the harness, with scene 1 standing in for a map: its builder records
// what a map scene reads from the store when it is built. Helpers read the menu's UI by name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hangar/DroneChoose.h"
#include "hangar/MenuTranslate.h"
#include "menu/ControlButtons.h"
#include "menu/MenuManager.h"
#include "scenes/MenuScene.h"
#include "scenes/Sprites.h"
#include "state/Keys.h"
#include "tests/harness/Harness.h"

namespace pp {

inline const GameSprites& MenuSprites() {
  static const GameSprites sprites;  // painted once for every test
  return sprites;
}

// What the stand-in map scene found in the store when it was built.
struct FlightStart {
  int builds = 0;
  int drone = 0;
  int industrialLevel = 0;
  int difficulty = 0;
};

class MenuFixture : public ::testing::Test {
 protected:
  MenuFixture() {
    h.Register(0, [](Scene& s) { BuildMenuScene(s, MenuSprites()); });
    h.Register(1, [this](Scene& s) {
      const Store& store = *s.services().store;
      ++flight.builds;
      flight.drone = store.GetInt(keys::kCurrentDrone);
      flight.industrialLevel = store.GetInt(keys::CurrentLevel(Map::Industrial));
      flight.difficulty = store.GetInt(keys::kCurrentDifficulty);
    });
  }

  // The device reports this locale as LANG, as a phone set to that language would.
  void SetDeviceLocale(const char* locale) {
    h.device() = Device([locale](const char* name) -> const char* {
      return std::string_view(name) == "LANG" ? locale : nullptr;
    });
    h.device().FixToday({2026, 6, 15});
    h.device().SetLinkLauncher("true");
  }

  // A player who has been here before and answered the age gate (an adult, no personalised ads).
  void Returning() {
    Store& st = h.store();
    st.SetInt(keys::kNotTheFirstTime, 1);
    st.SetInt(keys::kCurrentDrone, 1);
    st.SetInt(keys::kCurrentDifficulty, 1);
    st.SetInt(keys::kCurrentScreen, 1);
    st.SetInt(keys::DroneUnlocked(1), 1);
    st.SetInt(keys::CurrentLevel(Map::Industrial), 1);
    st.SetInt(keys::LevelUnlocked(Map::Industrial, 1), 1);
    st.SetInt(keys::LevelUnlocked(Map::Mountains, 1), 1);
    st.SetInt(keys::LevelUnlocked(Map::City, 1), 1);
    st.SetString(keys::kLanguage, "en");
    st.SetString(keys::kKvMaxAdContentRating, "MA");
    st.SetInt(keys::kKvNpa, 1);
  }

  void Open() {
    h.Load(0);
    h.Step(2);  // the start-up has run
  }

  void Tap(std::string_view name) { ASSERT_TRUE(h.TapObject(name)) << name << " is not on screen"; }

  template <class T>
  T* Get(std::string_view object) {
    GameObject* o = h.Find(object);
    return o ? o->GetComponent<T>() : nullptr;
  }

  bool ImageShown(std::string_view object) {
    Image* i = Get<Image>(object);
    return i && i->enabled();
  }
  bool ButtonShown(std::string_view object) {
    Button* b = Get<Button>(object);
    return b && b->enabled();
  }
  bool CanvasShown(std::string_view object) {
    Canvas* c = Get<Canvas>(object);
    return c && c->enabled();
  }
  std::string TextOf(std::string_view object) {
    Text* t = Get<Text>(object);
    return t ? t->text() : "<no text " + std::string(object) + ">";
  }
  float ScaleOf(std::string_view object) {
    GameObject* o = h.Find(object);
    return o ? o->transform().localScale().x : -1.0f;
  }

  MenuManager& manager() { return *Get<MenuManager>("InternalServices"); }
  ControlButtons& buttons() { return *Get<ControlButtons>("InternalServices"); }
  DroneChoose& hangar() { return *Get<DroneChoose>("Main Camera"); }
  MenuTranslate& texts() { return *Get<MenuTranslate>("InternalServices"); }

  Harness h;
  FlightStart flight;
};

}  // namespace pp
