// The more menu's "Privacy & ads" screen in the real menu scene, driven by taps: a player of age
// changes the consent answer and the next ad request carries it; a player under the age of consent
// is told why there is no choice; a start that finds a rating but no answer asks again; a signed-in
// player signs out and is not signed in again at the next start; and the year stepper steps from
// a sensible year after an invalid entry, or from the year typed. The harness pins 2026.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/ScriptedCalls.h"
#include "engine/ui/InputField.h"
#include "hangar/MenuOwnTexts.h"
#include "menu/Age.h"
#include "sdk/ads/AdsSdk.h"
#include "sdk/gameservices/GameServicesSdk.h"
#include "tests/menu/MenuFixture.h"

namespace pp {
namespace {

namespace T = MenuOwnTexts;

class PrivacyAndAds : public MenuFixture {
 protected:
  void TapAndStep(std::string_view name) {
    Tap(name);
    h.Step(2);
  }
  void OpenPrivacy() {
    TapAndStep("MoreMenuButton");
    TapAndStep("PrivacyButton");
    ASSERT_TRUE(ImageShown(T::kPrivacyPanel));
  }
  // The extras of the newest banner request, or none.
  std::vector<std::pair<std::string, std::string>> LastBannerExtras() {
    const std::vector<AdLogEntry>& log = h.ads().log();
    for (auto it = log.rbegin(); it != log.rend(); ++it)
      if (it->kind == AdKind::Banner) return it->extras;
    return {};
  }
  size_t BannerRequests() {
    size_t n = 0;
    for (const AdLogEntry& e : h.ads().log()) n += e.kind == AdKind::Banner;
    return n;
  }
  bool TextShown(std::string_view name) {
    Text* t = Get<Text>(name);
    return t && t->enabled();
  }
  bool ConsentShown() { return ImageShown("EuConsentDialog") && ButtonShown("EuConsentNoButton"); }
};

using Extras = std::vector<std::pair<std::string, std::string>>;

TEST_F(PrivacyAndAds, APlayerOfAgeChangesTheConsentAndTheNextRequestCarriesIt) {
  const struct {
    const char* rating;
    int npa;
    const char* answer;
    int npaAfter;
    Extras extras;
  } cases[] = {
      {"MA", 1, "EuConsentYesButton", 0, {{"max_ad_content_rating", "MA"}}},
      {"MA", 0, "EuConsentNoButton", 1, {{"max_ad_content_rating", "MA"}, {"npa", "1"}}},
      {"T", 1, "EuConsentYesButton", 0, {{"max_ad_content_rating", "T"}}},  // 16 or 17
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.rating) + " " + c.answer);
    Returning();
    h.store().SetString(keys::kKvMaxAdContentRating, c.rating);
    h.store().SetInt(keys::kKvNpa, c.npa);
    Open();
    const size_t banners = BannerRequests();
    OpenPrivacy();
    EXPECT_TRUE(ButtonShown(T::kChangeConsentButton));
    EXPECT_FALSE(TextShown(T::kUnderAgeText));
    TapAndStep(T::kChangeConsentButton);
    ASSERT_TRUE(ConsentShown());
    EXPECT_FALSE(ImageShown("MoreMenu"));  // asked over the hangar, not under the menu
    TapAndStep(c.answer);
    EXPECT_FALSE(ConsentShown());
    EXPECT_EQ(h.store().GetInt(keys::kKvNpa), c.npaAfter);
    EXPECT_EQ(h.store().GetString(keys::kKvMaxAdContentRating), c.rating);
    EXPECT_FALSE(h.store().HasKey(keys::kKvTagForUnderAgeOfConsent));
    EXPECT_EQ(BannerRequests(), banners + 1);  // the banner asked for again, with the new answer
    EXPECT_EQ(LastBannerExtras(), c.extras);
    h.Load(0);  // and the next start keeps it
    h.Step(2);
    EXPECT_FALSE(ConsentShown());
    EXPECT_EQ(LastBannerExtras(), c.extras);
  }
}

