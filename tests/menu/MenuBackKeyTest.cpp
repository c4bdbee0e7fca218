// The back key on the real menu scene, driven by taps: each press closes the topmost layer on
// show (a dialog, a notice, the more menu), then leaves the map screens, and only then asks
// whether to quit; the age question keeps the quit question, the rate prompt is put off.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "tests/menu/MenuFixture.h"

namespace pp {
namespace {

class MenuBackKey : public MenuFixture {
 protected:
  void SetUp() override {
    Returning();
    Open();
  }
  void Back() {
    h.PressBack();
    h.Step();
  }
};

class MenuBackKeyPlain : public MenuFixture {};

// What one press of the back key leaves on show.
struct AfterPress {
  std::vector<const char*> shown;   // images that show
  std::vector<const char*> hidden;  // images that do not
  int screen;                       // the saved currentScreen
};

struct BackCase {
  const char* name;
  std::function<void(Store&)> before;                   // saved state before the menu opens
  std::function<void(Harness&, ControlButtons&)> open;  // taps that open the layers
  std::vector<AfterPress> presses;
};

std::function<void(Harness&, ControlButtons&)> TapAll(std::vector<const char*> names) {
  return [names](Harness& h, ControlButtons&) {
    for (const char* n : names) ASSERT_TRUE(h.TapObject(n)) << n << " is not on screen";
  };
}

const BackCase kBackCases[] = {
    {"MapScreenReopenedAfterAFlight",
     [](Store& st) { st.SetInt(keys::kCurrentScreen, 3); },
     nullptr,
     {{{}, {"ExitDialog"}, 1}, {{"ExitDialog"}, {}, 1}}},
    {"StartUpRatePrompt",
     [](Store& st) { st.SetInt(keys::LevelUnlocked(Map::Industrial, 15), 1); },
     nullptr,
     {{{}, {"RateDialog", "ExitDialog"}, 1}, {{"ExitDialog"}, {"RateDialog"}, 1}}},
    {"MoreMenuOverAMapScreen",
     nullptr,
     TapAll({"NextButton", "MoreMenuButton"}),
     {{{}, {"MoreMenu", "ExitDialog"}, 2}, {{}, {"ExitDialog"}, 1}}},
    {"PrivacyAndAdsOverTheMoreMenu",
     nullptr,
     TapAll({"MoreMenuButton", "PrivacyButton"}),
     {{{"MoreMenu"}, {"AdWarningDialog"}, 1},
      {{}, {"MoreMenu", "ExitDialog"}, 1},
      {{"ExitDialog"}, {}, 1}}},
    {"SignInAndRateOverTheMoreMenuOneAtATime",
     nullptr,
     [](Harness& h, ControlButtons& b) {
       ASSERT_TRUE(h.TapObject("MoreMenuButton"));
       b.ShowStar();     // no control of the menu asks to rate
       b.OnLoginShow();  // the leaderboard button is under the more menu
     },
     {{{"RateDialog", "MoreMenu"}, {"LoginDialog"}, 1},
      {{"MoreMenu"}, {"RateDialog"}, 1},
      {{}, {"MoreMenu", "ExitDialog"}, 1}}},
    {"LockedDroneTip",
     nullptr,
     TapAll({"RightButton", "NextButton"}),
     {{{}, {"TipDialog", "ExitDialog"}, 1}, {{"ExitDialog"}, {}, 1}}},
    {"LockedMapTipOverItsScreen",
     nullptr,
     TapAll({"NextButton", "RightButton", "FlyButton"}),
     {{{}, {"TipDialog", "ExitDialog"}, 3}, {{}, {"ExitDialog"}, 1}}},
    {"NoGoldNotice",
     nullptr,
     TapAll({"RightButton", "ButtonLock"}),
     {{{}, {"YNDialog", "ExitDialog"}, 1}, {{"ExitDialog"}, {}, 1}}},
    {"AgeQuestionMustBeAnswered",
     nullptr,
     [](Harness&, ControlButtons& b) { b.ShowDialogAge(); },
     {{{"ExitDialog", "AgeDialog"}, {}, 1}, {{"AgeDialog"}, {"ExitDialog"}, 1}}},
};

class MenuBackKeyCases : public MenuFixture, public ::testing::WithParamInterface<BackCase> {
 protected:
  // The menu of a returning player, that saved state added, the layers opened, then each press.
  void Run(const BackCase& c) {
    Returning();
    if (c.before) c.before(h.store());
    Open();
    if (c.open) c.open(h, buttons());
    h.Step();
    for (size_t i = 0; i < c.presses.size(); ++i) {
      SCOPED_TRACE("press " + std::to_string(i + 1));
      h.PressBack();
      h.Step();
      const AfterPress& p = c.presses[i];
      for (const char* name : p.shown) EXPECT_TRUE(ImageShown(name)) << name;
      for (const char* name : p.hidden) EXPECT_FALSE(ImageShown(name)) << name;
      EXPECT_EQ(h.store().GetInt(keys::kCurrentScreen), p.screen);
    }
  }
};

TEST_P(MenuBackKeyCases, EachPressClosesTheTopmostLayerThenLeavesTheScreenThenAsksToQuit) {
  Run(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Layers, MenuBackKeyCases, ::testing::ValuesIn(kBackCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuBackKeyPlain, TheRatePromptPutOffByTheBackKeyIsAskedAgainNextTime) {
  Returning();
  h.store().SetInt(keys::LevelUnlocked(Map::Industrial, 15), 1);
  Open();
  ASSERT_TRUE(ImageShown("RateDialog"));
  h.PressBack();
  h.Step();
  EXPECT_FALSE(ImageShown("RateDialog"));
  EXPECT_FALSE(manager().rateDialogActive);
  EXPECT_FALSE(h.store().HasKey(keys::kRated));  // nothing saved: "later"
  Open();
  EXPECT_TRUE(ImageShown("RateDialog"));
}

// The back key's layers lie in the order the menu draws them, so the one it closes is the one on
// top.
TEST_F(MenuBackKeyPlain, TheLayersAreListedTopmostFirstAsTheMenuDrawsThem) {
  Returning();
  Open();
  // (canvas order, place in its canvas's drawing order): larger is drawn later, on top.
  const auto drawn = [this](std::string_view name) {
    GameObject* o = h.Find(name);
    EXPECT_NE(o, nullptr) << name;
    if (!o) return std::tuple<int, int>(0, 0);
    Transform* root = &o->transform();
    while (root->parent() && !root->gameObject().GetComponent<Canvas>()) root = root->parent();
    int place = 0, found = -1;
    std::function<void(Transform*)> walk = [&](Transform* t) {
      if (t == &o->transform()) found = place;
      ++place;
      for (size_t i = 0; i < t->childCount(); ++i) walk(t->GetChild(i));
    };
    walk(root);
    const Canvas* canvas = root->gameObject().GetComponent<Canvas>();
    return std::tuple<int, int>(canvas ? canvas->sortingOrder() : -1, found);
  };
  size_t count = 0;
  const MenuLayer* layers = MenuLayers(&count);
  ASSERT_GT(count, 2u);
  for (size_t i = 1; i < count; ++i) {
    EXPECT_GT(drawn(layers[i - 1].object), drawn(layers[i].object))
        << layers[i - 1].object << " should be drawn over " << layers[i].object;
  }
}

TEST_F(MenuBackKey, OnTheDroneScreenAsksToQuitThenClosesTheQuestionThenAsksAgain) {
  Back();
  EXPECT_TRUE(ImageShown("ExitDialog"));
  EXPECT_TRUE(ButtonShown("ExitYesButton"));
  EXPECT_TRUE(manager().quitDialogActive);
  Back();
  EXPECT_FALSE(ImageShown("ExitDialog"));
  EXPECT_FALSE(manager().quitDialogActive);
  Back();
  EXPECT_TRUE(ImageShown("ExitDialog"));
  EXPECT_FALSE(h.device().quitRequested());
  Tap("ExitYesButton");
  EXPECT_TRUE(h.device().quitRequested());
}

TEST_F(MenuBackKey, ClosesTheLanguageMenuBeforeTheMoreMenuUnderIt) {
  Tap("MoreMenuButton");
  Tap("LanguageButton");
  ASSERT_TRUE(ImageShown("LanguageMenu"));
  Back();
  EXPECT_FALSE(ImageShown("LanguageMenu"));
  EXPECT_FALSE(manager().languageDialogActive);
  EXPECT_TRUE(ImageShown("MoreMenu"));
  Back();
  EXPECT_FALSE(ImageShown("MoreMenu"));
  EXPECT_FALSE(manager().settingsDialogActive);
  EXPECT_FALSE(ImageShown("ExitDialog"));
}

TEST_F(MenuBackKey, ClosesTheDifficultyDialogBeforeTheMoreMenuUnderIt) {
  Tap("MoreMenuButton");
  Tap("DifficultyButton");
  ASSERT_TRUE(ImageShown("DifficultyDialog"));
  Back();
  EXPECT_FALSE(ImageShown("DifficultyDialog"));
  EXPECT_TRUE(ImageShown("MoreMenu"));
}

TEST_F(MenuBackKey, ClosesTheQuitQuestionOverTheMoreMenuAlone) {
  Tap("MoreMenuButton");
  buttons().ShowExitDialog();  // the more menu blocks the quit button under it: asked in code
  h.Step();
  ASSERT_TRUE(ImageShown("ExitDialog"));
  Back();
  EXPECT_FALSE(ImageShown("ExitDialog"));
  EXPECT_TRUE(ImageShown("MoreMenu"));
}

}  // namespace
}  // namespace pp
