// The advertising stand-in on its own: loads complete on the game clock at the start of a frame
// (or fail at the set rate), every request is logged, banners show once loaded unless hidden, an
// interstitial can be closed only after its delay, and a rewarded video rewards only when
// watched to the end. While a full-screen ad is open the game sees no touches and no back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/ads/AdRequest.h"
#include "sdk/ads/AdsSdk.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/InterstitialAd.h"
#include "tests/harness/Harness.h"

namespace pp {
namespace {

// Each test builds its own AdsFixture, whose engine and SDK start fresh, asks for ads through the
// SDK's objects, and moves time on by stepping frames of kDt seconds. Results are read back from
// callbacks, from the overlay and from the SDK's own state, such as what is showing and what has
// been logged. Hide, Show and Destroy are checked straight after the call, while a load needs at
// least one Step before it can be seen.
constexpr float kDt = 0.05f;

// The harness member is built before the constructor body runs, so the options go to an SDK that
// already exists. With latency 0 a single Step is enough to get a loaded ad, which most tests rely
// on.
struct AdsFixture {
  explicit AdsFixture(float latency = 1.0f, float failRate = 0.0f) {
    AdsSdk::Options o;
    o.loadSeconds = latency;
    o.failRate = failRate;
    o.videoSeconds = 3.0f;
    o.interstitialCloseSeconds = 2.0f;
    h.ads().SetOptions(o);
  }
  AdsSdk& ads() { return h.ads(); }
  // Asks the overlay for the button's position at the moment of the tap. Tests check the outcome
  // right after it without another Step.
  void TapClose() {
    const Vec2 c = ads().overlay().CloseButtonCentre();
    h.Tap(c.x, c.y);
  }
  // The order of devices and extras matters: the log test expects them back in the order they were
  // added.
  AdRequest Request() {
    AdRequest r;
    r.AddTestDevice(AdRequest::kTestDeviceSimulator).AddTestDevice("DEV-1");
    r.AddExtra("max_ad_content_rating", "T").AddExtra("npa", "1");
    return r;
  }
  Harness h{1, kDt};
};

TEST(AdsSdkTest, ALoadCompletesAfterItsLatencyOnTheGameClock) {
  AdsFixture f(1.0f);
  InterstitialAd* ad = f.ads().CreateInterstitial("unit-i");
  int loaded = 0;
  ad->OnAdLoaded = [&] { ++loaded; };
  ad->LoadAd(f.Request());
  f.h.Step(19);  // 0.95 s of game time
  EXPECT_EQ(loaded, 0);
  EXPECT_FALSE(ad->IsLoaded());
  // Two frames take the clock to 1.05 s, clear of the 1.0 s mark, so the result does not hang on
  // float rounding.
  f.h.Step(2);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(ad->IsLoaded());
}

TEST(AdsSdkTest, ZeroLatencyStillWaitsForTheNextFrame) {
  AdsFixture f(0.0f);
  InterstitialAd* ad = f.ads().CreateInterstitial("unit-i");
  ad->LoadAd(f.Request());
  EXPECT_FALSE(ad->IsLoaded());  // never inside the call
  f.h.Step();
  EXPECT_TRUE(ad->IsLoaded());
}

TEST(AdsSdkTest, EveryRequestIsLoggedWithItsDevicesAndExtras) {
  AdsFixture f(0.0f);
  f.ads().CreateBanner("unit-b")->LoadAd(f.Request());
  f.ads().rewardBasedVideo().LoadAd(AdRequest().AddTestDevice("X"), "unit-v");
  ASSERT_EQ(f.ads().log().size(), 2u);
  const AdLogEntry& b = f.ads().log()[0];
  EXPECT_EQ(b.kind, AdKind::Banner);
  EXPECT_EQ(b.unitId, "unit-b");
  EXPECT_EQ(b.testDevices, (std::vector<std::string>{"SIMULATOR", "DEV-1"}));
  using Extras = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(b.extras, (Extras{{"max_ad_content_rating", "T"}, {"npa", "1"}}));
  EXPECT_EQ(f.ads().log()[1].kind, AdKind::RewardedVideo);
  // No frame has run, so both entries carry time 0.000: a request is logged when made, not when
  // its load ends. With no extras the field stays, empty.
  EXPECT_EQ(f.ads().FormatLog(),
            "0.000 banner unit-b devices=SIMULATOR,DEV-1 extras=max_ad_content_rating=T,npa=1\n"
            "0.000 rewarded_video unit-v devices=X extras=\n");
}

TEST(AdsSdkTest, FailedLoadsAtTheSetRate) {
  struct Case {
    float rate;
    int minLoaded, maxLoaded;
  };
  // Rates 0 and 1 must be exact. At 0.5 about 20 of 40 should load, with a standard deviation near
  // 3.2, so 8 to 32 leaves wide room for chance.
  for (const Case& c : {Case{0.0f, 40, 40}, Case{1.0f, 0, 0}, Case{0.5f, 8, 32}}) {
    SCOPED_TRACE(c.rate);
    AdsFixture f(0.0f, c.rate);
    int loaded = 0, failed = 0;
    for (int i = 0; i < 40; ++i) {
      InterstitialAd* ad = f.ads().CreateInterstitial("unit-i");
      ad->OnAdLoaded = [&] { ++loaded; };
      ad->OnAdFailedToLoad = [&] { ++failed; };
      ad->LoadAd(f.Request());
    }
    // With no latency all 40 loads finish in this one frame, each calling exactly one of the two
    // callbacks.
    f.h.Step();
    EXPECT_EQ(loaded + failed, 40);
    EXPECT_GE(loaded, c.minLoaded);
    EXPECT_LE(loaded, c.maxLoaded);
  }
}

TEST(AdsSdkTest, ABannerShowsOnceLoadedUnlessHiddenAndGoesWhenDestroyed) {
  AdsFixture f(0.0f);
  BannerView* banner = f.ads().CreateBanner("unit-b");
  banner->LoadAd(f.Request());
  EXPECT_FALSE(f.ads().bannerOnScreen());
  f.h.Step();
  EXPECT_TRUE(f.ads().bannerOnScreen());
  banner->Hide();
  EXPECT_FALSE(f.ads().bannerOnScreen());
  banner->Show();
  EXPECT_TRUE(f.ads().bannerOnScreen());
  banner->Destroy();
  EXPECT_FALSE(f.ads().bannerOnScreen());
  EXPECT_EQ(f.ads().bannerCount(), 0);

  BannerView* late = f.ads().CreateBanner("unit-b");  // destroyed before its load arrives
  late->LoadAd(f.Request());
  late->Destroy();
  // The pending load comes due in these frames and must not bring the destroyed banner back.
  f.h.Step(2);
  EXPECT_FALSE(f.ads().bannerOnScreen());
}

TEST(AdsSdkTest, AnInterstitialClosesOnlyAfterItsDelayAndIsUsedUp) {
  AdsFixture f(0.0f);
  InterstitialAd* ad = f.ads().CreateInterstitial("unit-i");
  int closed = 0;
  ad->OnAdClosed = [&] { ++closed; };
  ad->LoadAd(f.Request());
  f.h.Step();
  ad->Show();
  // Show uses the ad up at once, while it is still on screen.
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_EQ(f.ads().showing(), AdsSdk::Showing::Interstitial);
  f.h.Step();
  // After one frame about 1.95 s are left, and the countdown reads 2 rather than dropping to 1.
  EXPECT_EQ(f.ads().overlay().countdown(), "Close in 2 s");
  f.TapClose();
  f.h.PressBack();
  f.h.Step();
  EXPECT_EQ(f.ads().showing(), AdsSdk::Showing::Interstitial);  // not closable yet
  // 40 frames are 2.0 s, and the frames already run since Show carry it past the delay.
  f.h.Step(40);
  EXPECT_TRUE(f.ads().overlay().closeShown());
  f.TapClose();
  EXPECT_EQ(f.ads().showing(), AdsSdk::Showing::None);
  EXPECT_EQ(closed, 1);
  ad->Show();  // used up: nothing
  EXPECT_EQ(f.ads().showing(), AdsSdk::Showing::None);
}

TEST(AdsSdkTest, TheCloseDelayIsNeverLongerThanFiveSeconds) {
  AdsFixture f;
  AdsSdk::Options o;
  o.interstitialCloseSeconds = 30;
  f.ads().SetOptions(o);
  EXPECT_EQ(f.ads().options().interstitialCloseSeconds, 5.0f);
}

TEST(AdsSdkTest, AVideoRewardsOnlyWhenWatchedToTheEnd) {
  struct Case {
    int framesBeforeClose;  // of a 3 s video at 0.05 s frames
    int rewards;
  };
  // 10 frames are 0.5 s and 55 are 2.75 s, both short of the 3 s video; 62 are 3.1 s, just past
  // its end.
  for (const Case& c : {Case{10, 0}, Case{55, 0}, Case{62, 1}}) {
    SCOPED_TRACE(c.framesBeforeClose);
    AdsFixture f(0.0f);
    RewardBasedVideoAd& video = f.ads().rewardBasedVideo();
    int rewards = 0, loads = 0, closes = 0;
    RewardBasedVideoAd::Listener l;
    l.onLoaded = [&] { ++loads; };
    l.onRewarded = [&](const std::string&, double) { ++rewards; };
    l.onClosed = [&] { ++closes; };
    const int id = video.Subscribe(l);
    video.LoadAd(f.Request(), "unit-v");
    f.h.Step();
    ASSERT_TRUE(video.IsLoaded());
    video.Show();
    EXPECT_FALSE(video.IsLoaded());  // a shown video is no longer loaded
    f.h.Step(c.framesBeforeClose);
    f.TapClose();
    EXPECT_EQ(f.ads().showing(), AdsSdk::Showing::None);
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(loads, 1);
    // The listener refers to counters that go out of scope before the fixture does, so it is
    // removed first.
    video.Unsubscribe(id);
  }
}

TEST(AdsSdkTest, AFullScreenAdTakesTheGamesTouchesAndBackKey) {
  AdsFixture f(0.0f);
  Input& input = f.h.engine().input();
  // Shows first that the touch and back key do reach the game, or the zeros below would prove
  // nothing.
  f.h.FingerDown(1, 300, 300);
  f.h.PressBack();
  f.h.Step();
  EXPECT_EQ(input.touchCount(), 1);  // no ad open: the game sees them
  EXPECT_TRUE(input.backPressed());
  f.h.FingerUp(1);
  f.h.Step(2);

  RewardBasedVideoAd& video = f.ads().rewardBasedVideo();
  video.LoadAd(f.Request(), "unit-v");
  f.h.Step();
  video.Show();
  f.h.FingerDown(2, 300, 300);
  f.h.Step();
  EXPECT_EQ(input.touchCount(), 0);
  f.h.FingerUp(2);
  f.h.PressBack();  // the back key leaves a video, for nothing
  f.h.Step();
  EXPECT_FALSE(input.backPressed());
  EXPECT_EQ(f.ads().showing(), AdsSdk::Showing::None);
}

TEST(AdsSdkTest, AVideoLoadWhileOneIsLoadingIsIgnoredAndALoadedOneStaysReady) {
  AdsFixture f(1.0f, 0.0f);
  RewardBasedVideoAd& video = f.ads().rewardBasedVideo();
  int loads = 0;
  RewardBasedVideoAd::Listener l;
  l.onLoaded = [&] { ++loads; };
  video.Subscribe(l);
  video.LoadAd(f.Request(), "unit-v");
  video.LoadAd(f.Request(), "unit-v");
  // 22 frames are 1.1 s, enough for the 1 s latency; two requests give one onLoaded.
  f.h.Step(22);
  EXPECT_EQ(loads, 1);
  video.LoadAd(f.Request(), "unit-v");  // a refresh: still ready meanwhile
  EXPECT_TRUE(video.IsLoaded());
  f.h.Step(22);
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(f.ads().log().size(), 3u);  // every request is logged, ignored or not
}

TEST(AdsSdkTest, DestroyingAShownInterstitialClosesIt) {
  AdsFixture f(0.0f);
  InterstitialAd* ad = f.ads().CreateInterstitial("unit-i");
  ad->LoadAd(f.Request());
  f.h.Step();
  ad->Show();
  // Destroy closes it without waiting for the 2 s close delay, and no frame has to run.
  ad->Destroy();
  EXPECT_EQ(f.ads().showing(), AdsSdk::Showing::None);
  EXPECT_EQ(f.ads().interstitialCount(), 0);
}

}  // namespace
}  // namespace pp
