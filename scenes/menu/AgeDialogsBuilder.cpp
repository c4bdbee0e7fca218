/*
 * Builds three hidden dialogs on the dialog canvas and puts the Age component on the service
 * object. Small helpers create each text, picture and button in a switched-off state, and
 * DialogPanel pairs each dialog's panel with a backdrop that follows it. BuildAgeDialogs adds Age
 * first, because the age dialog stores its typed-text label in that component. The buttons get no
 * click handler here; later code finds them by object name, so the name strings are part of the
 * contract.
 */
#include "scenes/menu/AgeDialogsBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menu/Age.h"
#include "engine/ui/ShownWith.h"
#include "scenes/Sprites.h"
#include "scenes/UiKit.h"
#include "scenes/menu/DialogBackdrop.h"
#include "scenes/menu/MenuParts.h"
#include "state/GameSettings.h"

namespace pp {
namespace {

using UiKit::Box;
using UiKit::kCentre;

constexpr Color kInk = Color::FromBytes(34, 45, 64);
constexpr Color kHint = Color::FromBytes(128, 138, 154);
constexpr Color kBlue = Color::FromBytes(38, 110, 214);
constexpr Color kWarn = Color::FromBytes(214, 58, 44);
constexpr Color kGold = Color::FromBytes(240, 176, 40);
constexpr int kYearCharacters = 12;  // room for a sign, spaces and more digits than any year

// Every label starts disabled. Apart from the backdrops and the year steppers, nothing built here
// follows its dialog's panel, so whatever opens a dialog must also enable its texts and buttons.
Text* Label(Scene& s, const std::string& name, GameObject* parent, Vec2 offset, Vec2 size,
            const std::string& content, int fontSize, Color colour, bool bold) {
  Text* t = UiKit::AddText(Box(s, name, parent, kCentre, offset, size), content, fontSize, colour,
                           TextAlign::MiddleCenter, bold);
  t->SetEnabled(false);
  return t;
}

// Serves both as a dialog's background and as a plain picture inside one, such as the consent
// dialog's lock.
Image* Panel(Scene& s, const std::string& name, GameObject* parent, Vec2 offset, Vec2 size,
             const Sprite& sprite, Color tint = Color::White()) {
  Image* image = UiKit::AddImage(Box(s, name, parent, kCentre, offset, size), sprite, tint);
  image->SetEnabled(false);
  return image;
}

// A dialog's panel over the dimmed layer that blocks the screen below while the panel shows.
Image* DialogPanel(Scene& s, const std::string& name, GameObject* canvas, Vec2 size, const Sprite& sprite) {
  ShownWith* shade = AddDialogBackdrop(s, name + "Backdrop", canvas);
  Image* panel = Panel(s, name, canvas, {0, 0}, size, sprite);
  // The leader can only be set now, since the backdrop has to be created before the panel it
  // follows.
  shade->leader = panel;
  return panel;
}

// Disables the image and the button separately, so the control is neither drawn nor pressable;
// showing it again means enabling both.
Button* HiddenButton(Scene& s, const std::string& name, GameObject* parent, Vec2 offset, Vec2 size,
                     const Sprite& sprite, Color tint = Color::White()) {
  Button* b = UiKit::MakeButton(s, name, parent, kCentre, offset, size, sprite, nullptr);
  // Relies on MakeButton placing the Image on the same object as the Button; the result is used
  // without a null check.
  Image* image = b->gameObject().GetComponent<Image>();
  image->SetColor(tint);
  image->SetEnabled(false);
  b->SetEnabled(false);
  return b;
}

void BuildAgeDialog(Scene& s, const GameSprites& sp, GameObject* canvas, Age& age) {
  Image* dialog = DialogPanel(s, "AgeDialog", canvas, {800, 480}, sp.sprite(sprites::kPanel));
  GameObject* d = &dialog->gameObject();
  Label(s, "AgeQuestion", d, {0, 160}, {740, 100}, "WHICH YEAR WERE YOU BORN IN?", 34, kInk, true);

  GameObject* year = Box(s, "BirthYearInput", d, kCentre, {0, 30}, {320, 92});
  UiKit::AddImage(year, sp.sprite(sprites::kInputField))->SetEnabled(false);
  auto* field = year->AddComponent<InputField>();
  field->SetEnabled(false);  // first: a live field would show its placeholder at once
  field->SetCharacterLimit(kYearCharacters);
  // The text box is 290 wide inside the 320 wide input picture, which leaves 15 units free on
  // either side.
  Text* typed = Label(s, "BirthYearText", year, {0, 0}, {290, 80}, "", 44, kInk, true);
  typed->SetWrap(false);
  Text* hint = Label(s, "Placeholder", year, {0, 0}, {300, 80}, "Enter year...", 28, kHint, false);
  hint->SetWrap(false);
  field->SetTextComponent(typed);
  field->SetPlaceholder(hint);

  // The year stepper, for players without a keyboard at hand.
  const char* stepperNames[] = {"BirthYearMinusButton", "BirthYearPlusButton"};
  const std::string_view stepperSprites[] = {sprites::kCarouselLeft, sprites::kCarouselRight};
  // The first pass puts the minus button at x -240, the second the plus button at 240. Each is 96
  // wide, so its inner edge lies at 192, clear of the input box that ends at 160.
  for (int i = 0; i < 2; ++i) {
    Button* b = HiddenButton(s, stepperNames[i], d, {i == 0 ? -240.0f : 240.0f, 30}, {96, 96},
                             sp.sprite(stepperSprites[i]), kBlue);
    b->gameObject().AddComponent<ShownWith>()->leader = dialog;
  }

  Button* confirm =
      HiddenButton(s, "ConfirmButton", d, {0, -145}, {340, 104}, sp.sprite(sprites::kButtonGreen));
  Label(s, "ConfirmText", &confirm->gameObject(), {0, 4}, {320, 90}, "Confirm", 38, Color::White(),
        true)
      ->SetWrap(false);

  // Age is given the label that displays the typed year, not the InputField, so this label must
  // stay the field's text component.
  age.yearBornText = typed;
}

void BuildInvalidYearDialog(Scene& s, const GameSprites& sp, GameObject* canvas) {
  Image* dialog = DialogPanel(s, "DialogInvalidYear", canvas, {560, 320}, sp.sprite(sprites::kPanel));
  GameObject* d = &dialog->gameObject();
  Label(s, "TextInvalidYear", d, {0, 56}, {500, 110}, "Invalid year.", 40, kWarn, true);
  HiddenButton(s, "ButtonInvalidYearCancel", d, {0, -84}, {100, 100}, sp.sprite(sprites::kCross),
               kInk);
}

void BuildConsentDialog(Scene& s, const GameSprites& sp, GameObject* canvas) {
  // Asked again from "Privacy & ads" while the banner shows: centred above the banner strip, low
  // enough to fit there on a 21:9 screen (about 620 canvas units high) and narrow enough for 4:3.
  Image* dialog =
      DialogPanel(s, "EuConsentDialog", canvas, {1040, 510}, sp.sprite(sprites::kPanel));
  // DialogPanel centres every panel, so the position is replaced afterwards. The contents are
  // children of the panel and move with it; the backdrop is a sibling and keeps covering the whole
  // screen.
  dialog->gameObject().GetComponent<RectTransform>()->SetAnchoredPosition({0, UiKit::kAboveBanner});
  GameObject* d = &dialog->gameObject();
  Panel(s, "EuConsentImage", d, {-450, 210}, {64, 64}, sp.sprite(sprites::kLock), kGold)
      ->SetPreserveAspect(true);
  // The title comes from the settings, so its length is not known here; best fit lets it shrink
  // from 40 down to 24.
  const std::string title = settings::Get(s.services().settings, settings::kProductName);
  Label(s, "EuConsentGameTitle", d, {0, 210}, {760, 56}, title, 40, kInk, true)->SetBestFit(24);
  Label(s, "EuConsentQuestion1", d, {0, 140}, {980, 76},
        "We care about your privacy and data security. We keep this game free by showing ads.", 23,
        kInk, false)
      ->SetBestFit(14);
  Label(s, "EuConsentQuestion2", d, {0, 76}, {980, 48},
        "Can we continue to use your data to tailor ads for you?", 25, kInk, true)
      ->SetBestFit(14);
  Label(s, "EuConsentQuestion3", d, {0, -12}, {980, 116},
        "You can change your choice anytime for this game in app settings. Our partners will "
        "collect data and use unique identifier on your device to show you ads.",
        20, kInk, false)
      ->SetBestFit(12);
  Button* yes = HiddenButton(s, "EuConsentYesButton", d, {0, -112}, {880, 72},
                             sp.sprite(sprites::kButtonGreen));
  Label(s, "EuConsentYesText", &yes->gameObject(), {0, 3}, {850, 60},
        "Yes, continue to see relevant ads", 25, Color::White(), true)
      ->SetBestFit(14);
  // This button spans y -229 to -163 and the Yes button -148 to -76: 15 units between them, and 26
  // above the panel's lower edge at -255.
  Button* no = HiddenButton(s, "EuConsentNoButton", d, {0, -196}, {880, 66},
                            sp.sprite(sprites::kButtonGrey));
  Label(s, "EuConsentNoText", &no->gameObject(), {0, 3}, {850, 56},
        "No, see ads that are less relevant", 24, Color::White(), false)
      ->SetBestFit(14);
}

}  // namespace

void BuildAgeDialogs(Scene& s, MenuParts& parts) {
  auto* age = parts.services->AddComponent<Age>();
  // The stepper covers the years the gate accepts, from the local year of the build day.
  const Device* device = s.services().device;
  const int year = device ? device->Today().year : 0;
  // With a current year of 2000 the range is 1901 to 1994 and the stepper starts at 1982. Only
  // whole years are compared; month and day play no part.
  age->minYear = year - 99;
  age->maxYear = year - 6;
  age->selectedYear = year - 18;  // where the stepper starts

  // Creation order is also stacking order on the shared canvas, so the invalid-year dialog and its
  // backdrop lie over the age dialog.
  BuildAgeDialog(s, *parts.sprites, parts.dialogCanvas, *age);
  BuildInvalidYearDialog(s, *parts.sprites, parts.dialogCanvas);
  BuildConsentDialog(s, *parts.sprites, parts.dialogCanvas);
}

}  // namespace pp
