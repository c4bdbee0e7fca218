#include "scenes/menu/PrivacyScreenBuilder.h"

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShownWith.h"
#include "engine/ui/Text.h"
#include "hangar/MenuOwnTexts.h"
#include "scenes/Sprites.h"
#include "scenes/UiKit.h"
#include "scenes/menu/DialogBackdrop.h"
#include "scenes/menu/MenuParts.h"

namespace pp {
namespace {

using UiKit::Box;

constexpr Color kInk = Color::FromBytes(34, 45, 64);
// Centred above the banner strip and low enough to fit there on the shortest screen the game is
// held to (21:9, about 620 canvas units high); narrow enough for the narrowest (4:3, about 1100).
constexpr Vec2 kPanelSize{780, 500};
constexpr Vec2 kEntrySize{560, 86};

std::string Name(std::string_view name) { return std::string(name); }

Text* Label(Scene& s, std::string_view name, GameObject* parent, Vec2 anchor, Vec2 offset,
            Vec2 size, std::string_view text, int fontSize, int bestFit) {
  Text* t = UiKit::AddText(Box(s, Name(name), parent, anchor, offset, size), Name(text), fontSize,
                           kInk, TextAlign::MiddleCenter, true);
  t->SetBestFit(bestFit);
  t->SetEnabled(false);
  return t;
}

// A button with a caption on its face that shows and hides with the button's image.
Button* Entry(Scene& s, const GameSprites& sp, std::string_view name, std::string_view caption,
              GameObject* panel, float bottom, std::string_view face, std::string_view text) {
  Button* b = UiKit::MakeButton(s, Name(name), panel, {0.5f, 0}, {0, bottom}, kEntrySize,
                                sp.sprite(face), nullptr);
  GameObject* o = Box(s, Name(caption), &b->gameObject(), UiKit::kCentre, {0, 3},
                      {kEntrySize.x - 40, kEntrySize.y - 16});
  Text* t = UiKit::AddText(o, Name(text), 32, Color::White(), TextAlign::MiddleCenter, true);
  t->SetWrap(false);
  t->SetBestFit(16);
  t->SetRaycastTarget(false);
  ShownWith::FollowParent(*o);
  b->gameObject().GetComponent<Image>()->SetEnabled(false);
  b->SetEnabled(false);
  return b;
}

}  // namespace

void BuildPrivacyScreen(Scene& s, MenuParts& parts) {
  const GameSprites& sp = *parts.sprites;
  GameObject* canvas = parts.dialogCanvas;
  namespace T = MenuOwnTexts;

  // The panel over a dimmed layer that keeps the more menu below from taking taps.
  ShownWith* shade = AddDialogBackdrop(s, Name(T::kPrivacyPanel) + "Backdrop", canvas);
  GameObject* panel =
      Box(s, Name(T::kPrivacyPanel), canvas, UiKit::kCentre, {0, UiKit::kAboveBanner}, kPanelSize);
  Image* face = UiKit::AddImage(panel, sp.sprite(sprites::kPanel));
  face->SetEnabled(false);
  shade->leader = face;

  Label(s, T::kPrivacyTitle, panel, {0.5f, 1}, {0, -22}, {560, 58}, T::kPrivacy.en, 38, 22);
  Button* close = UiKit::MakeButton(s, Name(T::kPrivacyClose), panel, {1, 1}, {-16, -16}, {70, 70},
                                    sp.sprite(sprites::kButtonRed), nullptr);
  UiKit::Glyph(s, Name(T::kPrivacyClose) + "Icon", &close->gameObject(), sp.sprite(sprites::kCross),
               36);
  ShownWith::FollowParent(*s.Find(Name(T::kPrivacyClose) + "Icon"));
  close->gameObject().GetComponent<Image>()->SetEnabled(false);
  close->SetEnabled(false);

  Label(s, T::kAdWarningText, panel, {0.5f, 1}, {0, -92}, {700, 132}, T::kAdWarning.en, 27, 14);
  Entry(s, sp, T::kChangeConsentButton, T::kChangeConsentCaption, panel, 140, sprites::kButtonBlue,
        T::kChangeConsent.en);
  // In the consent entry's place, for a player whose ads are never personalised.
  Label(s, T::kUnderAgeText, panel, {0.5f, 0}, {0, 132}, {700, 120}, T::kUnderAge.en, 26, 14);
  Entry(s, sp, T::kSignOutButton, T::kSignOutCaption, panel, 30, sprites::kButtonOrange,
        T::kSignOut.en);
}

}  // namespace pp
