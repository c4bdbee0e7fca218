// Builds one part of the menu scene: the prize wheel dialog and the quick-tip banner; MenuTranslate
// on the service object.
//
// Buttons made here, with no handler (the dialogs' builder binds them):
//   "WheelSpinButton"    the spin button (starts hidden with the rest of the wheel)
//   "PrizeCancelButton"  the prize dialog's button (closes the wheel)
// The wheel's parts start hidden: the image of "PrizeWheelFonasImage" (which carries PrizeWheel),
// "WheelImage" with "Prize1Image".."Prize8Image" and "Prize1Text".."Prize8Text" on it,
// "WheelArrowImage", "WheelSpinText", "WheelText", and the prize dialog "PrizeDialog",
// "PrizeText", "PrizeImage". The banner is "QuickTipDialog" (with QuickTip) and "QuickTipText".
#pragma once

namespace pp {

class Scene;
struct MenuParts;

// Adds this part's objects and components to the menu scene.
void BuildWheelAndTip(Scene& scene, MenuParts& parts);

}  // namespace pp