TEST_F(PrivacyAndAds, APlayerUnderTheAgeOfConsentSeesWhyThereIsNoChoice) {
  Returning();
  h.store().SetString(keys::kKvMaxAdContentRating, "T");
  h.store().SetInt(keys::kKvNpa, 1);
  h.store().SetInt(keys::kKvTagForUnderAgeOfConsent, 1);
  Open();
  OpenPrivacy();
  EXPECT_FALSE(ButtonShown(T::kChangeConsentButton));
  EXPECT_FALSE(ImageShown(T::kChangeConsentButton));
  EXPECT_TRUE(TextShown(T::kUnderAgeText));
  EXPECT_EQ(TextOf(T::kUnderAgeText), T::kUnderAge.en);
  h.TapObject(T::kChangeConsentButton);  // where it would be: nothing there takes the tap
  h.Step(2);
  EXPECT_FALSE(ConsentShown());
  TapAndStep(T::kPrivacyClose);
  EXPECT_FALSE(ImageShown(T::kPrivacyPanel));
  EXPECT_FALSE(TextShown(T::kUnderAgeText));
  EXPECT_TRUE(ImageShown("MoreMenu"));  // back in the more menu it opened from
}

TEST_F(PrivacyAndAds, AStartWithARatingButNoAnswerAsksTheConsentAgain) {
  // The app was killed with the question open: the rating is saved, the answer is not.
  h.store().SetString(keys::kKvMaxAdContentRating, "MA");
  Open();
  EXPECT_EQ(BannerRequests(), 0u);
  ASSERT_TRUE(ConsentShown());
  EXPECT_FALSE(ImageShown("AgeDialog"));
  TapAndStep("EuConsentNoButton");
  EXPECT_EQ(h.store().GetInt(keys::kKvNpa), 1);
  EXPECT_EQ(LastBannerExtras(), (Extras{{"max_ad_content_rating", "MA"}, {"npa", "1"}}));
}

// The development --call that opens the consent question keeps the age gate's rules, and so do
// the question's own buttons however it came up: no answer and no banner before an age is saved,
// and an under-age player's answers are never overwritten.
struct CalledConsent {
  const char* name;
  bool underAge;
};
class ConsentCalledUp : public PrivacyAndAds, public ::testing::WithParamInterface<CalledConsent> {};

TEST_P(ConsentCalledUp, KeepsTheAgeGatesRules) {
  const bool underAge = GetParam().underAge;
  if (underAge) {
    Returning();
    h.store().SetString(keys::kKvMaxAdContentRating, "T");
    h.store().SetInt(keys::kKvTagForUnderAgeOfConsent, 1);
  }
  Open();
  const size_t banners = BannerRequests();
  ScriptedCalls calls(h.engine(), {{"ShowDialogEuConsent", 0}});  // lives as long as the harness
  h.engine().AddSystem(&calls);
  ::testing::internal::CaptureStderr();
  h.Step(2);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(calls.failed());
  EXPECT_FALSE(ConsentShown());
  EXPECT_EQ(ImageShown("AgeDialog"), !underAge);  // the age question comes first
  EXPECT_EQ(said.find("never asked") != std::string::npos, underAge) << said;
  buttons().OnClickEuConsentYes();  // the question's Yes, had it been shown
  h.Step(2);
  EXPECT_EQ(h.store().HasKey(keys::kKvNpa), underAge);
  if (underAge) {
    EXPECT_EQ(h.store().GetInt(keys::kKvNpa), 1);
  }
  EXPECT_EQ(h.store().GetString(keys::kKvMaxAdContentRating), underAge ? "T" : "");
  EXPECT_EQ(BannerRequests(), banners);
}

