// Saved counts near the 32-bit limit, driven through the real scenes: a prize won on the wheel, a
// Fly press, a landing's claim and its doubled claim stop at the limit instead of wrapping to a
// negative gold (the sanitizer pass fails any signed overflow on the way). And the leaderboard's
// one-time seeding from the gold never lowers a total the landings had already built.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/physics/RigidBody.h"
#include "engine/ui/Text.h"
#include "flight/DroneProperties.h"
#include "landing/LandingPoint.h"
#include "tests/services/MenuFixture.h"

namespace pp::services_test {
namespace {

using Lines = std::vector<std::string>;

std::string TextOf(MenuFixture& f, const char* name) {
  GameObject* o = f.h.Find(name);
  Text* t = o ? o->GetComponent<Text>() : nullptr;
  return t ? t->text() : std::string("<no text>");
}

// Lands the first drone on Industrial level 2 straight over its pad and returns the pad, with the
// claim offered.
LandingPoint* LandOnIndustrialTwo(MenuFixture& f) {
  f.h.store().SetInt(keys::kKvTutorialCompleted, 1);
  FlightChoice choice;
  choice.map = Map::Industrial;
  choice.level = 2;
  f.h.Load(ApplyChosenFlight(f.h.store(), choice, "en"));
  f.h.Step(2);
  GameObject* drone = f.h.Find("drone1");
  GameObject* point = f.h.scene().FindWithTag("landing_point");
  if (!drone || !point) return nullptr;
  drone->GetComponent<DroneProperties>()->rpmCurrent = 0.3f;
  drone->GetComponent<RigidBody>()->SetVelocity(Vec3(0, -1, 0));
  drone->transform().SetPosition(point->transform().position() + Vec3(0, 4, 0));
  auto* pad = f.h.scene().FindWithTag("cylinder")->GetComponent<LandingPoint>();
  for (int i = 0; i < 400 && !pad->collisionTrigered; ++i) f.h.Step();
  f.h.Step(3);
  return pad->collisionTrigered ? pad : nullptr;
}

enum class Act { WheelPrize, Fly, Claim, DoubleClaim };

struct Case {
  const char* what;
  Act act;
  int gold, total, plays;              // saved before
  int wantGold, wantTotal, wantPlays;  // saved after
};

TEST(NumbersNeverWrapTest, CountsNearTheLimitStopAtIt) {
  const Case cases[] = {
      // Any prize (100 at least) passes the limit from here; the board total is not the wheel's.
      {"a wheel prize", Act::WheelPrize, INT_MAX - 47, 7, 0, INT_MAX, 7, 0},
      {"a Fly press", Act::Fly, 10, 0, INT_MAX, 10, 0, INT_MAX},
      // A landing straight over the centre is worth 800 at least.
      {"a claim", Act::Claim, INT_MAX - 100, INT_MAX - 700, 1, INT_MAX, INT_MAX, 2},
      {"a doubled claim", Act::DoubleClaim, INT_MAX - 100, 30, 1, INT_MAX, INT_MAX, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MenuFixture f;
    Store& st = f.h.store();
    st.SetInt(keys::kOverallScore, c.gold);
    st.SetInt(keys::kLeaderboardScore, c.total);
    st.SetInt(keys::kKvPlayClicked, c.plays);
    switch (c.act) {
      case Act::WheelPrize: {
        f.Menu();
        ASSERT_TRUE(f.h.TapObject("PrizeWheelButton"));
        for (int i = 0; i < 600 && !f.imageOn("PrizeWheelFonasImage"); ++i) f.h.Step();
        const Vec2 close = f.ads().overlay().CloseButtonCentre();  // the watched video's page
        f.h.Tap(close.x, close.y);
        f.h.Step();
        ASSERT_TRUE(f.h.TapObject("WheelSpinButton"));
        for (int i = 0; i < 40 * 60 && !f.imageOn("PrizeDialog"); ++i) f.h.Step();
        ASSERT_TRUE(f.imageOn("PrizeDialog"));
        EXPECT_EQ(TextOf(f, "OverallScore"), std::to_string(INT_MAX));  // the label as saved
        break;
      }
      case Act::Fly:
        f.Menu();
        ASSERT_TRUE(f.h.TapObject("NextButton"));
        f.h.Step(2);
        ASSERT_TRUE(f.h.TapObject("FlyButton"));
        f.h.Step(2);
        EXPECT_EQ(f.h.engine().scenes().currentIndex(), SceneOf(Map::Industrial));
        break;
      case Act::Claim: {
        LandingPoint* pad = LandOnIndustrialTwo(f);
        ASSERT_NE(pad, nullptr);
        ASSERT_GE(pad->levelScore, 800);
        ASSERT_TRUE(f.h.TapObject("ButtonClaimDefault"));
        f.h.Step(2);
        break;
      }
      case Act::DoubleClaim: {
        LandingPoint* pad = LandOnIndustrialTwo(f);
        ASSERT_NE(pad, nullptr);
        pad->levelScore = INT_MAX / 2 + 100;  // so that doubling it passes the limit as well
        ASSERT_TRUE(f.h.TapObject("ButtonClaimDouble"));
        f.h.StepSeconds(2.5f);  // the video, then its reward on the next update
        EXPECT_EQ(pad->levelScore, INT_MAX);
        break;
      }
    }
    EXPECT_EQ(st.GetInt(keys::kOverallScore), c.wantGold);
    EXPECT_EQ(st.GetInt(keys::kLeaderboardScore), c.wantTotal);
    EXPECT_EQ(st.GetInt(keys::kKvPlayClicked), c.wantPlays);
  }
}

TEST(NumbersNeverWrapTest, TheFirstLeaderboardPressNeverLowersTheTotal) {
  const struct {
    int gold, total;
    int seeded;       // the saved total after the first press
    bool apprentice;  // reported at the next menu start (a total above 3999)
  } cases[] = {
      {1000, 5000, 5000, true},  // gold spent on a drone: the landings' total stays
      {9000, 500, 9000, true},   // gold from before the total existed is taken over
      {1200, 0, 1200, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.total);
    MenuFixture f;
    f.SignedIn();
    Store& st = f.h.store();
    st.SetInt(keys::kOverallScore, c.gold);
    st.SetInt(keys::kLeaderboardScore, c.total);
    const std::string board = f.ids().leaderboard_vandrel_leaderboard;

    size_t from = f.gs().calls().size();
    ASSERT_TRUE(f.h.TapObject("LeaderboardButton"));
    EXPECT_EQ(f.CallsSince(from),
              (Lines{"score " + board + " " + std::to_string(c.gold),
                     "score " + board + " " + std::to_string(c.seeded), "show " + board}));
    EXPECT_EQ(st.GetInt(keys::kLeaderboardScore), c.seeded);
    EXPECT_EQ(st.GetInt(keys::kUpdatedLeaderboard), 1);
    f.h.Step(2);
    f.CloseLeaderboardScreen();

    from = f.gs().calls().size();
    f.Menu();  // the achievements are tested on the kept total
    const Lines calls = f.CallsSince(from);
    const std::string apprentice = "achievement " + f.ids().achievement_apprentice + " 100";
    EXPECT_EQ(std::find(calls.begin(), calls.end(), apprentice) != calls.end(), c.apprentice);
  }
}

}  // namespace
}  // namespace pp::services_test
