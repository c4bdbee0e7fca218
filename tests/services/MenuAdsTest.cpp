// The rewarded video of the menu: the prize button is usable only while a video is loaded, a
// watched video disables it and the wheel opens by the next update, and a video loaded in the
// menu serves the next landing's double claim without waiting for a new one.
#include <gtest/gtest.h>

#include "ads/AdMobReward.h"
#include "engine/physics/RigidBody.h"
#include "flight/DroneProperties.h"
#include "landing/LandingPoint.h"
#include "tests/services/MenuFixture.h"

namespace pp::services_test {
namespace {

TEST(MenuAdsTest, ThePrizeButtonWorksOnlyWhileAVideoIsLoaded) {
  for (bool consent : {false, true}) {
    SCOPED_TRACE(consent);
    MenuFixture f(consent);
    f.Menu();
    EXPECT_EQ(f.buttonOn("PrizeWheelButton"), consent);
    EXPECT_EQ(f.imageOn("PrizeWheelButton"), consent);
    f.h.TapObject("PrizeWheelButton");
    EXPECT_EQ(f.ads().showing() == AdsSdk::Showing::RewardedVideo, consent);
  }
}

TEST(MenuAdsTest, AWatchedVideoOpensTheWheelAndAsksForTheNext) {
  MenuFixture f;
  f.Menu();
  ASSERT_TRUE(f.h.TapObject("PrizeWheelButton"));
  ASSERT_EQ(f.ads().showing(), AdsSdk::Showing::RewardedVideo);
  auto* reward = f.h.Find("InternalServices")->GetComponent<AdMobReward>();
  const size_t requests = f.ads().log().size();
  int frames = 0;
  while (f.ads().videosShown() == 1 && f.ads().overlay().countdown() != "Reward granted" &&
         frames < 300) {
    EXPECT_FALSE(f.imageOn("PrizeWheelFonasImage"));  // not before the reward
    f.h.Step();
    ++frames;
  }
  ASSERT_LT(frames, 300);
  EXPECT_FALSE(reward->rewarded);            // handed out by the update of the notice's frame
  EXPECT_TRUE(f.imageOn("PrizeWheelFonasImage"));  // the wheel is open
  EXPECT_FALSE(f.buttonOn("PrizeWheelButton"));    // the reward disabled it
  EXPECT_EQ(f.ads().log().size(), requests + 1);   // the next video asked for at once
  f.h.Step();
  EXPECT_TRUE(f.buttonOn("PrizeWheelButton"));  // and loaded
}

// A video closed before its reward is used up: the prize button goes dead until the next video,
// asked for at once, has loaded; a next video that fails to load leaves it dead, never lying.
TEST(MenuAdsTest, AVideoClosedEarlyOpensNoWheelAndThePrizeButtonWaitsForTheNext) {
  for (bool nextLoads : {true, false}) {
    SCOPED_TRACE(nextLoads ? "the next video loads" : "the next video fails");
    MenuFixture f;
    f.Menu();
    AdsSdk::Options o = f.ads().options();
    o.loadSeconds = 2;
    o.failRate = nextLoads ? 0.0f : 1.0f;
    f.ads().SetOptions(o);
    ASSERT_TRUE(f.h.TapObject("PrizeWheelButton"));
    const size_t requests = f.ads().log().size();
    f.h.StepSeconds(0.5f);
    const Vec2 c = f.ads().overlay().CloseButtonCentre();
    f.h.Tap(c.x, c.y);
    ASSERT_EQ(f.ads().showing(), AdsSdk::Showing::None);
    EXPECT_FALSE(f.imageOn("PrizeWheelFonasImage"));
    EXPECT_EQ(f.ads().log().size(), requests + 1);  // the next video asked for at once
    EXPECT_FALSE(f.imageOn("PrizeWheelButton"));    // dead until it has loaded
    EXPECT_FALSE(f.buttonOn("PrizeWheelButton"));
    f.h.TapObject("PrizeWheelButton");
    EXPECT_FALSE(f.imageOn("YNDialog"));  // no "not available" notice either
    EXPECT_EQ(f.ads().showing(), AdsSdk::Showing::None);
    f.h.StepSeconds(2.5f);
    EXPECT_EQ(f.buttonOn("PrizeWheelButton"), nextLoads);
    EXPECT_EQ(f.imageOn("PrizeWheelButton"), nextLoads);
    if (nextLoads) {
      ASSERT_TRUE(f.h.TapObject("PrizeWheelButton"));
      EXPECT_EQ(f.ads().showing(), AdsSdk::Showing::RewardedVideo);
    }
  }
}

TEST(MenuAdsTest, WithNoVideoThePrizeShowsTheServiceNotAvailableMessage) {
  MenuFixture f(false);
  f.Menu();
  f.h.Find("InternalServices")->GetComponent<AdMobReward>()->ShowRewardedAd();
  f.h.Step();
  EXPECT_TRUE(f.imageOn("YNDialog"));
  EXPECT_EQ(f.ads().showing(), AdsSdk::Showing::None);
}

TEST(MenuAdsTest, AVideoLoadedInTheMenuServesTheNextLandingsDoubleClaim) {
  MenuFixture f;
  f.Menu();
  ASSERT_TRUE(f.ads().rewardBasedVideo().IsLoaded());
  AdsSdk::Options o = f.ads().options();
  o.loadSeconds = 600;  // no new video can arrive during the flight
  f.ads().SetOptions(o);
  f.h.store().SetInt(keys::kKvTutorialCompleted, 1);
  FlightChoice choice;
  choice.map = Map::Industrial;
  choice.level = 2;
  f.h.Load(ApplyChosenFlight(f.h.store(), choice, "en"));
  f.h.Step(2);
  GameObject* drone = f.h.Find("drone1");
  GameObject* point = f.h.scene().FindWithTag("landing_point");
  ASSERT_TRUE(drone && point);
  drone->GetComponent<DroneProperties>()->rpmCurrent = 0.3f;
  drone->GetComponent<RigidBody>()->SetVelocity(Vec3(0, -1, 0));
  drone->transform().SetPosition(point->transform().position() + Vec3(0, 4, 0));
  auto& pad = *f.h.scene().FindWithTag("cylinder")->GetComponent<LandingPoint>();
  for (int i = 0; i < 400 && !pad.collisionTrigered; ++i) f.h.Step();
  f.h.Step(3);
  ASSERT_TRUE(pad.collisionTrigered);
  EXPECT_TRUE(f.h.Find("ButtonClaimDouble")->GetComponent<Button>()->interactable());
  pad.levelScore = 750;
  const int gold = f.h.store().GetInt(keys::kOverallScore);
  ASSERT_TRUE(f.h.TapObject("ButtonClaimDouble"));
  f.h.StepSeconds(2.2f);
  EXPECT_EQ(f.h.store().GetInt(keys::kOverallScore), gold + 1500);
}

}  // namespace
}  // namespace pp::services_test
