// The ads on the real map scenes, driven by taps: interstitials from the fifth Fly press on and
// never in the first-flight tutorial, at most one per touchdown; the rewarded double claim; a
// video closed early or never loaded; the banner shown at the flight's start.
#include <gtest/gtest.h>

#include "ads/AdMobRewardGameplay.h"
#include "ads/AdMobVandrel.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "tests/ads/MapFlight.h"

namespace pp::ads_test {
namespace {

TEST(MapAdsTest, InterstitialsStartAtTheFifthFlyPressOnePerTouchdown) {
  struct Case {
    int pressesBefore;  // Fly presses before this flight's
    int shown;
  };
  for (const Case& c : {Case{0, 0}, Case{3, 0}, Case{4, 1}, Case{20, 1}}) {
    SCOPED_TRACE(testing::Message() << "Fly press " << c.pressesBefore + 1);
    MapFlight f;
    kPersonalised.WriteTo(f.h.store());
    f.h.store().SetInt(keys::kKvPlayClicked, c.pressesBefore);
    f.Fly();
    ASSERT_TRUE(f.Land());
    f.h.Step(30);
    EXPECT_EQ(f.ads().interstitialsShown(), c.shown);
    EXPECT_EQ(f.Requests(AdKind::Interstitial), c.shown);
    f.DismissInterstitial();
    f.h.Step(60);
    EXPECT_EQ(f.ads().interstitialsShown(), c.shown);  // nothing more until the next touchdown
  }
}

TEST(MapAdsTest, EachTouchdownOfALaterFlightShowsItsOwnInterstitial) {
  MapFlight f;
  kPersonalised.WriteTo(f.h.store());
  f.h.store().SetInt(keys::kKvPlayClicked, 6);
  for (int flight = 1; flight <= 3; ++flight) {
    f.Fly(Map::Mountains, 3);
    ASSERT_TRUE(f.Land());
    f.h.Step(5);
    EXPECT_EQ(f.ads().interstitialsShown(), flight);
    f.DismissInterstitial();
    EXPECT_EQ(f.ads().showing(), AdsSdk::Showing::None);
  }
  EXPECT_EQ(f.ads().interstitialCount(), 1);  // only the current scene's: the others went with theirs
}

TEST(MapAdsTest, TheTutorialsTouchdownShowsNoInterstitial) {
  MapFlight f;
  kPersonalised.WriteTo(f.h.store());
  f.h.store().SetInt(keys::kKvTutorialCompleted, 0);
  f.h.store().SetInt(keys::kKvPlayClicked, 10);
  f.Fly(Map::Industrial, 1);
  GameObject* drone = f.h.Find("drone1");
  ASSERT_NE(drone, nullptr);
  f.pad().OnTriggerEnter(*drone->GetComponent<BoxCollider>());  // the tutorial's last mission
  f.h.Step(30);
  EXPECT_EQ(f.Requests(AdKind::Interstitial), 0);
  EXPECT_EQ(f.ads().showing(), AdsSdk::Showing::None);
}

struct DoubleClaim : MapFlight {
  // A scored landing worth 750, with a video already loaded and no interstitial in the way.
  void LandWorth750() {
    kPersonalised.WriteTo(h.store());
    h.store().SetInt(keys::kOverallScore, 1000);
    h.store().SetInt(keys::kLeaderboardScore, 200);
    Fly();
    ASSERT_TRUE(Land());
    pad().levelScore = 750;
    goldBefore = gold();
    totalBefore = total();
    ASSERT_TRUE(buttonOn("ButtonClaimDouble"));
    ASSERT_TRUE(interactable("ButtonClaimDouble"));  // the video loaded during the flight
  }
  int goldBefore = 0;
  int totalBefore = 0;
};

TEST(MapAdsTest, AWatchedVideoDoublesTheLandingOnce) {
  DoubleClaim f;
  f.LandWorth750();
  ASSERT_TRUE(f.h.TapObject("ButtonClaimDouble"));
  EXPECT_EQ(f.ads().showing(), AdsSdk::Showing::RewardedVideo);
  f.h.StepSeconds(1.0f);
  EXPECT_EQ(f.gold(), f.goldBefore);  // not before the end of the video
  f.h.StepSeconds(1.2f);
  EXPECT_EQ(f.gold(), f.goldBefore + 1500);
  EXPECT_EQ(f.total(), f.totalBefore + 1500);
  EXPECT_TRUE(f.buttonOn("RestartlButtonLanding"));  // the leave state
  EXPECT_FALSE(f.buttonOn("ButtonClaimDouble"));
  EXPECT_EQ(f.Requests(AdKind::RewardedVideo), 2);  // the next video is asked for at once
  f.TapClose();
  f.h.Step(60);
  EXPECT_EQ(f.gold(), f.goldBefore + 1500);  // once
  EXPECT_EQ(f.total(), f.totalBefore + 1500);
  EXPECT_TRUE(f.h.Find("InternalServices")->GetComponent<AdMobRewardGameplay>()->GetIsloaded());
}

// A video closed before its reward changes no gold and is used up: the double claim shows its
// disabled picture and takes no taps until the next video, asked for at once, has loaded.
TEST(MapAdsTest, AVideoClosedEarlyChangesNothingAndTheDoubleClaimWaitsForTheNext) {
  DoubleClaim f;
  f.LandWorth750();
  AdsSdk::Options o = f.ads().options();
  o.loadSeconds = 3;
  f.ads().SetOptions(o);
  const std::string& live = f.pad().revwardedVideoSprite.name;
  const std::string& dead = f.pad().disabledVideoSprite.name;
  ASSERT_NE(live, dead);
  const auto picture = [&f] {
    const Sprite* s = f.h.Find("ButtonClaimDouble")->GetComponent<Image>()->sprite();
    return s ? s->name : std::string();
  };
  ASSERT_TRUE(f.h.TapObject("ButtonClaimDouble"));
  f.h.StepSeconds(0.5f);
  f.TapClose();
  EXPECT_EQ(f.Requests(AdKind::RewardedVideo), 2);  // the next video asked for at once
  EXPECT_EQ(picture(), dead);
  EXPECT_FALSE(f.interactable("ButtonClaimDouble"));
  f.h.TapObject("ButtonClaimDouble");
  EXPECT_EQ(f.ads().showing(), AdsSdk::Showing::None);
  f.h.StepSeconds(3.5f);
  EXPECT_EQ(picture(), live);
  EXPECT_TRUE(f.interactable("ButtonClaimDouble"));
  EXPECT_EQ(f.gold(), f.goldBefore);
  EXPECT_EQ(f.total(), f.totalBefore);
  EXPECT_TRUE(f.buttonOn("ButtonClaimDefault"));  // still the claim state
  EXPECT_FALSE(f.buttonOn("RestartlButtonLanding"));
  ASSERT_TRUE(f.h.TapObject("ButtonClaimDouble"));  // the new video doubles it
  EXPECT_EQ(f.ads().showing(), AdsSdk::Showing::RewardedVideo);
  f.h.StepSeconds(o.videoSeconds + 0.5f);
  EXPECT_EQ(f.gold(), f.goldBefore + 1500);
}

TEST(MapAdsTest, AVideoClosedEarlyLeavesTheSingleClaim) {
  DoubleClaim f;
  f.LandWorth750();
  ASSERT_TRUE(f.h.TapObject("ButtonClaimDouble"));
  f.h.StepSeconds(0.5f);
  f.TapClose();
  f.h.Step(150);
  EXPECT_EQ(f.gold(), f.goldBefore);
  ASSERT_TRUE(f.h.TapObject("ButtonClaimDefault"));
  f.h.Step(2);
  EXPECT_EQ(f.gold(), f.goldBefore + 750);
  EXPECT_EQ(f.total(), f.totalBefore + 750);
}

TEST(MapAdsTest, WithoutAVideoTheDoubleClaimIsDisabledAndTheGoldUntouched) {
  MapFlight f;
  AdsSdk::Options o = f.ads().options();
  o.failRate = 1.0f;  // every load fails
  f.ads().SetOptions(o);
  kPersonalised.WriteTo(f.h.store());
  f.Fly();
  ASSERT_TRUE(f.Land());
  const int gold = f.gold();
  EXPECT_FALSE(f.interactable("ButtonClaimDouble"));
  f.h.TapObject("ButtonClaimDouble");
  f.h.Step(200);
  EXPECT_EQ(f.ads().showing(), AdsSdk::Showing::None);
  EXPECT_EQ(f.gold(), gold);
}

TEST(MapAdsTest, AVideoThatLoadsAfterTheTouchdownEnablesTheDoubleClaim) {
  MapFlight f;
  AdsSdk::Options o = f.ads().options();
  o.loadSeconds = 30;  // arrives long after the landing
  f.ads().SetOptions(o);
  kPersonalised.WriteTo(f.h.store());
  f.Fly();
  ASSERT_TRUE(f.Land());
  EXPECT_FALSE(f.interactable("ButtonClaimDouble"));
  f.h.StepSeconds(31);
  EXPECT_TRUE(f.interactable("ButtonClaimDouble"));
}

TEST(MapAdsTest, TheBannerFollowsTheConsentAtTheFlightsStart) {
  for (bool consent : {false, true}) {
    SCOPED_TRACE(consent);
    MapFlight f;
    if (consent) kPersonalised.WriteTo(f.h.store());
    f.Fly();
    f.h.Step(10);
    auto* ads = f.h.Find("InternalServices")->GetComponent<AdMobVandrel>();
    EXPECT_EQ(ads->banner != nullptr, consent);
    EXPECT_EQ(f.ads().bannerOnScreen(), consent);
    ads->hiddeBanner();  // with no banner: nothing
    EXPECT_FALSE(f.ads().bannerOnScreen());
    ads->showBanner();
    EXPECT_EQ(f.ads().bannerOnScreen(), consent);
  }
}

TEST(MapAdsTest, LeavingTheSceneDestroysItsBannerAndInterstitial) {
  MapFlight f;
  kPersonalised.WriteTo(f.h.store());
  f.h.store().SetInt(keys::kKvPlayClicked, 8);
  f.Fly();
  ASSERT_TRUE(f.Land());
  EXPECT_EQ(f.ads().bannerCount(), 1);
  EXPECT_EQ(f.ads().interstitialCount(), 1);
  f.h.engine().scenes().LoadNow(SceneOf(Map::City));
  EXPECT_EQ(f.ads().showing(), AdsSdk::Showing::None);  // the shown interstitial went too
  f.h.Step(2);
  EXPECT_EQ(f.ads().bannerCount(), 1);  // the new scene's own
  EXPECT_EQ(f.ads().interstitialCount(), 0);
}

}  // namespace
}  // namespace pp::ads_test
