// A prize the player earned with a video on the real menu scene is always paid: the wheel stays
// open until its prize is shown (the back key does nothing meanwhile), nothing pops up after it
// is closed, and a menu that ends with a prize still due pays it before it goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "hangar/PrizeWheel.h"
#include "tests/menu/MenuFixture.h"

namespace pp {
namespace {

constexpr int kGold = 1000;
const int kSectors[] = {200, 100, 400, 200, 1000, 100, 2000, 600};

// The menu of a returning player with 1000 gold and a video to earn a spin with; each run has its
// own app, so two runs with the same seed and the same taps spin the same way.
struct MenuRun {
  Harness h;

  MenuRun() {
    h.Register(0, [](Scene& s) { BuildMenuScene(s, MenuSprites()); });
    h.Register(1, [](Scene&) {});  // a map, as far as the menu can tell
    Store& st = h.store();
    st.SetInt(keys::kNotTheFirstTime, 1);
    st.SetInt(keys::kCurrentDrone, 1);
    st.SetInt(keys::kCurrentScreen, 1);
    st.SetInt(keys::DroneUnlocked(1), 1);
    st.SetInt(keys::LevelUnlocked(Map::Industrial, 1), 1);
    st.SetString(keys::kKvMaxAdContentRating, "MA");
    st.SetInt(keys::kKvNpa, 1);
    st.SetInt(keys::kOverallScore, kGold);
    h.Load(0);
    h.Step(2);
  }
  void Back() {
    h.PressBack();
    h.Step();
  }
  bool ImageShown(const char* name) {
    GameObject* o = h.Find(name);
    Image* i = o ? o->GetComponent<Image>() : nullptr;
    return i && i->enabled();
  }
  std::string TextOf(const char* name) { return h.Find(name)->GetComponent<Text>()->text(); }
  int Gold() { return h.store().GetInt(keys::kOverallScore); }
  bool WheelShown() { return ImageShown("PrizeWheelFonasImage"); }
  bool PrizeShown() { return ImageShown("PrizeDialog"); }
  PrizeWheel& wheel() { return *h.Find("PrizeWheelFonasImage")->GetComponent<PrizeWheel>(); }

  // Taps the prize button once a video has loaded, watches the video to its end and closes it.
  void EarnSpin() {
    h.StepSeconds(1.5f);
    ASSERT_TRUE(h.TapObject("PrizeWheelButton"));
    ASSERT_EQ(h.ads().showing(), AdsSdk::Showing::RewardedVideo);
    for (int i = 0; i < 2000 && !WheelShown(); ++i) h.Step();
    ASSERT_TRUE(WheelShown());
    const Vec2 close = h.ads().overlay().CloseButtonCentre();
    h.Tap(close.x, close.y);
    h.Step();
    ASSERT_EQ(h.ads().showing(), AdsSdk::Showing::None);
  }
  // Steps until the prize dialog shows; false if it never did.
  bool WaitForPrize() {
    for (int i = 0; i < 3000 && !PrizeShown(); ++i) h.Step();
    return PrizeShown();
  }
};

TEST(MenuEarnedPrize, TheWheelStaysUntilItsPrizeIsPaidAndNothingPopsUpAfter) {
  MenuRun f;
  f.EarnSpin();
  f.Back();  // before the spin: the earned spin is not thrown away
  EXPECT_TRUE(f.WheelShown());
  EXPECT_FALSE(f.ImageShown("ExitDialog"));
  ASSERT_TRUE(f.h.TapObject("WheelSpinButton"));
  f.h.Step(120);
  f.Back();  // mid-spin
  EXPECT_TRUE(f.WheelShown());
  EXPECT_TRUE(f.ImageShown("WheelImage"));
  EXPECT_FALSE(f.ImageShown("ExitDialog"));
  ASSERT_TRUE(f.WaitForPrize());
  EXPECT_TRUE(f.WheelShown());  // the prize shows with its wheel
  const int prize = std::stoi(f.TextOf("PrizeText"));
  EXPECT_EQ(f.Gold(), kGold + prize);
  EXPECT_EQ(f.TextOf("OverallScore"), std::to_string(kGold + prize));
  f.Back();  // paid: now it closes
  EXPECT_FALSE(f.WheelShown());
  EXPECT_FALSE(f.PrizeShown());
  EXPECT_FALSE(f.h.Find("InternalServices")->GetComponent<MenuManager>()->prizeDialogActive);
  f.h.StepSeconds(40);  // longer than any spin
  EXPECT_FALSE(f.PrizeShown());
  EXPECT_EQ(f.Gold(), kGold + prize);
}

// The menu ends (a scene load, the app closing) at some moment after the video's reward: the gold
// it leaves is what the wheel pays when it is left to run, exactly once.
TEST(MenuEarnedPrize, APrizeDueWhenTheMenuEndsIsPaidBeforeItEnds) {
  struct Case {
    const char* moment;
    bool spin;        // the spin button was pressed
    int framesAfter;  // frames after the press before the menu ends
  };
  const Case cases[] = {{"before the spin", false, 0},
                        {"just after the press", true, 1},
                        {"mid-spin", true, 600},
                        {"stopped, the prize not yet shown", true, -1},
                        {"the prize shown", true, -2}};
  // The same seed and the same taps spin the same way: what the wheel pays when left to run.
  int paidWhenLeft = 0;
  {
    MenuRun twin;
    twin.EarnSpin();
    ASSERT_TRUE(twin.h.TapObject("WheelSpinButton"));
    ASSERT_TRUE(twin.WaitForPrize());
    paidWhenLeft = twin.Gold() - kGold;
  }
  ASSERT_GT(paidWhenLeft, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moment);
    MenuRun f;
    f.EarnSpin();
    if (c.spin) {
      ASSERT_TRUE(f.h.TapObject("WheelSpinButton"));
      if (c.framesAfter >= 0) {
        f.h.Step(c.framesAfter);
      } else {
        for (int i = 0; i < 3000 && f.wheel().wheelRotationActive; ++i) f.h.Step();
        ASSERT_FALSE(f.wheel().wheelRotationActive);
        if (c.framesAfter == -2) {
          ASSERT_TRUE(f.WaitForPrize());
        }
      }
    }
    f.h.engine().scenes().LoadNow(1);  // the menu scene ends
    const int paid = f.h.store().GetInt(keys::kOverallScore) - kGold;
    if (c.spin) {
      EXPECT_EQ(paid, paidWhenLeft);
    } else {
      EXPECT_NE(std::find(std::begin(kSectors), std::end(kSectors), paid), std::end(kSectors))
          << "paid " << paid;
    }
    f.h.Load(0);
    f.h.Step(3);
    EXPECT_EQ(f.h.store().GetInt(keys::kOverallScore) - kGold, paid) << "paid once";
  }
}

}  // namespace
}  // namespace pp
