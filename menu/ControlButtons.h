// The switchboard of the menu scene: every button of the menu calls one of these handlers. They
// move the player between the drone screen and the four map screens, start a flight, open and
// close the menu's dialogs (quit, more menu, rate, difficulty, languages, tip, ad warning,
// sign-in, the prize wheel, the age gate and consent), store what is chosen in them and pass the
// hangar's actions on to the DroneChoose of "Main Camera". Every instance behaves alike: each
// call looks up the components it needs by name ("InternalServices", "Main Camera").
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace pp {

class ControlButtons : public Component {
 public:
  void Awake() override;  // takes the social page's link from the settings

  void OnRightClick();               // arrow: next drone, or next map on the map screens
  void OnLeftClick();                // arrow: previous drone, or previous map
  void OnNextClick();                // to the map screens, if the drone on show is open
  void OnBackToDroneClick();         // back to the drone screen, remembering the map left
  void OnCheckPointNextClick();      // the shown map's next checkpoint
  void OnCheckPointPreviousClick();  // the shown map's previous checkpoint
  void OnFlyClick();                 // counts the press; flies the shown map and checkpoint if open
  void OnUnlockClick();              // opens the unlock dialog for the drone on show
  void OnUnlockYesClick();           // buys the drone on show
  void OnUnlockNoClick();            // closes the unlock dialog (and the service notice)
  void OnDailyClick();               // the daily landing: a random map and checkpoint
  void ShowExitDialog();             // asks whether to quit
  void OnExitYesClick();             // ends the app
  void OnExitNoClick();              // closes the quit question
  void OnMoreMenuClick();            // the more menu, its sound icon from the saved setting
  void OnMoreMenuBackClick();        // closes the more menu
  void OnSoundClick();               // sound on or off, saved
  void OnSteadyHeightClick();        // the steady-height assist on or off, saved at once
  void ShowStar();                   // the rate dialog
  void OnRateYesClick();             // rated: closes the dialog for good, opens the store page
  void OnRateNoClick();              // closes the rate dialog for good
  void OnRateLaterClick();           // closes the rate dialog; it is asked again another time
  void OnDifficultyClick();          // the difficulty dialog
  void OnDifficultyBackClick();      // closes the difficulty dialog
  void OnBeginnerClick();            // Beginner: saved, highlighted, dialog closed
  void OnAdvancedClick();            // Advanced: saved, highlighted, dialog closed
  void OnExpertClick();              // Expert: saved, highlighted, dialog closed
  void OnLanguageClick();            // the language menu
  void OnLanguageBackClick();        // closes the language menu
  void OnLanguageClickEn();          // English for the menu, hangar and tutorial; saved
  void OnLanguageClickRu();          // Russian, likewise
  void OnLanguageClickLt();          // Lithuanian, likewise
  void OnLanguageClickEs();          // Spanish, likewise
  void OnLanguageClickPr();          // Portuguese, likewise
  void OnLanguageClickDe();          // German, likewise
  void OnLanguageClickFr();          // French, likewise
  void OnTipClick();                 // the tip dialog (its text set by whoever shows it)
  void OnTipBackClick();             // closes the tip dialog
  void OnAdWarningClick();           // "Privacy & ads": the note on ads, consent and sign-out
  void OnAdWarningBackClick();       // closes "Privacy & ads"
  void OnPrivacyConsentClick();      // asks the consent question again, over the hangar
  void OnSignOutClick();             // signs out, and no longer signs in at start
  void OnLikeUsClick();              // closes the more menu and opens the social page
  void OnLeaderboardClick();         // reports the score and shows the board, or asks to sign in
  void OnLoginShow();                // the sign-in question
  void OnLoginClick();               // signs in, now and at every start; closes the question
  void OnLoginNoClick();             // closes the sign-in question
  void ShowServiceIsNotAvailable();  // the notice, in the unlock dialog with its No button
  void ShowWheelDialog();            // opens the prize wheel
  void HideWheelDialog();            // closes the prize wheel once its prize is paid, resets it
  void HidePrizeDialog();            // closes the prize dialog
  void SpinWheel();                  // starts a spin
  void OnClickPrize();               // plays the rewarded video that earns a spin
  void ShowDialogAge();              // the age question
  void HideDialogAge();              // closes the age question
  void OnClickPlusYear();            // the year stepper one up
  void OnClickMinusYear();           // the year stepper one down
  void OnClickConfirmYear();         // confirms the typed year of birth
  void ShowInvalidYear();            // tells that the year cannot be right
  void HideInvalidYear();            // closes that message
  void ShowDialogEuConsent();        // asks whether ads may be personalised, under the game's name
  void HideDialogEuConsent();        // closes the consent question
  // The consent question under the age gate's rules: the age question instead while no age is
  // saved; false, with nothing shown, for a player under the age of consent.
  bool AskEuConsent();
  void OnEuConsentBackClick();       // closes a question about a saved answer; a first one is owed
  void OnClickEuConsentYes();        // consent: personalised ads allowed
  void OnClickEuConsentNo();         // consent: non-personalised ads only

  std::string facebookURL;  // the maker's social page, opened by the like-us button

 private:
  void EnterMapScreen(int screen);
  void ShowMapScreen(int place, bool on);  // place 1 Industrial .. 4 Havana
  void ShowTip(const std::string& text);
  void ChooseDifficulty(int difficulty);
  void ChooseLanguage(const std::string& code);
  void ShowNavigation(bool onMaps);  // Next on the drone screen, Fly and Back on the map screens
  void ClearSelection();
  void ShowSteadyHeight();   // the switch's caption and state in the saved language
  void ShowPrivacyScreen();  // with the entries the saved answers and the sign-in allow
};

}  // namespace pp
