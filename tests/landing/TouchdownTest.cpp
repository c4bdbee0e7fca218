// The touchdown as the game sees it: the drone falls under real physics into the pad's trigger;
// and the interstitial that touchdowns request from the fifth flight on, once consent is known.
#include <gtest/gtest.h>

#include "tests/landing/LandingScene.h"

namespace pp::landing_test {
namespace {

TEST(TouchdownTest, ADroneFallingIntoThePadsTriggerIsScored) {
  LandingFixture f(Map::Mountains, 3);
  GameObject* pad = f.h.scene().FindWithTag("cylinder");
  pad->transform().SetPosition(Vec3(kPadCentre.x, 0, kPadCentre.z));
  auto* trigger = pad->AddComponent<BoxCollider>();
  trigger->SetSize(Vec3(kPadWidth, 1, kPadWidth));
  trigger->SetTrigger(true);
  f.drone().transform().SetPosition(kPadCentre + Vec3(2.5f, 6, 0));  // over ring 3
  f.drone().GetComponent<RigidBody>()->SetUseGravity(true);
  for (int i = 0; i < 200 && !f.pad().collisionTrigered; ++i) f.h.Step();
  ASSERT_TRUE(f.pad().collisionTrigered);
  EXPECT_EQ(f.text("PointsMessage"), "300");
  EXPECT_EQ(f.pad().levelScore, 300 + 400);  // a couple of seconds: well under Mountains 3's 18
  EXPECT_EQ(f.h.store().GetInt(keys::CurrentLevel(Map::Mountains)), 4);
  const Vec3 stopped = f.drone().transform().position();
  f.h.Step(30);
  EXPECT_EQ(f.drone().transform().position(), stopped);  // frozen where it touched down
  EXPECT_TRUE(f.h.Find("LandingCamera")->activeSelf());
  EXPECT_EQ(f.h.Find("Main Camera"), nullptr);
}

TEST(TouchdownTest, TheInterstitialWaitsForTheFifthFlightAndTheConsent) {
  struct Case {
    int flights;
    bool consent;
    int requests;
  };
  const Case cases[] = {{4, true, 0}, {5, true, 1}, {12, true, 1}, {5, false, 0}, {0, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flights << " flights, consent " << c.consent);
    LandingFixture f;
    Store& st = f.h.store();
    st.SetInt(keys::kKvPlayClicked, c.flights);
    if (c.consent) {
      st.SetString(keys::kKvMaxAdContentRating, "PG");
      st.SetInt(keys::kKvNpa, 0);
    }
    f.Fly(Map::Industrial, 2);
    auto* ads = f.h.Find("InternalServices")->GetComponent<AdMobVandrel>();
    EXPECT_EQ(ads->banner != nullptr, c.consent);  // each scene asks for its banner only with consent
    f.TouchDownSlow();
    EXPECT_EQ(ads->interstitialRequests(), c.requests);
    EXPECT_EQ(f.pad().levelScore, 800);  // the ad changes nothing of the landing
  }
}

TEST(TouchdownTest, TheTutorialFlightsPadDoesNotScore) {
  LandingFixture f;
  f.h.store().SetInt(keys::kKvTutorialCompleted, 0);
  f.h.store().SetInt(keys::kKvPlayClicked, 9);
  f.h.store().SetString(keys::kKvMaxAdContentRating, "G");
  f.h.store().SetInt(keys::kKvNpa, 1);
  f.Fly(Map::Industrial, 1);
  EXPECT_TRUE(f.pad().tutorialActive);
  f.TouchDownSlow();
  EXPECT_EQ(f.h.store().GetInt(keys::CurrentLevel(Map::Industrial)), 1);
  EXPECT_EQ(f.text("PointsMessage"), "");
  EXPECT_NE(f.h.Find("Main Camera"), nullptr);  // no camera change
  EXPECT_EQ(f.h.Find("InternalServices")->GetComponent<AdMobVandrel>()->interstitialRequests(), 0);
}

}  // namespace
}  // namespace pp::landing_test
