// A new player's first session through the real UI and the real scenes: the age gate (a typed
// year, confirmed), the consent, the drone screen's Next, Fly on Industrial, the guided first
// flight skipped, level 1 flown to a landing by the autopilot through the touch zones and claimed,
// the landing screen's menu button, and the menu back on the Industrial map screen with level 2
// and the gold the landing earned.
#include <gtest/gtest.h>

#include <string>

#include "app/Autopilot.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/Scenes.h"
#include "scenes/Sprites.h"
#include "state/Keys.h"
#include "state/Map.h"
#include "tests/harness/Harness.h"
#include "tests/menu/MenuFixture.h"

namespace pp {
namespace {

class MenuFullFlow : public ::testing::Test {
 protected:
  MenuFullFlow() {
    RegisterScenes(h.engine().scenes(), MenuSprites());
    h.device().FixToday({2026, 6, 15});
  }

  // Taps the element as a finger would and lets the frame's handlers and a scene change run.
  void Tap(const char* name) {
    ASSERT_TRUE(h.TapObject(name)) << name << " is not on screen";
    h.Step(2);
  }
  template <class T>
  bool Shown(const char* name) {
    GameObject* o = h.Find(name);
    T* c = o ? o->GetComponent<T>() : nullptr;
    return c && c->enabled();
  }
  std::string TextOf(const char* name) {
    GameObject* o = h.Find(name);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text() : std::string();
  }
  // Steps until the scene of that index is shown (a scene change takes effect between frames).
  bool WaitForScene(int index, int frames = 30) {
    for (int i = 0; i < frames; ++i) {
      if (h.engine().scenes().currentIndex() == index) return true;
      h.Step();
    }
    return h.engine().scenes().currentIndex() == index;
  }

  Harness h;
};

TEST_F(MenuFullFlow, FromTheAgeGateToALandingAndBackToTheMapScreen) {
  h.Load(0);
  h.Step(2);

  // The age gate: a year typed into the field, confirmed; then the consent.
  ASSERT_TRUE(Shown<Image>("AgeDialog"));
  Tap("BirthYearInput");
  h.Type("1990");
  h.Step(2);
  Tap("ConfirmButton");
  EXPECT_FALSE(Shown<Image>("AgeDialog"));
  ASSERT_TRUE(Shown<Image>("EuConsentDialog"));
  Tap("EuConsentYesButton");
  EXPECT_FALSE(Shown<Image>("EuConsentDialog"));
  EXPECT_TRUE(h.store().HasKey(keys::kKvMaxAdContentRating));
  EXPECT_TRUE(h.store().HasKey(keys::kKvNpa));

  // Drone 1, then Industrial's first level.
  Tap("NextButton");
  ASSERT_TRUE(Shown<Canvas>("CanvasMapHavana"));
  EXPECT_EQ(TextOf("LevelText").back(), '1');
  Tap("FlyButton");
  ASSERT_TRUE(WaitForScene(SceneOf(Map::Industrial)));
  h.Step(2);

  // The first flight is the guided one: skipped, the scene comes back as an ordinary level 1.
  ASSERT_TRUE(Shown<Button>("SkipButton"));
  Tap("SkipButton");
  h.Step(2);
  EXPECT_EQ(h.engine().scenes().currentIndex(), SceneOf(Map::Industrial));
  EXPECT_FALSE(Shown<Button>("SkipButton"));
  EXPECT_EQ(h.store().GetInt(keys::CurrentLevel(Map::Industrial)), 1);
  const int goldBefore = h.store().GetInt(keys::kOverallScore);

  // Level 1 flown by the autopilot: it lands and claims through the landing screen's button.
  Autopilot pilot(h.engine(), 180.0f);
  h.engine().AddSystem(&pilot);
  for (int i = 0; i < 200 * 60 && !pilot.finished(); ++i) h.Step();
  ASSERT_TRUE(pilot.finished());
  ASSERT_EQ(pilot.result().outcome, "landed");
  const int gold = h.store().GetInt(keys::kOverallScore);
  EXPECT_EQ(gold, goldBefore + pilot.result().points);
  EXPECT_EQ(h.store().GetInt(keys::LevelUnlocked(Map::Industrial, 2)), 1);

  // Back to the menu: it reopens on the Industrial map screen with level 2 and the gold.
  h.Step(2);
  Tap("MenuButtonLanding");
  ASSERT_TRUE(WaitForScene(0));
  h.Step(2);
  EXPECT_TRUE(Shown<Canvas>("CanvasMapHavana"));
  EXPECT_TRUE(Shown<Button>("FlyButton"));
  EXPECT_FALSE(Shown<Button>("NextButton"));
  EXPECT_EQ(TextOf("LevelText"), "Level 2");
  EXPECT_EQ(TextOf("OverallScore"), std::to_string(gold));
  EXPECT_TRUE(Shown<Text>("OverallScore"));
  EXPECT_FALSE(Shown<Image>("AgeDialog"));  // answered once, never asked again
  EXPECT_TRUE(h.TapObject("MoreMenuButton"));
}

}  // namespace
}  // namespace pp
