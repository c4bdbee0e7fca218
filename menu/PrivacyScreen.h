// The "Privacy & ads" screen that the more menu opens: the note on ads, the entry that asks the
// consent question again (or, for a player under the age of consent, why there is no choice) and
// sign-out for a signed-in player. It shows and hides its parts as the menu's dialogs do.
#pragma once

namespace pp {

class Scene;
class Store;

namespace PrivacyScreen {

// Whether the saved answers leave the consent open to change: not for a player under the age of
// consent, whose ads are never personalised.
bool ConsentCanChange(const Store& store);

// Shows the screen with the entries the player has: the consent entry or the under-age note, and
// sign-out only while signed in.
void Show(const Scene& scene, bool consentCanChange, bool signedIn);

// Hides every part of the screen.
void Hide(const Scene& scene);

}  // namespace PrivacyScreen
}  // namespace pp
