// What the saved age and consent answers let the ads ask for, on a real map scene flown to a
// touchdown from the fifth Fly press: no request of any kind until both answers exist, then one
// banner, one video and one interstitial, each with the test devices and exactly the extras the
// answers call for. Video requests carry the same consent extras as the other ads.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "state/GameSettings.h"
#include "tests/ads/MapFlight.h"

namespace pp::ads_test {
namespace {

enum class Answer { NoneYet, Yes, No };
using Extras = std::vector<std::pair<std::string, std::string>>;

// The keys the age gate and the consent question leave for an age and an answer.
Consent Outcome(int age, Answer answer) {
  if (age < 6 || age > 99) return {};  // an invalid year writes nothing
  const char* rating = age == 6 ? "G" : age <= 11 ? "PG" : age <= 17 ? "T" : "MA";
  if (age <= 15) return {rating, 1, 1};  // under-age: no consent question
  if (answer == Answer::NoneYet) return {rating, -1, -1};
  return {rating, answer == Answer::No ? 1 : 0, -1};
}

// The extras every request must carry, or nothing when no request may be made.
bool Expected(int age, Answer answer, Extras& extras) {
  const Consent c = Outcome(age, answer);
  if (!c.rating || c.npa < 0) return false;
  extras = {{"max_ad_content_rating", c.rating}};
  if (c.tag == 1) {
    extras.emplace_back("tag_for_under_age_of_consent", "true");
  } else if (c.npa == 1) {
    extras.emplace_back("npa", "1");
  }
  return true;
}

TEST(ConsentTableTest, RequestsAndTheirExtrasByAgeAndAnswer) {
  const int ages[] = {5, 6, 10, 15, 16, 18, 99, 100};
  const Answer answers[] = {Answer::NoneYet, Answer::Yes, Answer::No};
  const std::vector<std::string> devices{"SIMULATOR",
                                         std::string(settings::kTestDeviceId.fallback)};
  for (int age : ages) {
    for (Answer answer : answers) {
      SCOPED_TRACE(testing::Message() << "age " << age << ", answer " << static_cast<int>(answer));
      MapFlight f;
      Outcome(age, answer).WriteTo(f.h.store());
      f.h.store().SetInt(keys::kKvPlayClicked, 4);  // this Fly is the fifth
      f.Fly();
      ASSERT_TRUE(f.Land());
      f.h.Step(5);

      Extras extras;
      if (!Expected(age, answer, extras)) {
        EXPECT_TRUE(f.ads().log().empty()) << f.ads().FormatLog();
        EXPECT_EQ(f.ads().showing(), AdsSdk::Showing::None);
        continue;
      }
      EXPECT_EQ(f.Requests(AdKind::Banner), 1);
      EXPECT_EQ(f.Requests(AdKind::RewardedVideo), 1);
      EXPECT_EQ(f.Requests(AdKind::Interstitial), 1);
      EXPECT_EQ(f.ads().log().size(), 3u) << f.ads().FormatLog();
      for (const AdLogEntry& e : f.ads().log()) {
        SCOPED_TRACE(AdsSdk::KindName(e.kind));
        EXPECT_EQ(e.testDevices, devices);
        EXPECT_EQ(e.extras, extras);
      }
      EXPECT_EQ(f.ads().showing(), AdsSdk::Showing::Interstitial);
    }
  }
}

// Each ad asks for its own unit, as the settings give them.
TEST(ConsentTableTest, EachKindUsesItsUnitFromTheSettings) {
  MapFlight f;
  f.h.settings().Set(std::string(settings::kBannerUnitId.key), "unit/banner");
  f.h.settings().Set(std::string(settings::kInterstitialUnitId.key), "unit/interstitial");
  f.h.settings().Set(std::string(settings::kRewardedUnitId.key), "unit/video");
  kPersonalised.WriteTo(f.h.store());
  f.h.store().SetInt(keys::kKvPlayClicked, 9);
  f.Fly();
  ASSERT_TRUE(f.Land());
  f.h.Step(2);
  for (const AdLogEntry& e : f.ads().log()) {
    const char* unit = e.kind == AdKind::Banner         ? "unit/banner"
                       : e.kind == AdKind::Interstitial ? "unit/interstitial"
                                                        : "unit/video";
    EXPECT_EQ(e.unitId, unit);
  }
  EXPECT_EQ(f.ads().log().size(), 3u);
}

}  // namespace
}  // namespace pp::ads_test
