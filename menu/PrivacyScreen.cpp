/*
 * Switches the parts of one menu screen on and off in the given scene. It keeps no state: the
 * caller works out both flags and passes them to Show, while Hide needs none because it turns off
 * the optional parts whichever were on.
 */
#include "menu/PrivacyScreen.h"

#include "engine/store/Store.h"
#include "hangar/MenuOwnTexts.h"
#include "menu/MenuDialog.h"
#include "state/Keys.h"

namespace pp {
namespace PrivacyScreen {
namespace {

// The parts every player sees; the entries' captions show with their buttons' images.
constexpr DialogPart kAlways[] = {{MenuOwnTexts::kPrivacyPanel, "i"},
                                  {MenuOwnTexts::kPrivacyTitle, "t"},
                                  {MenuOwnTexts::kAdWarningText, "t"},
                                  {MenuOwnTexts::kPrivacyClose, "bi"}};

}  // namespace

bool ConsentCanChange(const Store& store) {
  return store.GetInt(keys::kKvTagForUnderAgeOfConsent) != 1;
}

void Show(const Scene& scene, bool consentCanChange, bool signedIn) {
  ShowDialogParts(scene, kAlways, true);
  ShowComponents(scene, MenuOwnTexts::kChangeConsentButton, "bi", consentCanChange);
  // Takes the opposite flag to the button above, so exactly one of the two is on and a second Show
  // with another answer swaps them without a Hide between.
  ShowComponents(scene, MenuOwnTexts::kUnderAgeText, "t", !consentCanChange);
  ShowComponents(scene, MenuOwnTexts::kSignOutButton, "bi", signedIn);
}

void Hide(const Scene& scene) {
  ShowComponents(scene, MenuOwnTexts::kSignOutButton, "bi", false);
  ShowComponents(scene, MenuOwnTexts::kUnderAgeText, "t", false);
  ShowComponents(scene, MenuOwnTexts::kChangeConsentButton, "bi", false);
  ShowDialogParts(scene, kAlways, false);
}

}  // namespace PrivacyScreen
}  // namespace pp
