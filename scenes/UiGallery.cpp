/*
 * Builds one screen of three panels under a single canvas: widgets in the left column, the sprite
 * grid at the upper right and the sample texts below it. BuildUiGallery makes the event system,
 * camera and canvas first, and each panel function then hangs its objects under that canvas
 * through Box, SpriteImage and Label. Places are fixed numbers in canvas units, counted right and
 * down from the parent's top-left corner, so resizing one part means moving its neighbours by
 * hand. The slider and button handlers keep plain pointers to their captions and rely on these
 * living as long as the widgets do.
 */
#include "scenes/UiGallery.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scenes/GalleryTexts.h"
#include "scenes/Sprites.h"
#include "scenes/UiKit.h"

namespace pp {
namespace {

constexpr Color kInk = Color::FromBytes(34, 45, 64);
constexpr Color kMuted = Color::FromBytes(120, 130, 146);
constexpr Color kLight = Color::FromBytes(236, 240, 246);
constexpr Color kGold = Color::FromBytes(255, 206, 84);

// A rectangle placed by its top-left corner, in canvas units from its parent's top-left corner.
GameObject* Box(Scene& scene, const std::string& name, GameObject* parent, float x, float y,
                float w, float h) {
  GameObject* o = scene.CreateObject(name, parent);
  auto* r = o->AddComponent<RectTransform>();
  r->SetAnchors({0, 1}, {0, 1});
  r->SetPivot({0, 1});
  r->SetSizeDelta({w, h});
  // Anchored positions grow upwards while callers count down from the top, hence the minus: y = 68
  // puts the box's top edge 68 units below the parent's.
  r->SetAnchoredPosition({x, -y});
  return o;
}

Image* SpriteImage(GameObject* o, const Sprite& sprite, Color tint = Color::White()) {
  return UiKit::AddImage(o, sprite, tint);
}

Text* Label(GameObject* o, const std::string& content, int size, Color colour,
            TextAlign align = TextAlign::MiddleLeft, bool bold = false) {
  return UiKit::AddText(o, content, size, colour, align, bold);
}

// ---- The widgets panel ----

struct CaptionedButton {
  Button* button;
  Text* caption;
};

// Only the name, sprite, height on the panel and caption vary. Callers step y by 72, which leaves
// 8 units between buttons 64 high. The caption's box is 6 shorter than the button, so its text is
// centred 3 units above the button's middle.
CaptionedButton GalleryButton(Scene& scene, GameObject* panel, const GameSprites& sprites,
                              const char* name, std::string_view sprite, float y,
                              const std::string& caption) {
  GameObject* o = Box(scene, name, panel, 36, y, 300, 64);
  SpriteImage(o, sprites.sprite(sprite));
  auto* button = o->AddComponent<Button>();
  Text* text = Label(Box(scene, std::string(name) + " Label", o, 0, 0, 300, 58), caption, 24,
                     Color::White(), TextAlign::MiddleCenter, true);  // 58: the lip lies below
  return {button, text};
}

// Builds the tree a Slider works on: the track holds a fill area with the fill and a slide area
// with the handle, and the Slider is given the two inner rectangles to move.
void GallerySlider(Scene& scene, GameObject* panel, const GameSprites& sprites, float y) {
  Text* caption =
      Label(Box(scene, "Slider Label", panel, 36, y, 300, 22), "Slider: 60 %", 16, kInk);
  GameObject* o = Box(scene, "Slider", panel, 36, y + 28, 300, 28);
  SpriteImage(o, sprites.sprite(sprites::kSliderTrack));
  auto* slider = o->AddComponent<Slider>();
  GameObject* fillArea = scene.CreateObject("Fill Area", o);  // no rectangle: it spans the track
  GameObject* fill = scene.CreateObject("Fill", fillArea);
  auto* fillRect = fill->AddComponent<RectTransform>();
  fillRect->SetAnchors({0, 0}, {1, 1});  // the slider moves the anchors along x
  fillRect->SetSizeDelta({0, 0});
  // The fill takes no hits, so a press on the filled part reaches the track behind it.
  SpriteImage(fill, sprites.sprite(sprites::kSliderFill))->SetRaycastTarget(false);
  GameObject* handleArea = scene.CreateObject("Handle Slide Area", o);
  GameObject* handle = scene.CreateObject("Handle", handleArea);
  auto* handleRect = handle->AddComponent<RectTransform>();
  // The anchors share one x and span the full height, so 44 is the handle's whole width while 16
  // is added to the track's 28. That makes the handle a 44 x 44 square.
  handleRect->SetAnchors({0, 0}, {0, 1});
  handleRect->SetSizeDelta({44, 16});  // the track's height and 16 more
  SpriteImage(handle, sprites.sprite(sprites::kSliderHandle));
  slider->SetFillRect(fillRect);
  slider->SetHandleRect(handleRect);
  // No notification goes out, so the caption keeps the text it was made with; change this value
  // and the 60 % above together.
  slider->SetValueWithoutNotify(0.6f);
  slider->onValueChanged = [caption](float v) {
    // The cast cuts off the fraction, so half is added first to round: 0.456 becomes 46.1 and
    // shows as 46. This holds for values from zero up.
    caption->SetText("Slider: " + std::to_string(static_cast<int>(v * 100 + 0.5f)) + "\u00A0%");
  };
}

// The typed text and the placeholder get boxes of the same place and size, so the text appears
// just where the hint stood. Their width of 268 is the field's 300 less 16 at either side.
InputField* GalleryInput(Scene& scene, GameObject* panel, const GameSprites& sprites,
                         const char* name, float y, const std::string& placeholder) {
  GameObject* o = Box(scene, name, panel, 36, y, 300, 56);
  SpriteImage(o, sprites.sprite(sprites::kInputField));
  auto* field = o->AddComponent<InputField>();
  Text* shown = Label(Box(scene, std::string(name) + " Text", o, 16, 0, 268, 56), "", 22, kInk);
  Text* hint = Label(Box(scene, std::string(name) + " Placeholder", o, 16, 0, 268, 56), placeholder,
                     22, kMuted);
  field->SetTextComponent(shown);
  field->SetPlaceholder(hint);
  return field;
}

void WidgetsPanel(Scene& scene, GameObject* canvas, const GameSprites& sprites) {
  GameObject* panel = Box(scene, "Widgets Panel", canvas, 12, 12, 372, 696);
  SpriteImage(panel, sprites.sprite(sprites::kPanel));
  Label(Box(scene, "Widgets Title", panel, 36, 24, 300, 34), "UI gallery: widgets", 24, kInk,
        TextAlign::MiddleLeft, true);

  GameObject* sliced = Box(scene, "Sliced Image", panel, 36, 68, 132, 64);
  SpriteImage(sliced, sprites.sprite(sprites::kPanelDark));
  SpriteImage(Box(scene, "Coin Image", sliced, 8, 8, 48, 48), sprites.sprite(sprites::kCoin))
      ->SetPreserveAspect(true);
  Label(Box(scene, "Sliced Caption", sliced, 60, 0, 70, 64), "9-slice", 15, kLight);
  auto* plain = Box(scene, "Plain Image", panel, 180, 76, 48, 48)->AddComponent<Image>();
  plain->SetColor(Color::FromBytes(255, 156, 32));  // no sprite: a plain colour rectangle
  Label(Box(scene, "Plain Caption", panel, 236, 68, 100, 64), "plain colour", 15, kInk);

  const CaptionedButton normal =
      GalleryButton(scene, panel, sprites, "Normal Button", sprites::kButtonGreen, 148, "Normal");
  // The count lives in the closure itself, which is why the lambda has to be mutable. It is raised
  // before it is printed, so the first tap shows 1.
  normal.button->onClick = [caption = normal.caption, taps = 0]() mutable {
    caption->SetText("Tapped " + std::to_string(++taps) + "\u00D7");
  };
  Button* pressed =
      GalleryButton(scene, panel, sprites, "Pressed Button", sprites::kButtonBlue, 220, "Pressed")
          .button;
  // This is a copy of the button's colours; nothing changes on the button until the block is set
  // back.
  ColorBlock looksPressed = pressed->colors();
  looksPressed.normal = looksPressed.pressed;  // held down for the picture
  pressed->SetColors(looksPressed);
  GalleryButton(scene, panel, sprites, "Disabled Button", sprites::kButtonOrange, 292, "Disabled")
      .button->SetInteractable(false);

  GallerySlider(scene, panel, sprites, 372);
  GalleryInput(scene, panel, sprites, "Name Input", 446, "Pilot name\u2026");
  InputField* year = GalleryInput(scene, panel, sprites, "Year Input", 512, "Year of birth");
  year->SetContentType(InputField::ContentType::DigitsOnly);
  year->SetCharacterLimit(4);
  // The text keeps to both rules set just above: digits only, and exactly the four characters
  // allowed.
  year->SetText("1990");
  Label(Box(scene, "Wrapped Text", panel, 36, 580, 300, 60),
        "A text wraps inside its box and never breaks at a no-break space: 12\u00A0345\u00A0coins.",
        15, kInk, TextAlign::UpperLeft);
}

// ---- The sprite grid ----

std::string Spaced(std::string name) {  // labels wrap at the words of the sprite's name
  std::replace(name.begin(), name.end(), '_', ' ');
  return name;
}

void SpritePanel(Scene& scene, GameObject* canvas, const GameSprites& sprites) {
  // The grid ends at 28 + 13 x 64 = 860 of the panel's 872 across and at 46 + 6 x 62 = 418 of its
  // 424 down. It holds 78 sprites; a 79th would start a seventh row that runs past the panel's
  // bottom edge, so the panel or the cells must change then.
  constexpr float kCellW = 64, kCellH = 62, kLeft = 28, kTop = 46;  // six rows of 13
  constexpr int kColumns = 13;
  GameObject* panel = Box(scene, "Sprites Panel", canvas, 396, 12, 872, 424);
  SpriteImage(panel, sprites.sprite(sprites::kPanel), Color::FromBytes(92, 106, 134));
  const Texture& atlas = *sprites.texture();
  Label(Box(scene, "Sprites Title", panel, 28, 14, 800, 30),
        "Sprites: " + std::to_string(sprites.names().size()) + " in one " +
            std::to_string(atlas.width()) + "\u00D7" + std::to_string(atlas.height()) + " atlas",
        20, Color::White(), TextAlign::MiddleLeft, true);
  const auto& names = sprites.names();
  for (size_t i = 0; i < names.size(); ++i) {
    // Cells fill row by row in the table's order. Sprite 15, counted from 0, is in column 2 of row
    // 1, at x = 28 + 128 = 156 and y = 46 + 62 = 108.
    const float x = kLeft + static_cast<float>(i % kColumns) * kCellW;
    const float y = kTop + static_cast<float>(i / kColumns) * kCellH;
    // Four units less than the pitch each way leaves a gap between cells. The picture is 38 wide
    // and starts at 11, which centres it in the remaining 60.
    GameObject* cell = Box(scene, "Cell " + names[i], panel, x, y, kCellW - 4, kCellH - 4);
    auto* back = cell->AddComponent<Image>();
    back->SetColor({1, 1, 1, 0.08f});
    Image* picture =
        SpriteImage(Box(scene, "Sprite " + names[i], cell, 11, 3, 38, 38), sprites.sprite(names[i]));
    picture->SetType(Image::Type::Simple);  // the whole picture, panels too
    picture->SetPreserveAspect(true);
    Label(Box(scene, "Label " + names[i], cell, 1, 39, kCellW - 6, 20), Spaced(names[i]), 9, kLight,
          TextAlign::UpperCenter);
  }
}

// ---- The texts of the seven languages ----

void TextsPanel(Scene& scene, GameObject* canvas, const GameSprites& sprites) {
  static const char* const kTags[] = {"EN", "LT", "RU", "ES", "PT", "DE", "FR", "U+00A0", "U+2019"};
  constexpr int kSize = 14;
  constexpr float kWidth = 752, kLine = kSize * 1.2f;
  GameObject* panel = Box(scene, "Texts Panel", canvas, 396, 444, 872, 264);
  SpriteImage(panel, sprites.sprite(sprites::kPanelDark));
  const auto& texts = GalleryTexts();
  float y = 18;
  for (size_t i = 0; i < texts.size(); ++i) {
    // Tags and texts are paired by position alone, so kTags has to follow the order of
    // GalleryTexts(). A text past the last tag is labelled with its number, the tenth as 10.
    const std::string tag = i < std::size(kTags) ? kTags[i] : std::to_string(i + 1);
    Label(Box(scene, "Tag " + tag, panel, 28, y + 1, 60, kLine), tag, 11, kGold,
          TextAlign::UpperLeft, true);
    // Made one line high for now, because the real height is known only after the text has been
    // laid out at this width.
    GameObject* row = Box(scene, "Text " + tag, panel, 92, y, kWidth, kLine);
    Text* text = Label(row, texts[i], kSize, kLight, TextAlign::UpperLeft);
    const TextLayout* layout =
        text->LayoutFor({kWidth, 0});  // with a font: as many lines as it takes
    // Without a layout the row counts as one line, and a layout of no lines does too, so rows
    // never land on top of each other.
    const int lines = layout ? std::max(1, layout->lines) : 1;
    // Two lines of 16.8 make a row 35.6 high, and the next row starts 37.6 further down, which
    // leaves 2 units between them.
    row->GetComponent<RectTransform>()->SetSizeDelta({kWidth, lines * kLine + 2});
    y += lines * kLine + 4;
  }
}

}  // namespace

void BuildUiGallery(Scene& scene, const GameSprites& sprites) {
  scene.GetOrAddModule<EventSystem>();
  GameObject* camera = scene.CreateObject("Gallery Camera");
  auto* cam = camera->AddComponent<Camera>();
  cam->clear = CameraClear::SolidColor;
  cam->backgroundColor = Color::FromBytes(30, 38, 56);

  GameObject* canvas = scene.CreateObject("Gallery Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  canvas->AddComponent<GraphicRaycaster>();
  // The panels share 1280 x 720 with a margin of 12 all round. The left one ends at x = 384 and
  // the right ones run from 396 to 1268; those two meet at a gap between y = 436 and 444.
  WidgetsPanel(scene, canvas, sprites);
  SpritePanel(scene, canvas, sprites);
  TextsPanel(scene, canvas, sprites);
}

}  // namespace pp
