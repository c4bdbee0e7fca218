#include "menu/Age.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "ads/AdMobVandrel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/device/Device.h"
#include "engine/store/Store.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "menu/ControlButtons.h"
#include "menu/YearText.h"
#include "state/Keys.h"

namespace pp {
namespace {

// The ad content rating for an age the gate accepts (6 to 99).
const char* RatingFor(int age) {
  if (age <= 6) return "G";
  if (age <= 11) return "PG";
  if (age <= 17) return "T";
  return "MA";
}

}  // namespace

void Age::Start() {
  currentYear = services().device->Today().year;
  const Store& store = *services().store;
  GameObject* hub = scene().Find("InternalServices");
  ControlButtons* buttons = hub ? hub->GetComponent<ControlButtons>() : nullptr;
  if (!buttons) return;
  if (!store.HasKey(keys::kKvMaxAdContentRating)) {
    buttons->ShowDialogAge();
  } else if (!store.HasKey(keys::kKvNpa) && store.GetInt(keys::kKvTagForUnderAgeOfConsent) != 1) {
    // The app ended with the consent question open: ask it again, or ads would stay off for good.
    buttons->ShowDialogEuConsent();
  }
}

int Age::StepperStart() const {
  // A year typed but not confirmed yet, if the stepper could show it.
  GameObject* typed = scene().Find("BirthYearText");
  const Text* text = typed ? typed->GetComponent<Text>() : nullptr;
  int year = 0;
  if (text && ParseYearText(text->text(), year) && year >= minYear && year <= maxYear) return year;
  // Otherwise a grown-up's year, not what an invalid entry left (0, or a year far off).
  const int sensible = currentYear - 18;
  return sensible < minYear ? minYear : (sensible > maxYear ? maxYear : sensible);
}

void Age::PlusYear() {
  const int from = StepperStart();
  if (from >= maxYear) return;
  selectedYear = from + 1;
  ShowSelectedYear();
}

void Age::MinusYear() {
  const int from = StepperStart();
  if (from <= minYear) return;
  selectedYear = from - 1;
  ShowSelectedYear();
}

void Age::ShowSelectedYear() {
  const std::string digits = std::to_string(selectedYear);
  if (Text* label = yearBornText.get()) label->SetText(digits);
  // The field keeps its own copy of what it shows: give it the same, so the confirm reads it.
  GameObject* field = scene().Find("BirthYearInput");
  if (InputField* input = field ? field->GetComponent<InputField>() : nullptr)
    input->SetText(digits);
}

void Age::ConfirmYear() {
  GameObject* hub = scene().Find("InternalServices");
  ControlButtons* buttons = hub ? hub->GetComponent<ControlButtons>() : nullptr;
  GameObject* typed = scene().Find("BirthYearText");
  const Text* text = typed ? typed->GetComponent<Text>() : nullptr;
  int year = 0;
  if (!text || !ParseYearText(text->text(), year)) {
    selectedYear = 0;
    if (buttons) buttons->ShowInvalidYear();
    return;
  }
  selectedYear = year;
  const int64_t age = int64_t{currentYear} - selectedYear;  // a far-off year cannot overflow
  if (age < 6 || age > 99) {
    if (buttons) buttons->ShowInvalidYear();
    return;
  }
  Store& store = *services().store;
  if (buttons) buttons->HideDialogAge();
  // The question shown again to a player already found under the age of consent (a development
  // --call can): the saved answers stand, a child's ads are never personalised.
  if (store.GetInt(keys::kKvTagForUnderAgeOfConsent) == 1) return;
  store.SetString(keys::kKvMaxAdContentRating, RatingFor(static_cast<int>(age)));
  if (age > 15) {
    if (buttons) buttons->ShowDialogEuConsent();
    return;
  }
  store.SetInt(keys::kKvNpa, 1);
  store.SetInt(keys::kKvTagForUnderAgeOfConsent, 1);
  RequestAds();
}

void Age::ShowRelevantAds() { AnswerConsent(0); }
void Age::ShowNotRelevantAds() { AnswerConsent(1); }

void Age::AnswerConsent(int npa) {
  Store& store = *services().store;
  GameObject* hub = scene().Find("InternalServices");
  ControlButtons* buttons = hub ? hub->GetComponent<ControlButtons>() : nullptr;
  if (buttons) buttons->HideDialogEuConsent();
  // The age gate's rules hold however the question came up: no answer and no banner before an
  // age is saved (the age question comes first), and a child's answers are never overwritten.
  if (!store.HasKey(keys::kKvMaxAdContentRating)) {
    if (buttons) buttons->ShowDialogAge();
    return;
  }
  if (store.GetInt(keys::kKvTagForUnderAgeOfConsent) == 1) return;
  store.SetInt(keys::kKvNpa, npa);
  RequestAds();
}

void Age::RequestAds() {
  GameObject* hub = scene().Find("InternalServices");
  if (AdMobVandrel* ads = hub ? hub->GetComponent<AdMobVandrel>() : nullptr) ads->RequestAds();
}

}  // namespace pp
