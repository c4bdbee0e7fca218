// The age gate and the advertising consent of the menu: asks for the year of birth while no
// rating is saved, turns the age into the ad content rating, asks players of 16 and over whether
// ads may be personalised (again at a start that finds no answer saved, and whenever the player
// asks to change it), and requests the banner once the answers are saved. It sits on
// "InternalServices" and shows its dialogs through the ControlButtons there.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace pp {

class Text;

class Age : public Component {
 public:
  // The year stepper one year up, while below maxYear; it steps from the year in the field if the
  // stepper could show it, otherwise from the current year minus 18.
  void PlusYear();
  // The year stepper one year down, while above minYear; from the same year as PlusYear.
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
  void ShowSelectedYear();   // the stepper's value in its label and in the year field
  int StepperStart() const;  // the year the stepper steps from
  void AnswerConsent(int npa);  // saves the consent answer (kv_npa) where the age gate allows it
  void RequestAds();         // the banner, now that the answers are saved
};

}  // namespace pp
