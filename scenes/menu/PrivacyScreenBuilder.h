// Builds one part of the menu scene: the "Privacy & ads" screen that the more menu's
// "PrivacyButton" opens, over the more menu. Build it after the more menu, so it lies on top.
//
// Its panel "AdWarningDialog" holds the title "AdWarningTitle", the note "AdWarningText", the
// close button "AdWarningBackButton" and three entries, shown as the player's answers allow:
//   "PrivacyConsentButton"   asks the consent question again (caption "PrivacyConsentText")
//   "PrivacyUnderAgeText"    why a player under the age of consent has no choice, in its place
//   "PrivacySignOutButton"   signs out, for a signed-in player (caption "PrivacySignOutText")
// The buttons get no handler here (the dialogs' builder binds them). Every part starts hidden.
#pragma once

namespace pp {

class Scene;
struct MenuParts;

// Adds the screen to the menu's dialog canvas.
void BuildPrivacyScreen(Scene& scene, MenuParts& parts);

}  // namespace pp
