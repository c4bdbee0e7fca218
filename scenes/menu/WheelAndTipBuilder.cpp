#include "scenes/menu/WheelAndTipBuilder.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hangar/MenuTranslate.h"
#include "hangar/PrizeWheel.h"
#include "landing/QuickTip.h"
#include "scenes/Sprites.h"
#include "scenes/UiKit.h"
#include "scenes/menu/MenuParts.h"

namespace pp {
namespace {

using UiKit::Box;
using UiKit::kCentre;

constexpr Color kDim = {0.04f, 0.06f, 0.11f, 0.82f};
constexpr Color kGold = Color::FromBytes(255, 206, 84);
constexpr Color kInk = Color::FromBytes(34, 45, 64);
constexpr Color kLight = Color::FromBytes(236, 240, 246);

// The wheel turns about its centre under a pointer at its top. The prize table's rotation ranges
// (0-45 degrees sector 1, 45-90 sector 2, ...) put a sector edge under the pointer at rotation 0,
// as the wheel's picture has one at its top; the wheel starts half a sector round, sector 1's
// middle under the pointer.
constexpr float kStartAngle = 22.5f;
// Sized and placed so the wheel and its pointer fit between the banner's strip and the screen's
// top on the shortest canvas (21:9, about 623 units high).
constexpr float kWheelSize = 440;
constexpr Vec2 kWheelCentre{-170, 22};
constexpr float kOnWheel = kWheelSize / 470;  // the wheel's parts were laid out on a 470 wheel

Text* Label(GameObject* o, const std::string& content, int size, Color colour, TextAlign align,
            bool bold) {
  Text* t = UiKit::AddText(o, content, size, colour, align, bold);
  t->SetEnabled(false);
  return t;
}

Image* Picture(GameObject* o, const Sprite& sprite, Color tint = Color::White()) {
  Image* image = UiKit::AddImage(o, sprite, tint);
  image->SetEnabled(false);
  return image;
}

Button* HiddenButton(Scene& s, const std::string& name, GameObject* parent, Vec2 offset, Vec2 size,
                     const Sprite& sprite, Color tint = Color::White()) {
  Button* b = UiKit::MakeButton(s, name, parent, kCentre, offset, size, sprite, nullptr);
  b->gameObject().GetComponent<Image>()->SetColor(tint);
  b->gameObject().GetComponent<Image>()->SetEnabled(false);
  b->SetEnabled(false);
  return b;
}

// A point on the wheel at that angle clockwise from its top, in the wheel's own units.
Vec2 OnWheel(float clockDeg, float radius) {
  const float a = clockDeg * kDegToRad;
  return {std::sin(a) * radius, std::cos(a) * radius};
}

void BuildWheel(Scene& s, MenuParts& parts) {
  const GameSprites& sp = *parts.sprites;
  GameObject* canvas = parts.dialogCanvas;

  // The dialog's background covers the screen, so the hangar under it takes no taps.
  GameObject* fonas = s.CreateObject("PrizeWheelFonasImage", canvas);
  fonas->AddComponent<RectTransform>()->Stretch();  // the whole screen, whatever its shape
  Image* dim = fonas->AddComponent<Image>();
  dim->SetColor(kDim);
  dim->SetEnabled(false);

  GameObject* wheel = Box(s, "WheelImage", canvas, kCentre, kWheelCentre, {kWheelSize, kWheelSize});
  Picture(wheel, sp.sprite(sprites::kWheel));
  wheel->transform().SetLocalEulerAngles({0, 0, kStartAngle});  // sector 1 under the pointer
  // Sector k of the prize table is the painted sector whose middle lies k - 1 eighths and a half
  // clockwise of the picture's top.
  for (int k = 1; k <= 8; ++k) {
    const float clock = (k - 1) * 45.0f + kStartAngle;
    const std::string n = std::to_string(k);
    GameObject* coin = Box(s, "Prize" + n + "Image", wheel, kCentre, OnWheel(clock, 168 * kOnWheel),
                           Vec2(52 * kOnWheel));
    Picture(coin, sp.sprite(sprites::kCoin))->SetPreserveAspect(true);
    coin->transform().SetLocalEulerAngles({0, 0, -clock});
    // Across its sector, inside the sector's edges and short of the coin further out.
    GameObject* amount = Box(s, "Prize" + n + "Text", wheel, kCentre, OnWheel(clock, 110 * kOnWheel),
                             Vec2(76, 36) * kOnWheel);
    Text* figure = Label(amount, "0", 30, Color::White(), TextAlign::MiddleCenter, true);
    figure->SetWrap(false);
    figure->SetBestFit(14);
    amount->transform().SetLocalEulerAngles({0, 0, -clock});  // read from the rim inwards
  }

  const Vec2 tip = kWheelCentre + OnWheel(0, kWheelSize * 0.5f + 14);
  GameObject* arrow = Box(s, "WheelArrowImage", canvas, kCentre, tip, {64, 82});
  Picture(arrow, sp.sprite(sprites::kWheelPointer))->SetPreserveAspect(true);

  GameObject* caption = Box(s, "WheelText", canvas, kCentre, {330, 150}, {440, 70});
  Label(caption, "Prize wheel", 40, kGold, TextAlign::MiddleCenter, true);  // closing hides it

  Button* spin = HiddenButton(s, "WheelSpinButton", canvas, {330, -10}, {320, 110},
                              sp.sprite(sprites::kButtonGreen));
  GameObject* spinText = Box(s, "WheelSpinText", &spin->gameObject(), kCentre, {0, 4}, {300, 90});
  Label(spinText, "Spin!", 44, Color::White(), TextAlign::MiddleCenter, true)->SetWrap(false);

  // The prize dialog, to the right of the wheel so the sector under the pointer stays in view.
  GameObject* dialog = Box(s, "PrizeDialog", canvas, kCentre, {330, -10}, {400, 380});
  Picture(dialog, sp.sprite(sprites::kPanel));
  GameObject* coin = Box(s, "PrizeImage", dialog, kCentre, {0, 92}, {120, 120});
  Picture(coin, sp.sprite(sprites::kCoin))->SetPreserveAspect(true);
  GameObject* prize = Box(s, "PrizeText", dialog, kCentre, {0, -14}, {360, 80});
  Label(prize, "0", 64, kInk, TextAlign::MiddleCenter, true)->SetWrap(false);
  HiddenButton(s, "PrizeCancelButton", dialog, {0, -122}, {96, 96}, sp.sprite(sprites::kCheck),
               Color::FromBytes(46, 170, 90));

  fonas->AddComponent<PrizeWheel>();
}

void BuildQuickTip(Scene& s, MenuParts& parts) {
  // The tip slides along its holder's x: out of sight at 1000, shown it stops just right of 360.
  // The holder puts that stop under the top bar's right end, left of the carousel arrow, whatever
  // the screen's width.
  GameObject* holder =
      Box(s, "QuickTipHolder", parts.overlayCanvas, {1, 1}, {-(360 + 260 + 112), -188}, {0, 0});
  GameObject* banner = Box(s, "QuickTipDialog", holder, kCentre, {1000, 0}, {520, 112});
  banner->GetComponent<RectTransform>()->SetPivot(kCentre);
  Image* panel = UiKit::AddImage(banner, parts.sprites->sprite(sprites::kPanelDark));
  panel->SetRaycastTarget(false);  // a passing hint never takes a tap meant for the menu
  GameObject* label = Box(s, "QuickTipText", banner, kCentre, {0, 0}, {480, 96});
  UiKit::AddText(label, "", 26, kLight, TextAlign::MiddleCenter, true);
  banner->AddComponent<QuickTip>();
}

}  // namespace

void BuildWheelAndTip(Scene& s, MenuParts& parts) {
  BuildWheel(s, parts);
  BuildQuickTip(s, parts);
  parts.services->AddComponent<MenuTranslate>();
}

}  // namespace pp
