// The drone screen and the map screens as the player sees them: every button the player may use
// on a screen is shown and a finger tapping it reaches it there (the map screens leave the top
// bar's round buttons uncovered), and every label of those screens fits its box with the game's
// font in each of the seven languages.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiGeometry.h"
#include "tests/menu/MenuFixture.h"

namespace pp {
namespace {

class MenuScreenLayout : public MenuFixture {
 protected:
  void SetUp() override {
    Returning();
    Store& st = h.store();
    st.SetInt(keys::MapUnlocked(Map::Industrial), 1);
    st.SetInt(keys::MapUnlocked(Map::Mountains), 1);
    st.SetInt(keys::kDailyLandingIsNowAvailable, 1);
    st.SetInt(keys::kOverallScore, 8888888);  // a long gold figure
    Open();
    // A rewarded video is loaded: the prize button shows, as the reward service shows it.
    Get<Image>("PrizeWheelButton")->SetEnabled(true);
    Get<Button>("PrizeWheelButton")->SetEnabled(true);
    h.Step();
  }

  // Taps the button by name with a counting handler in place of its own; true if it fired once.
  bool TapReaches(const char* name) {
    Button* b = Get<Button>(name);
    if (!b || !b->enabled()) return false;
    int fired = 0;
    std::function<void()> own = std::move(b->onClick);
    b->onClick = [&fired] { ++fired; };
    const bool onScreen = h.TapObject(name);
    b->onClick = std::move(own);
    return onScreen && fired == 1;
  }

  void ExpectReachable(const std::vector<const char*>& names) {
    for (const char* name : names) {
      EXPECT_TRUE(ImageShown(name)) << name << " is not shown";
      EXPECT_TRUE(TapReaches(name)) << name << " does not take a tap";
    }
  }

  // Every label under the screen canvas (the map screens and the top bar included) whose text
  // does not fit its box, with the text and the box's size.
  std::vector<std::string> Overflowing() {
    std::vector<std::string> out;
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
      Text* t = o.GetComponent<Text>();
      UiPlacement p;
      if (t && !t->text().empty() && ComputePlacement(o, 1280, 720, p)) {
        const Vec2 box{p.rect.width, p.rect.height};
        const TextLayout* layout = t->LayoutFor(box);
        if (!layout || layout->overflows) {
          out.push_back(o.name() + " \"" + t->text() + "\" in " + std::to_string(box.x) + " x " +
                        std::to_string(box.y));
        }
      }
      Transform& tr = o.transform();
      for (size_t i = 0; i < tr.childCount(); ++i) visit(tr.GetChild(i)->gameObject());
    };
    visit(*h.Find("MenuCanvas"));
    return out;
  }
};

TEST_F(MenuScreenLayout, EveryButtonOfTheDroneScreenIsReachable) {
  ExpectReachable({"MoreMenuButton", "LeaderboardButton", "PrizeWheelButton", "QuitButton",
                   "LeftButton", "RightButton", "NextButton"});
  buttons().OnRightClick();  // drone 2 is for sale: its unlock button shows
  h.Step();
  ExpectReachable({"ButtonLock"});
}

TEST_F(MenuScreenLayout, EveryButtonOfEachMapScreenIsReachable) {
  buttons().OnNextClick();
  h.Step();
  ASSERT_TRUE(CanvasShown("CanvasMapHavana"));
  for (const char* map : {"Industrial", "Mountains"}) {
    SCOPED_TRACE(map);
    ExpectReachable({"MoreMenuButton", "LeaderboardButton", "PrizeWheelButton", "QuitButton",
                     "LeftButton", "RightButton", "FlyButton", "BackToDroneButton",
                     "ButtonLeftLevel", "ButtonRightLevel", "DailyButton"});
    buttons().OnRightClick();
    h.Step();
  }
  ASSERT_TRUE(CanvasShown("CanvasMap"));  // City, still shut: its lock covers the level arrows
  ExpectReachable({"MoreMenuButton", "QuitButton", "LeftButton", "RightButton", "FlyButton",
                   "BackToDroneButton", "DailyButton"});
}

TEST_F(MenuScreenLayout, EveryLabelFitsItsBoxInEveryLanguage) {
  for (int i = 1; i < 7; ++i) hangar().OnRightButtonClick();  // the last drone: the dearest price
  for (const char* lang : {"en", "ru", "lt", "es", "pr", "de", "fr"}) {
    SCOPED_TRACE(lang);
    texts().SetLanguage(lang);
    h.store().SetInt(keys::kCurrentScreen, 2);
    hangar().ShowCheckPointOnMap(20);  // the longest level caption
    h.Step();
    for (const std::string& o : Overflowing()) ADD_FAILURE() << o;
    EXPECT_EQ(TextOf("DronePropertiesTextAcceleration"), texts().accelerationText);
  }
}

}  // namespace
}  // namespace pp
