// The age gate and the consent question in the real menu scene, driven by taps and typing: the
// rating by age, what each outcome leaves in the store, the year text the confirm accepts, and the
// year stepper's bounds. The harness pins the local date to 2026.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdMobVandrel.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "menu/Age.h"
#include "scenes/Scenes.h"
#include "state/Keys.h"
#include "tests/menuparts/MenuPartsFixture.h"

namespace pp {
namespace {

// Drives the real menu scene from outside: objects are tapped by name, a year is typed, and the
// result is read from the enabled dialogs, the public years on Age and the keys in the harness
// store. Each case builds its own MenuScene, so it begins with nothing answered. The store belongs
// to the harness and outlives a scene load, so calling Start again on the same object stands for a
// new launch with the earlier answers kept.
struct MenuScene {
  Harness h;
  Age* age = nullptr;

  MenuScene() {
    RegisterScenes(h.engine().scenes(), testing::SharedSprites());
    Start();
  }
  void Start() {
    h.Load(0);
    h.Step(2);
    // The pointer belongs to the scene just loaded, so it is fetched again on every Start.
    age = h.Find("InternalServices")->GetComponent<Age>();
  }
  // A missing object, a missing component and a disabled one all give false, so a misspelt name
  // passes an EXPECT_FALSE unnoticed.
  template <class T>
  bool Shown(const char* name) {
    GameObject* o = h.Find(name);
    T* c = o ? o->GetComponent<T>() : nullptr;
    return c && c->enabled();
  }
  // Needs both parts enabled; false therefore means at least one is off, not that the whole dialog
  // is gone.
  bool AgeDialogShown() { return Shown<Image>("AgeDialog") && Shown<InputField>("BirthYearInput"); }
  bool InvalidShown() { return Shown<Image>("DialogInvalidYear"); }
  bool ConsentShown() {
    return Shown<Image>("EuConsentDialog") && Shown<Button>("EuConsentYesButton");
  }
  bool BannerRequested() {
    return h.Find("InternalServices")->GetComponent<AdMobVandrel>()->banner;
  }
  void Tap(const char* name) {
    // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test
    // carries on.
    ASSERT_TRUE(h.TapObject(name)) << name;
    h.Step(2);
  }
  // Types the text into the year field as a player would, then confirms.
  void Confirm(const std::string& typed) {
    Tap("BirthYearInput");
    // With empty text nothing is typed, so the confirm meets an untouched field.
    if (!typed.empty()) h.Type(typed);
    h.Step(2);
    Tap("ConfirmButton");
  }
  // A missing key reads as "", the rating the invalid cases expect; HasKey tells whether one was
  // stored.
  std::string Rating() { return h.store().GetString(keys::kKvMaxAdContentRating); }
};

// The ages stand on both sides of each boundary: 5 and 6, 6 and 7, 11 and 12, 15 and 16, 17 and
// 18, 99 and 100. Rating and outcome change at different ages: 15 and 16 are both "T", but only 16
// gets the consent question.
TEST(AgeGateTest, TheRatingByAgeAndWhatEachOutcomeLeaves) {
  enum Outcome { kInvalid, kUnderAge, kConsent };
  const struct {
    int age;
    const char* rating;
    Outcome outcome;
  } cases[] = {{5, "", kInvalid},     {6, "G", kUnderAge},   {7, "PG", kUnderAge},
               {10, "PG", kUnderAge}, {11, "PG", kUnderAge}, {12, "T", kUnderAge},
               {15, "T", kUnderAge},  {16, "T", kConsent},   {17, "T", kConsent},
               {18, "MA", kConsent},  {99, "MA", kConsent},  {100, "", kInvalid},
               {-1, "", kInvalid}};
  for (const auto& c : cases) {
    SCOPED_TRACE("age " + std::to_string(c.age));
    MenuScene m;
    ASSERT_TRUE(m.AgeDialogShown());
    // Age 12 types "2014"; age -1 types "2027", a year still to come.
    m.Confirm(std::to_string(2026 - c.age));
    // The year is taken over even when it is refused.
    EXPECT_EQ(m.age->selectedYear, 2026 - c.age);
    Store& store = m.h.store();
    EXPECT_EQ(m.InvalidShown(), c.outcome == kInvalid);
    EXPECT_EQ(m.AgeDialogShown(), c.outcome == kInvalid);  // stays open behind the notice
    EXPECT_EQ(m.ConsentShown(), c.outcome == kConsent);
    EXPECT_EQ(store.HasKey(keys::kKvMaxAdContentRating), c.outcome != kInvalid);
    EXPECT_EQ(m.Rating(), c.rating);
    // In the consent cases this key stays absent until the question is answered.
    EXPECT_EQ(store.HasKey(keys::kKvNpa), c.outcome == kUnderAge);
    EXPECT_EQ(store.HasKey(keys::kKvTagForUnderAgeOfConsent), c.outcome == kUnderAge);
    if (c.outcome == kUnderAge) {
      EXPECT_EQ(store.GetInt(keys::kKvNpa), 1);
      EXPECT_EQ(store.GetInt(keys::kKvTagForUnderAgeOfConsent), 1);
    }
    // Under age the banner is requested at once; otherwise it waits for the consent answer.
    EXPECT_EQ(m.BannerRequested(), c.outcome == kUnderAge);
  }
}

TEST(AgeGateTest, TheConsentAnswersAndNoQuestionAfterwards) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    MenuScene m;
    // 2006 makes the player 20: rated "MA" and asked for consent.
    m.Confirm("2006");
    ASSERT_TRUE(m.ConsentShown());
    EXPECT_FALSE(m.BannerRequested());
    m.Tap(yes ? "EuConsentYesButton" : "EuConsentNoButton");
    EXPECT_FALSE(m.ConsentShown());
    EXPECT_EQ(m.Rating(), "MA");
    EXPECT_EQ(m.h.store().GetInt(keys::kKvNpa), yes ? 0 : 1);
    // Yes stores 0, so presence is checked apart from the value.
    EXPECT_TRUE(m.h.store().HasKey(keys::kKvNpa));
    EXPECT_FALSE(m.h.store().HasKey(keys::kKvTagForUnderAgeOfConsent));
    EXPECT_TRUE(m.BannerRequested());
    m.Start();  // the next start of the menu asks nothing
    EXPECT_FALSE(m.AgeDialogShown());
    EXPECT_FALSE(m.ConsentShown());
    // These labels are separate Text components that AgeDialogShown does not look at.
    for (const char* label : {"Placeholder", "BirthYearText", "AgeQuestion", "ConfirmText"}) {
      EXPECT_FALSE(m.Shown<Text>(label)) << label;
    }
  }
}

