// The age gate and the advertising consent of the menu: asks for the year of birth while no
// rating is saved, turns the age into the ad content rating, asks players of 16 and over whether
// ads may be personalised, and requests the banner once the answers are saved. It sits on
// "InternalServices" and shows its dialogs through the ControlButtons there.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace pp {

class Text;

class Age : public Component {
 public:
  // The year stepper one year up, while below maxYear.
  void PlusYear();
  // The year stepper one year down, while above minYear.
  void MinusYear();
  // Reads the typed year and saves the rating, or shows the invalid-year dialog.
  void ConfirmYear();
  // Consent Yes: personalised ads allowed.
  void ShowRelevantAds();
  // Consent No: non-personalised ads only.
  void ShowNotRelevantAds();

  void Start() override;

  int selectedYear = 0;  // the last confirmed year (0: no number), or the stepper's value
  int currentYear = 0;   // the local year, taken at scene start
  int maxYear = 0;       // the stepper's bounds, set by the scene
  int minYear = 0;
  Ref<Text> yearBornText;  // where the stepper shows selectedYear

 private:
  void ShowSelectedYear();  // the stepper's value in its label and in the year field
  void RequestAds();        // the banner, now that the answers are saved
};

}  // namespace pp
