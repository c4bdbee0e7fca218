// The monkey's checks themselves: each rule catches its fault, and the game's own ways of
// changing gold or asking for ads pass. Each case changes the store or asks the ads SDK as if it
// happened inside a frame of the real menu scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "hangar/DroneChoose.h"
#include "scenes/Scenes.h"
#include "scenes/Sprites.h"
#include "sdk/ads/AdRequest.h"
#include "sdk/ads/BannerView.h"
#include "state/Keys.h"
#include "state/Map.h"
#include "tests/harness/Harness.h"
#include "tests/monkey/GameInvariants.h"

namespace pp {
namespace {

const GameSprites& Sprites() {
  static const GameSprites sprites;  // painted once for every case
  return sprites;
}

enum class Consent { None, UnderAge, AdultNoPersonalised };

struct Case {
  const char* name;
  Consent consent;
  std::function<void(Harness&)> inFrame;  // what "happens" in the checked frame
  const char* fault;                      // a part of the expected fault; null: none
};

// Names both test devices, so a request built here can only fail on its extras or on missing
// consent. The extras keep the order given, which the check compares too.
AdRequest Request(std::initializer_list<std::pair<const char*, const char*>> extras) {
  AdRequest r;
  r.AddTestDevice(AdRequest::kTestDeviceSimulator);
  r.AddTestDevice("monkey-device");
  for (const auto& [k, v] : extras) r.AddExtra(k, v);
  return r;
}

void LoadBanner(Harness& h, const AdRequest& r) { h.ads().CreateBanner("unit")->LoadAd(r); }

// In NegativeGold the drop from 50000 to -5 has no cause either, but the sign is checked first and
// the first fault is kept, so the expected text is the one about negative gold.
const Case kCases[] = {
    {"GoldFromNowhere", Consent::None,
     [](Harness& h) {
       h.store().SetInt(keys::kOverallScore, h.store().GetInt(keys::kOverallScore) + 100);
     },
     "with no claim, unlock or prize"},
    {"NegativeGold", Consent::None, [](Harness& h) { h.store().SetInt(keys::kOverallScore, -5); },
     "gold is negative"},
    {"BoughtDrone", Consent::None,
     [](Harness& h) {
       // The price comes from the menu's own component, so the case follows a price change. It has
       // to stay within the 50000 the test stores, or the gold would turn negative.
       const int price = h.Find("Main Camera")->GetComponent<DroneChoose>()->GetDroneCost(2);
       h.store().SetInt(keys::kOverallScore, h.store().GetInt(keys::kOverallScore) - price);
       h.store().SetInt(keys::DroneUnlocked(2), 1);
     },
     nullptr},
    {"DroneUnlockAtTheWrongPrice", Consent::None,
     [](Harness& h) {
       // The flag goes from 0 to 1 as in a purchase, but a fall of 1 does not match the drone's
       // price.
       h.store().SetInt(keys::kOverallScore, h.store().GetInt(keys::kOverallScore) - 1);
       h.store().SetInt(keys::DroneUnlocked(2), 1);
     },
     "with no claim, unlock or prize"},
    {"LevelLockedAgain", Consent::None,
     [](Harness& h) { h.store().SetInt(keys::LevelUnlocked(Map::Industrial, 1), 0); },
     "industrialLevelUnlocked1 was 1"},
    {"DroneLockedAgain", Consent::None,
     [](Harness& h) { h.store().SetInt(keys::DroneUnlocked(1), 0); }, "drone1Unlocked was 1"},
    {"AdBeforeConsent", Consent::None,
     [](Harness& h) {
       LoadBanner(h, Request({{"max_ad_content_rating", ""}}));
     },
     "before both consent answers"},
    {"UnderAgeAskedForNpa", Consent::UnderAge,
     [](Harness& h) {
       // UnderAge also saves npa as 1, yet the tag takes its place: the check wants the rating and
       // the tag here, not npa.
       LoadBanner(h, Request({{"max_ad_content_rating", "PG"}, {"npa", "1"}}));
     },
     "carries the extras"},
    {"UnderAgeUntagged", Consent::UnderAge,
     [](Harness& h) {
       LoadBanner(h, Request({{"max_ad_content_rating", "PG"}}));
     },
     "carries the extras"},
    {"UnderAgeTagged", Consent::UnderAge,
     [](Harness& h) {
       LoadBanner(
           h, Request({{"max_ad_content_rating", "PG"}, {"tag_for_under_age_of_consent", "true"}}));
     },
     nullptr},
    {"AdultNpaMissing", Consent::AdultNoPersonalised,
     [](Harness& h) {
       LoadBanner(h, Request({{"max_ad_content_rating", "MA"}}));
     },
     "carries the extras"},
    {"NoSimulatorDevice", Consent::AdultNoPersonalised,
     [](Harness& h) {
       // Built by hand because Request would add the devices. The extras are right for this
       // consent, so only the device rule can fail.
       AdRequest r;
       r.AddExtra("max_ad_content_rating", "MA");
       r.AddExtra("npa", "1");
       LoadBanner(h, r);
     },
     "simulator"},
};

class InvariantCase : public ::testing::TestWithParam<Case> {};

TEST_P(InvariantCase, IsJudgedRight) {
  const Case& c = GetParam();
  Harness h;
  // The scenes have to be registered and the store filled before Load, so that the menu starts
  // from these values.
  RegisterScenes(h.engine().scenes(), Sprites());
  Store& st = h.store();
  if (c.consent == Consent::UnderAge) {
    st.SetString(keys::kKvMaxAdContentRating, "PG");
    st.SetInt(keys::kKvNpa, 1);
    st.SetInt(keys::kKvTagForUnderAgeOfConsent, 1);
  } else if (c.consent == Consent::AdultNoPersonalised) {
    st.SetString(keys::kKvMaxAdContentRating, "MA");
    st.SetInt(keys::kKvNpa, 1);
  }
  st.SetInt(keys::kOverallScore, 50000);
  h.Load(0);
  GameInvariants watch(h);
  // These frames also let the checker see the level 1 and drone 1 flags at 1; without that, the
  // two LockedAgain cases would have no fault to raise.
  for (int frame = 1; frame <= 3; ++frame) {  // the menu's own start passes
    watch.BeforeFrame();
    h.Step(1);
    watch.AfterFrame(frame);
  }
  ASSERT_FALSE(watch.failed()) << watch.fault();
  // The change is made after the step but before AfterFrame, so it counts as part of frame 4 and
  // the game gets no frame in which to react to it.
  watch.BeforeFrame();
  h.Step(1);
  c.inFrame(h);
  watch.AfterFrame(4);
  if (c.fault) {
    EXPECT_NE(watch.fault().find(c.fault), std::string::npos)
        << "fault: \"" << watch.fault() << "\"";
    EXPECT_NE(watch.fault().find("frame 4"), std::string::npos) << watch.fault();
  } else {
    EXPECT_FALSE(watch.failed()) << watch.fault();
  }
}

INSTANTIATE_TEST_SUITE_P(Rules, InvariantCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // The case names become part of the test names, so they must be unique
                           // and free of spaces and punctuation.
                           return info.param.name;
                         });

}  // namespace
}  // namespace pp