INSTANTIATE_TEST_SUITE_P(PrivacyAndAds, ConsentCalledUp,
                         ::testing::Values(CalledConsent{"NoAgeSavedYet", false},
                                           CalledConsent{"UnderTheAgeOfConsent", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrivacyAndAds, ASignedInPlayerSignsOutAndIsNotSignedInAgainAtTheNextStart) {
  Returning();
  h.store().SetInt(keys::kKvLogedIn, 1);
  Open();
  h.Step(3);  // the start-up's sign-in has answered
  GameServicesSdk& gs = h.gameServices();
  ASSERT_TRUE(gs.IsAuthenticated());
  OpenPrivacy();
  ASSERT_TRUE(ButtonShown(T::kSignOutButton));
  TapAndStep(T::kSignOutButton);
  EXPECT_FALSE(gs.IsAuthenticated());
  EXPECT_EQ(gs.calls().back().kind, GameServicesSdk::CallKind::SignOut);
  EXPECT_EQ(h.store().GetInt(keys::kKvLogedIn), 0);
  EXPECT_FALSE(ButtonShown(T::kSignOutButton));  // nothing left to sign out of
  EXPECT_TRUE(ImageShown(T::kPrivacyPanel));
  const size_t calls = gs.calls().size();
  h.Load(0);
  h.Step(5);
  EXPECT_EQ(gs.calls().size(), calls);  // no sign-in asked for
  EXPECT_FALSE(gs.IsAuthenticated());
  OpenPrivacy();
  EXPECT_FALSE(ButtonShown(T::kSignOutButton));
  // Signing in again from the leaderboard's question brings the entry back.
  TapAndStep(T::kPrivacyClose);
  TapAndStep("BackMoreMenuButton");
  TapAndStep("LeaderboardButton");
  TapAndStep("LoginYesButton");
  h.Step(3);
  ASSERT_TRUE(gs.IsAuthenticated());
  EXPECT_EQ(h.store().GetInt(keys::kKvLogedIn), 1);
  OpenPrivacy();
  EXPECT_TRUE(ButtonShown(T::kSignOutButton));
}

struct StepperCase {
  const char* typed;
  bool confirm;  // confirmed (and refused) before the stepper is used
  const char* button;
  const char* shown;
};

void PrintTo(const StepperCase& c, std::ostream* os) {
  *os << '"' << c.typed << "\" " << (c.confirm ? "confirmed, " : "") << c.button;
}

class YearStepper : public PrivacyAndAds, public ::testing::WithParamInterface<StepperCase> {};

TEST_P(YearStepper, StepsFromASensibleYearOrTheYearTyped) {
  const StepperCase& c = GetParam();
  Open();  // a first start: the age question
  ASSERT_TRUE(ImageShown("AgeDialog"));
  TapAndStep("BirthYearInput");
  h.Type(c.typed);
  h.Step(2);
  if (c.confirm) {
    TapAndStep("ConfirmButton");
    ASSERT_TRUE(ImageShown("DialogInvalidYear"));
    TapAndStep("ButtonInvalidYearCancel");
  }
  TapAndStep(c.button);
  EXPECT_EQ(TextOf("BirthYearText"), c.shown);
  TapAndStep("ConfirmButton");  // what the stepper shows is what is confirmed
  EXPECT_EQ(Get<Age>("InternalServices")->selectedYear, std::stoi(c.shown));
  EXPECT_TRUE(ConsentShown());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, YearStepper,
    ::testing::Values(StepperCase{"abc", true, "BirthYearPlusButton", "2009"},  // from 2026 - 18
                      StepperCase{"abc", true, "BirthYearMinusButton", "2007"},
                      StepperCase{"3000", true, "BirthYearPlusButton", "2009"},   // in the future
                      StepperCase{"1800", true, "BirthYearMinusButton", "2007"},  // too old
                      StepperCase{"", true, "BirthYearPlusButton", "2009"},
                      StepperCase{"1990", false, "BirthYearPlusButton", "1991"},  // typed: from it
                      StepperCase{"1990", false, "BirthYearMinusButton", "1989"},
                      StepperCase{"", false, "BirthYearMinusButton", "2007"}));

TEST_F(PrivacyAndAds, TheScreensTextsAreTheChosenLanguagesAndDifferInEach) {
  const T::Text* texts[] = {&T::kPrivacy, &T::kAdWarning, &T::kChangeConsent, &T::kUnderAge,
                            &T::kSignOut};
  const char* codes[] = {"en", "lt", "ru", "es", "pr", "de", "fr"};
  for (const T::Text* t : texts) {
    for (int i = 0; i < 7; ++i) {
      EXPECT_FALSE(T::In(*t, codes[i]).empty()) << codes[i];
      for (int j = 0; j < i; ++j)
        EXPECT_NE(T::In(*t, codes[i]), T::In(*t, codes[j])) << codes[i] << " " << codes[j];
    }
  }
  Returning();
  Open();
  TapAndStep("MoreMenuButton");
  TapAndStep("LanguageButton");
  TapAndStep("LanguageGermanButton");
  EXPECT_EQ(TextOf("PrivacyText"), "Datenschutz & Werbung");
  TapAndStep("PrivacyButton");
  EXPECT_EQ(TextOf(T::kPrivacyTitle), T::kPrivacy.de);
  EXPECT_EQ(TextOf(T::kAdWarningText), T::kAdWarning.de);
  EXPECT_EQ(TextOf(T::kChangeConsentCaption), T::kChangeConsent.de);
  EXPECT_EQ(TextOf(T::kUnderAgeText), T::kUnderAge.de);
  EXPECT_EQ(TextOf(T::kSignOutCaption), T::kSignOut.de);
  h.Load(0);  // the saved language at the next start
  h.Step(2);
  EXPECT_EQ(TextOf(T::kAdWarningText), T::kAdWarning.de);
}

}  // namespace
}  // namespace pp