TEST(AgeGateTest, TheYearText) {
  // Outer spaces, a leading sign and leading zeros are accepted. Text that is no whole number, or
  // does not fit an int, gives year 0: 2147483647 is kept but refused, while 2147483648 becomes 0.
  const struct {
    const char* typed;
    bool valid;
    int year;  // selectedYear afterwards
  } cases[] = {
      {"  2008  ", true, 2008},
      {"+2008", true, 2008},
      {" -2008", false, -2008},
      {"2008 ", true, 2008},
      {"20a8", false, 0},
      {"", false, 0},
      {"2 008", false, 0},
      {"+", false, 0},
      {"2008x", false, 0},
      {"2147483647", false, 2147483647},  // a number, but no age the gate takes
      {"-2147483648", false, -2147483647 - 1},
      {"2147483648", false, 0},
      {"99999999999", false, 0},
      {"00002008", true, 2008},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
    MenuScene m;
    m.Confirm(c.typed);
    EXPECT_EQ(m.InvalidShown(), !c.valid);
    EXPECT_EQ(m.age->selectedYear, c.year);
    EXPECT_EQ(m.h.store().HasKey(keys::kKvMaxAdContentRating), c.valid);
  }
}

TEST(AgeGateTest, TheInvalidYearNoticeClosesAndTheGateTakesAnotherTry) {
  MenuScene m;
  m.Confirm("20a8");
  ASSERT_TRUE(m.InvalidShown());
  m.Tap("ButtonInvalidYearCancel");
  EXPECT_FALSE(m.InvalidShown());
  EXPECT_TRUE(m.AgeDialogShown());
  m.Tap("BirthYearInput");
  // Four presses clear the four characters of "20a8", which are still in the field after the
  // notice closes.
  for (int i = 0; i < 4; ++i) m.h.Backspace();
  m.h.Step();
  m.h.Type("2015");
  m.h.Step();
  m.Tap("ConfirmButton");
  EXPECT_EQ(m.Rating(), "PG");
  EXPECT_FALSE(m.AgeDialogShown());
}

TEST(AgeGateTest, TheStepperStaysWithinItsBoundsAndConfirmsWhatItShows) {
  MenuScene m;
  // The bounds are the oldest and youngest ages accepted, 99 and 6, which gives 1927 to 2020.
  EXPECT_EQ(m.age->minYear, 2026 - 99);
  EXPECT_EQ(m.age->maxYear, 2026 - 6);
  ASSERT_TRUE(m.Shown<Button>("BirthYearPlusButton"));
  const int start = m.age->selectedYear;
  // Taps twice more than it takes to reach maxYear, so the last two must leave the year at 2020.
  for (int i = start; i < m.age->maxYear + 2; ++i) m.Tap("BirthYearPlusButton");
  EXPECT_EQ(m.age->selectedYear, 2020);
  EXPECT_EQ(m.h.Find("BirthYearText")->GetComponent<Text>()->text(), "2020");
  EXPECT_FALSE(m.Shown<Text>("Placeholder"));
  m.Tap("BirthYearMinusButton");
  EXPECT_EQ(m.age->selectedYear, 2019);
  m.Tap("BirthYearInput");  // the stepper starts from a year typed over the shown one
  for (int i = 0; i < 4; ++i) m.h.Backspace();
  m.h.Step();
  m.h.Type("1928");
  m.h.Step();
  // From 1928 the first tap gives 1927, the lower bound, and the second changes nothing.
  m.Tap("BirthYearMinusButton");
  m.Tap("BirthYearMinusButton");
  EXPECT_EQ(m.age->selectedYear, 1927);
  m.Tap("BirthYearPlusButton");
  m.Tap("ConfirmButton");
  EXPECT_EQ(m.Rating(), "MA");  // 1928: age 98
  EXPECT_TRUE(m.ConsentShown());
  EXPECT_FALSE(m.Shown<Button>("BirthYearPlusButton"));  // gone with the age dialog
  EXPECT_FALSE(m.Shown<Image>("BirthYearMinusButton"));
}

TEST(AgeGateTest, TheStepperDoesNothingWhileEverythingIsZero) {
  MenuScene m;
  // With the year and both bounds at 0 there is no room to move either way. The methods are called
  // directly, without a tap or a frame in between.
  m.age->selectedYear = m.age->minYear = m.age->maxYear = 0;
  m.age->PlusYear();
  m.age->MinusYear();
  EXPECT_EQ(m.age->selectedYear, 0);
}

}  // namespace
}  // namespace pp
