#include "scenes/maps/TutorialOverlay.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "landing/Controls.h"
#include "landing/Tutorial.h"
#include "scenes/Sprites.h"
#include "scenes/UiKit.h"

namespace pp {
namespace {

using UiKit::Box;
using UiKit::kCentre;

constexpr Color kInk = Color::FromBytes(34, 45, 64);
constexpr Color kLight = Color::FromBytes(236, 240, 246);

// The dialogs sit between the two control pads (300 units at most, narrower beside the banner on
// 4:3 screens), so neither pad is ever covered; the pads' lit pictures are their own images.
constexpr Vec2 kDialogSize{620, 300};
constexpr float kDialogLift = 40;     // above the middle: clear of the pads' top rows
// The missions' row fills the top row between the battery (its right edge 298 units from the
// left) and the skip button (296 from the right), with a gap to each, so it fits on every screen
// shape: its three boxes share it, 210 units each at 16:9, narrower on a 4:3 screen.
constexpr float kMissionRowLeft = 298 + 12;
constexpr float kMissionRowRight = 296 + 12;
constexpr float kMissionGap = 10;

Text* Label(GameObject* o, int size, Color colour, TextAlign align, bool bold) {
  Text* t = UiKit::AddText(o, "", size, colour, align, bold);
  t->SetRaycastTarget(false);
  return t;
}

void AddSkipButton(Scene& s, GameObject* canvas, Controls& controls, const GameSprites& sprites) {
  // Left of the pause button, clear of the descent indicator below it.
  Button* skip = UiKit::MakeButton(s, "SkipButton", canvas, {1, 1}, {-126, -20}, {170, 76},
                                   sprites.sprite(sprites::kButtonOrange),
                                   [&controls] { controls.OnClickSkip(); });
  Text* label = Label(Box(s, "SkipText", &skip->gameObject(), kCentre, {0, 4}, {150, 60}), 30,
                      Color::White(), TextAlign::MiddleCenter, true);
  label->SetWrap(false);
  label->SetBestFit(16);
}

// A rectangle stretched between two anchors of its parent, inset from them in canvas units.
GameObject* Stretched(Scene& s, const std::string& name, GameObject* parent, Vec2 anchorMin,
                      Vec2 anchorMax, Vec2 insetMin, Vec2 insetMax) {
  GameObject* o = s.CreateObject(name, parent);
  auto* r = o->AddComponent<RectTransform>();
  r->SetAnchors(anchorMin, anchorMax);
  r->SetSizeDelta(-(insetMin + insetMax));
  r->SetAnchoredPosition(0.5f * (insetMin - insetMax));
  return o;
}

void AddMissions(Scene& s, GameObject* canvas, const GameSprites& sprites) {
  GameObject* row = s.CreateObject("Missions", canvas);  // 64 high, 16 under the top
  auto* rowRect = row->AddComponent<RectTransform>();
  rowRect->SetAnchors({0, 1}, {1, 1});
  rowRect->SetPivot({0.5f, 1});
  rowRect->SetSizeDelta({-(kMissionRowLeft + kMissionRowRight), 64});
  rowRect->SetAnchoredPosition({0.5f * (kMissionRowLeft - kMissionRowRight), -16});
  for (int i = 1; i <= 3; ++i) {
    const std::string n = std::to_string(i);
    const float from = static_cast<float>(i - 1) / 3, to = static_cast<float>(i) / 3;
    const float inset = 0.5f * kMissionGap;
    GameObject* box = Stretched(s, "Mission" + n, row, {from, 0}, {to, 1}, {inset, 0}, {inset, 0});
    UiKit::AddImage(box, sprites.sprite(sprites::kPanelDark))->SetRaycastTarget(false);
    Image* mark =
        UiKit::AddImage(Box(s, "Mission" + n + "Indicator", box, {0, 0.5f}, {10, 0}, {44, 44}),
                        sprites.sprite(sprites::kMissionOpen));
    mark->SetPreserveAspect(true);
    mark->SetRaycastTarget(false);
    Text* name = Label(Stretched(s, "Mission" + n + "Text", box, {0, 0}, {1, 1}, {62, 4}, {10, 4}),
                       28, kLight, TextAlign::MiddleLeft, true);
    name->SetWrap(false);
    name->SetBestFit(14);
  }
}

void AddDialog(Scene& s, GameObject* canvas, int number, void (Controls::*handler)(),
               Controls& controls, const GameSprites& sprites) {
  const std::string n = std::to_string(number);
  GameObject* dialog = Box(s, "DialogTut" + n, canvas, kCentre, {0, kDialogLift}, kDialogSize);
  Image* panel = UiKit::AddImage(dialog, sprites.sprite(sprites::kPanel));
  Text* text = Label(Box(s, "TextTut" + n, dialog, {0.5f, 1}, {0, -26}, {550, 140}), 32, kInk,
                     TextAlign::MiddleCenter, false);
  text->SetBestFit(20);
  // One picture with its tick, so hiding the button's image hides all of it.
  Button* ok = UiKit::MakeButton(s, "NoButtonTut" + n, dialog, {0.5f, 0}, {0, 22}, {110, 110},
                                 sprites.sprite(sprites::kButtonOk),
                                 [&controls, handler] { (controls.*handler)(); });
  // Hidden until the tutorial shows it.
  panel->SetEnabled(false);
  text->SetEnabled(false);
  ok->SetEnabled(false);
  ok->gameObject().GetComponent<Image>()->SetEnabled(false);
}

}  // namespace

void AddTutorialOverlay(Scene& s, GameObject& camera, Controls& controls, Tutorial& tutorial,
                        const GameSprites& sprites) {
  GameObject* canvas = UiKit::MakeCanvas(s, "CanvasTut", &camera, 2);  // over the flight HUD
  AddSkipButton(s, canvas, controls, sprites);
  AddMissions(s, canvas, sprites);
  AddDialog(s, canvas, 1, &Controls::OnClickTut1, controls, sprites);
  AddDialog(s, canvas, 2, &Controls::OnClickTut2, controls, sprites);
  AddDialog(s, canvas, 3, &Controls::OnClickTut3, controls, sprites);
  AddDialog(s, canvas, 4, &Controls::OnClickTut4, controls, sprites);

  tutorial.tuscias = sprites.sprite(sprites::kMissionOpen);
  tutorial.zalias = sprites.sprite(sprites::kMissionDone);
  tutorial.controlRightAllActive = sprites.sprite(sprites::kPadRightLit);
  tutorial.controlRightRotationActive = sprites.sprite(sprites::kPadRightYawLit);
  tutorial.controlLeftAllActive = sprites.sprite(sprites::kPadLeftLit);
}

}  // namespace pp
