// Builds one part of the menu scene: the age dialog, the invalid-year dialog and the consent
// dialog; Age on the service object.
//
// Buttons made here, with no handler (the dialogs' builder binds them):
//   "ConfirmButton"             the age dialog's confirm
//   "BirthYearMinusButton"      the year stepper one year down (shows and hides with "AgeDialog")
//   "BirthYearPlusButton"       the year stepper one year up (likewise)
//   "ButtonInvalidYearCancel"   closes the invalid-year dialog
//   "EuConsentYesButton"        consent Yes
//   "EuConsentNoButton"         consent No
// The year is typed into the input field "BirthYearInput", whose text is "BirthYearText" and hint
// "Placeholder". Every dialog starts hidden.
#pragma once

namespace pp {

class Scene;
struct MenuParts;

// Adds this part's objects and components to the menu scene.
void BuildAgeDialogs(Scene& scene, MenuParts& parts);

}  // namespace pp
