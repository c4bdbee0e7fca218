#include "scenes/menu/HangarBuilder.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hangar/DroneChoose.h"
#include "hangar/MenuOwnTexts.h"
#include "scenes/DroneModels.h"
#include "scenes/Sprites.h"
#include "scenes/UiKit.h"
#include "scenes/maps/PadPositions.h"
#include "scenes/maps/SceneryKit.h"
#include "engine/ui/ShownWith.h"
#include "scenes/menu/MapPictureLoader.h"
#include "scenes/menu/MapPictures.h"
#include "scenes/menu/HangarFraming.h"
#include "scenes/menu/MenuLayout.h"
#include "scenes/menu/MenuParts.h"
#include "scenes/menu/Turntable.h"
#include "state/Map.h"

namespace pp {
namespace {

using SceneryKit::Parts;
namespace P = SceneryKit::Palette;

constexpr float kSpacing = 35.0f;  // between two drones, along the camera's own x axis
// The drones stand a little right of the camera's line: the properties panel takes the screen's
// left, so the free space the drone is framed in lies right of the screen's centre.
constexpr float kDroneAside = 0.45f;
constexpr float kStandHeight = 0.55f;
constexpr float kPlateTop = 0.075f;  // the turning plate's face, above its own origin
constexpr Color kInk = Color::FromBytes(34, 45, 64);
constexpr Color kLight = Color::FromBytes(240, 244, 250);
constexpr Color kGoldText = Color::FromBytes(255, 214, 80);
constexpr int kSmallestLabel = 12;  // a label shrinks to fit its box, down to this size
constexpr const char* kPropertiesPanel = "DronePropertiesPanel";
constexpr const char* kRightButton = "RightButton";
constexpr const char* kLeftButton = "LeftButton";
constexpr const char* kLockMap = "ButtonLockMap";
// The daily button stands over the Fly button, clear of the banner: its left edge and bottom from
// the screen's bottom-right corner, and its size.
constexpr Rect kDaily{-194, 118, 150, 104};

// ---- The hall ---------------------------------------------------------------------------------

// A piece of the hall that never moves. Not merged into the scene's static batch: the whole hall
// would be one batch there (it fits in one of the batch squares), drawn whole though the camera
// sees one bay of seven; on its own each piece is culled by the camera's view.
GameObject* StaticMesh(Scene& s, const std::string& name, const Mesh& mesh, const Vec3& at) {
  GameObject* o = s.CreateObject(name);
  o->transform().SetPosition(at);
  auto* r = o->AddComponent<MeshRenderer>();
  r->mesh = std::make_shared<Mesh>(mesh);
  return o;
}

// One bay of the hall around a drone: floor, back wall with ribs and stripes, roof beams, lamps.
void AddBay(Parts& hall, float cx) {
  const float half = kSpacing * 0.5f;
  // The floor: large polished tiles, darker along the bay's edges.
  SceneryKit::Ground(hall, cx - half, cx + half, -14.0f, 13.0f, 2.5f, 0.0f, {}, [cx](float x, float z) {
    const int i = static_cast<int>(std::floor((x - cx) / 2.5f)) + static_cast<int>(std::floor(z / 2.5f));
    const Color base = Color::FromBytes(112, 118, 126);
    return (i & 1) ? base : SceneryKit::Shade(base, 0.9f);
  });
  // A painted ring round the stand and a walkway line toward the camera.
  hall.Cylinder({cx + kDroneAside, 0.005f, 0}, 1.9f, 0.02f, P::Hazard, 40);
  hall.Cylinder({cx + kDroneAside, 0.01f, 0}, 1.72f, 0.02f, Color::FromBytes(80, 86, 94), 40);
  for (float side : {-1.0f, 1.0f}) hall.Box({cx + side * 9.0f, 0.012f, -1.0f}, {0.25f, 0.02f, 26.0f}, P::Hazard);

  // The back wall: panels, ribs, a dark stripe and a hazard band at its foot.
  hall.Block({cx, 0, 12.5f}, {kSpacing, 11.0f, 0.6f}, Color::FromBytes(150, 160, 172));
  hall.Block({cx, 0, 12.1f}, {kSpacing, 1.1f, 0.2f}, SceneryKit::Shade(P::DarkSteel, 0.8f));
  for (int k = 0; k < 7; ++k) {
    const float x = cx - half + 2.5f + k * 5.0f;
    hall.Block({x, 1.1f, 12.05f}, {0.22f, 9.9f, 0.3f}, Color::FromBytes(126, 136, 148));
  }
  for (int k = 0; k < 14; ++k) {  // the diagonal hazard band
    const float x = cx - half + 1.25f + k * 2.5f;
    hall.Box({x, 1.35f, 11.98f}, {1.25f, 0.45f, 0.05f}, (k & 1) ? P::Hazard : Color::FromBytes(40, 40, 44));
  }
  // A sign board, clear of the ribs, for the drone's name (AddNameSign).
  hall.Block({cx, 3.2f, 11.8f}, {9.0f, 2.2f, 0.1f}, Color::FromBytes(52, 98, 170));
  hall.Block({cx, 3.35f, 11.74f}, {8.6f, 0.25f, 0.05f}, kLight);
  hall.Block({cx, 4.95f, 11.74f}, {8.6f, 0.25f, 0.05f}, kLight);

  // Pillars framing the bay, and the roof: beams across, a ridge along, lamps hanging.
  for (float side : {-1.0f, 1.0f}) {
    hall.Block({cx + side * 11.0f, 0, 10.8f}, {1.2f, 11.0f, 1.2f}, P::DarkSteel);
    hall.Block({cx + side * 11.0f, 0, 10.8f}, {1.4f, 0.6f, 1.4f}, P::Hazard);
  }
  hall.Block({cx, 11.0f, -1.0f}, {kSpacing, 0.4f, 28.0f}, Color::FromBytes(70, 76, 84));  // the roof
  for (int k = 0; k < 7; ++k) {
    const float x = cx - half + 2.5f + k * 5.0f;
    hall.Box({x, 10.4f, -1.0f}, {0.35f, 0.8f, 27.0f}, P::Steel);
  }
  for (float z : {-6.0f, 0.0f, 6.0f}) hall.Box({cx, 10.1f, z}, {kSpacing, 0.3f, 0.3f}, P::DarkSteel);
  for (float x : {-6.0f, 0.0f, 6.0f}) {
    for (float z : {-3.0f, 4.0f}) {
      hall.Box({cx + x, 9.9f, z}, {0.05f, 0.8f, 0.05f}, P::DarkSteel);  // the cable
      hall.Box({cx + x, 9.4f, z}, {2.4f, 0.25f, 0.7f}, P::DarkSteel);
      hall.Box({cx + x, 9.26f, z}, {2.2f, 0.04f, 0.5f}, Color::FromBytes(255, 250, 226));  // lit tube
    }
  }
}

// ---- The drones' names on the signs ----------------------------------------------------------

// Five-by-seven dot-matrix capitals, a row per byte from the top, the leftmost dot in bit 4: the
// letters the drones' names use.
const uint8_t* DotGlyph(char c) {
  struct Glyph {
    char c;
    uint8_t rows[7];
  };
  static constexpr Glyph kGlyphs[] = {
      {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
      {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
      {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
      {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
      {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
      {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
      {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
      {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}}, {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
      {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}}, {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},
      {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}}, {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}},
  };
  for (const Glyph& g : kGlyphs) {
    if (g.c == c) return g.rows;
  }
  return nullptr;
}

// Drone n's name lit on the sign of its bay, as the dots of a lamp board: the carousel brings
// each bay, and so each name, before the camera with its drone.
void AddNameSign(Scene& s, int number) {
  const std::string_view name = MenuOwnTexts::DroneName(number);
  if (name.empty()) return;
  const int columns = static_cast<int>(name.size()) * 6 - 1;
  const float pitch = std::min(0.17f, 8.0f / static_cast<float>(columns));  // on the board's 8.6
  const float cx = (number - 1) * kSpacing, top = 4.27f + 3.0f * pitch, z = 11.7f;  // before the board
  const Color lit = Color::FromBytes(255, 206, 92);
  Parts dots;
  for (size_t i = 0; i < name.size(); ++i) {
    const uint8_t* rows = DotGlyph(name[i]);
    if (!rows) continue;
    for (int row = 0; row < 7; ++row) {
      for (int col = 0; col < 5; ++col) {
        if (!(rows[row] & (0x10 >> col))) continue;
        const float x = cx + (static_cast<float>(i * 6 + col) - (columns - 1) * 0.5f) * pitch;
        dots.Box({x, top - row * pitch, z}, {pitch * 0.8f, pitch * 0.8f, 0.03f}, lit);
      }
    }
  }
  StaticMesh(s, "DroneNameSign" + std::to_string(number), dots.Build(), Vec3(0));
}

// One piece per bay (its share of the end walls included), in world coordinates.
void BuildHall(Scene& s) {
  const float half = kSpacing * 0.5f, last = (DroneModels::kCount - 1) * kSpacing;
  const Color wall = Color::FromBytes(140, 150, 162);
  for (int n = 0; n < DroneModels::kCount; ++n) {
    Parts bay;
    const float cx = n * kSpacing;
    AddBay(bay, cx);
    if (n == 0) bay.Block({-half, 0, -1.0f}, {0.6f, 11.0f, 28.0f}, wall);
    if (n == DroneModels::kCount - 1) bay.Block({last + half, 0, -1.0f}, {0.6f, 11.0f, 28.0f}, wall);
    bay.Block({cx, 0, -14.5f}, {kSpacing, 11.0f, 0.6f}, wall);  // the wall behind the camera
    StaticMesh(s, "HangarHall" + std::to_string(n + 1), bay.Build(), Vec3(0));
  }
}

// A stand: a fixed steel pedestal and a turning plate carrying the drone.
void AddStand(Scene& s, int number) {
  const float x = (number - 1) * kSpacing + kDroneAside;
  Parts pedestal;
  pedestal.Cylinder({0, 0, 0}, 0.95f, 0.12f, P::DarkSteel, 32);
  pedestal.Cylinder({0, 0.12f, 0}, 0.62f, kStandHeight - 0.2f, Color::FromBytes(60, 66, 76), 32);
  pedestal.Cylinder({0, kStandHeight - 0.1f, 0}, 0.86f, 0.06f, P::Hazard, 32);
  StaticMesh(s, "Stand" + std::to_string(number), pedestal.Build(), {x, 0, 0});

  GameObject* plate = s.CreateObject("Turntable" + std::to_string(number));
  plate->transform().SetPosition({x, kStandHeight - 0.04f, 0});
  Parts top;
  top.Cylinder({0, 0, 0}, 0.82f, 0.07f, Color::FromBytes(200, 206, 214), 32);
  top.Box({0, 0.075f, 0}, {1.5f, 0.01f, 0.08f}, Color::FromBytes(60, 66, 76));  // shows the turning
  auto* r = plate->AddComponent<MeshRenderer>();
  r->mesh = std::make_shared<Mesh>(top.Build());
  auto* turn = plate->AddComponent<Turntable>();
  turn->degreesPerSecond = (number & 1) ? 14.0f : -14.0f;

  if (GameObject* drone = DroneModels::BuildDrone(s, number)) {
    drone->transform().SetParent(&plate->transform(), false);
    drone->transform().SetLocalEulerAngles({0, 150.0f, 0});  // the nose turned toward the camera
    // Its feet on the plate: legs neither sunk into the stand nor floating above it.
    float lowest = 0.0f;
    if (auto* body = drone->GetComponent<MeshRenderer>(); body && body->mesh) lowest = body->mesh->bounds().min.y;
    drone->transform().SetLocalPosition({0, kPlateTop - lowest, 0});
  }
}

// ---- UI helpers ------------------------------------------------------------------------------

// A one-line label that shrinks to its box: the translated texts differ a lot in length.
GameObject* Label(Scene& s, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 offset, Vec2 size,
                  const std::string& text, int fontSize, Color colour, TextAlign align, bool bold = true) {
  GameObject* o = UiKit::Box(s, name, parent, anchor, offset, size);
  Text* t = UiKit::AddText(o, text, fontSize, colour, align, bold);
  t->SetWrap(false);
  t->SetBestFit(kSmallestLabel);
  return o;
}

Button* HandlerlessButton(Scene& s, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 offset, Vec2 size,
                          const Sprite& sprite) {
  return UiKit::MakeButton(s, name, parent, anchor, offset, size, sprite, nullptr);
}

// An icon on a button that hides with the button's image.
void FollowingGlyph(Scene& s, GameObject* button, const Sprite& sprite, float size) {
  UiKit::Glyph(s, button->name() + "Icon", button, sprite, size);
  ShownWith::FollowParent(button->transform().GetChild(button->transform().childCount() - 1)->gameObject());
}

void Hide(GameObject* o) {
  if (auto* i = o->GetComponent<Image>()) i->SetEnabled(false);
  if (auto* b = o->GetComponent<Button>()) b->SetEnabled(false);
  if (auto* t = o->GetComponent<Text>()) t->SetEnabled(false);
}

GameObject* MapCanvas(Scene& s, const std::string& name, GameObject* parent, int order) {
  GameObject* canvas = UiKit::MakeCanvas(s, name, parent, order);
  canvas->GetComponent<Canvas>()->SetEnabled(false);  // the drone screen shows first
  return canvas;
}

// ---- The screens -----------------------------------------------------------------------------

// The gold and the round buttons along the top: above the map screens, so every screen has them.
void BuildTopBar(Scene& s, MenuParts& parts) {
  const GameSprites& sp = *parts.sprites;
  GameObject* bar = UiKit::MakeCanvas(s, "MenuTopCanvas", parts.screenCanvas, 7);

  // The gold, top left.
  GameObject* gold = UiKit::Box(s, "GoldPanel", bar, {0, 1}, {24, -20}, {250, 64});
  UiKit::AddImage(gold, sp.sprite(sprites::kPanelDark));
  UiKit::AddImage(UiKit::Box(s, "GoldCoin", gold, {0, 0.5f}, {12, 0}, {44, 44}), sp.sprite(sprites::kCoin))
      ->SetPreserveAspect(true);
  Label(s, "OverallScore", gold, {0, 0.5f}, {66, 2}, {172, 48}, "0", 32, kGoldText, TextAlign::MiddleLeft);

  // The round buttons, top right: more menu, leaderboard, prize wheel, quit.
  struct Corner {
    const char* name;
    std::string_view face, icon;
  };
  const Corner corner[] = {{"MoreMenuButton", sprites::kButtonBlue, sprites::kGear},
                           {"LeaderboardButton", sprites::kButtonBlue, sprites::kLeaderboard},
                           {"PrizeWheelButton", sprites::kButtonOrange, sprites::kStar},
                           {"QuitButton", sprites::kButtonRed, sprites::kCross}};
  for (int i = 0; i < 4; ++i) {
    Button* b = HandlerlessButton(s, corner[i].name, bar, {1, 1}, {-24.0f - (3 - i) * 84.0f, -20}, {74, 74},
                                  sp.sprite(corner[i].face));
    FollowingGlyph(s, &b->gameObject(), sp.sprite(corner[i].icon), corner[i].icon == sprites::kStar ? 50.0f : 42.0f);
  }
  // The prize button says what it offers, on a dark tag under it that shows and hides with it.
  GameObject* prize = s.Find("PrizeWheelButton");
  GameObject* tag = UiKit::Box(s, "PrizeWheelButtonTag", prize, {0.5f, 0}, {0, -30}, {100, 30});
  UiKit::AddImage(tag, sp.sprite(sprites::kPanelDark))->SetRaycastTarget(false);
  ShownWith::FollowParent(*tag);
  GameObject* caption = Label(s, std::string(MenuOwnTexts::kPrizeCaption), tag, UiKit::kCentre, {0, 1},
                              {92, 26}, "Prize", 20, kGoldText, TextAlign::MiddleCenter);
  caption->GetComponent<Text>()->SetRaycastTarget(false);
  ShownWith::FollowParent(*caption);
}

void BuildDroneScreen(Scene& s, MenuParts& parts) {
  const GameSprites& sp = *parts.sprites;
  GameObject* screen = parts.screenCanvas;

  // The drone's properties, bottom left.
  GameObject* props = UiKit::Box(s, kPropertiesPanel, screen, {0, 0}, {24, 116}, {420, 196});  // above the banner
  UiKit::AddImage(props, sp.sprite(sprites::kPanelDark));
  const char* labels[] = {"DronePropertiesTextStability", "DronePropertiesTextSpeed", "DronePropertiesTexAltitude",
                          "DronePropertiesTextAcceleration"};
  const char* images[] = {"DronePropertiesImageStability", "DronePropertiesImageSpeed",
                          "DronePropertiesImageAltitude", "DronePropertiesImageAcceleration"};
  const char* english[] = {"Handling", "Speed", "Altitude", "Acceleration"};
  for (int i = 0; i < 4; ++i) {
    const float y = -20.0f - i * 40.0f;
    Label(s, labels[i], props, {0, 1}, {20, y}, {158, 34}, english[i], 20, kLight, TextAlign::MiddleLeft);
    UiKit::AddImage(UiKit::Box(s, images[i], props, {1, 1}, {-16, y}, {220, 30}), sp.sprite(sprites::PropertyBar(1)));
  }

  // The price and the lock of a drone still for sale, under the drone.
  UiKit::AddImage(UiKit::Box(s, "LockImage", screen, {1, 0}, {-224, 214}, {50, 50}), sp.sprite(sprites::kLock))
      ->SetPreserveAspect(true);
  Button* unlock = HandlerlessButton(s, "ButtonLock", screen, {1, 0}, {-24, 122}, {250, 84},
                                     sp.sprite(sprites::kButtonOrange));
  UiKit::AddImage(UiKit::Box(s, "ButtonLockCoin", &unlock->gameObject(), {0, 0.5f}, {22, 4}, {46, 46}),
                  sp.sprite(sprites::kCoin))
      ->SetRaycastTarget(false);
  Label(s, "TextLock", &unlock->gameObject(), {0, 0.5f}, {78, 4}, {170, 56}, "", 34, Color::White(),
        TextAlign::MiddleLeft);
}

void BuildNavigation(Scene& s, MenuParts& parts) {
  const GameSprites& sp = *parts.sprites;
  GameObject* nav = UiKit::MakeCanvas(s, "MenuNavCanvas", parts.screenCanvas, 6);
  HandlerlessButton(s, kLeftButton, nav, {0, 0.5f}, {18, 10}, {84, 128}, sp.sprite(sprites::kCarouselLeft));
  HandlerlessButton(s, kRightButton, nav, {1, 0.5f}, {-18, 10}, {84, 128}, sp.sprite(sprites::kCarouselRight));

  Button* next = HandlerlessButton(s, "NextButton", nav, {1, 0}, {-24, 24}, {190, 86}, sp.sprite(sprites::kButtonGreen));
  UiKit::Glyph(s, "NextButtonIcon", &next->gameObject(), sp.sprite(sprites::kArrowRight), 50);
  Button* fly = HandlerlessButton(s, "FlyButton", nav, {1, 0}, {-24, 24}, {190, 86}, sp.sprite(sprites::kButtonGreen));
  UiKit::Glyph(s, "FlyButtonIcon", &fly->gameObject(), sp.sprite(sprites::kPlay), 50);
  Button* back = HandlerlessButton(s, "BackToDroneButton", nav, {0, 0}, {24, 24}, {150, 86},
                                   sp.sprite(sprites::kButtonBlue));
  UiKit::Glyph(s, "BackToDroneButtonIcon", &back->gameObject(), sp.sprite(sprites::kHome), 46);
  for (Button* b : {fly, back}) {  // shown only on the map screens
    b->SetEnabled(false);
    b->transform().SetLocalScale(Vec3(0));
  }
}

// Where the map pictures go in the 1280 x 720 reference; MenuLayout sizes them for the screen.
constexpr Vec2 kPictureCentre{0, 34};
constexpr Vec2 kPictureBox{860, 440};
constexpr float kFrameInset = 20;  // inside the panel's rounded corners
constexpr float kLevelRowBottom = 106;  // above the banner's strip
constexpr float kLevelRowHeight = 68;

Vec2 PictureSize(Map map) {
  const float aspect = MapPictures::Aspect(map);
  return aspect >= kPictureBox.x / kPictureBox.y ? Vec2(kPictureBox.x, kPictureBox.x / aspect)
                                                   : Vec2(kPictureBox.y * aspect, kPictureBox.y);
}

const PadPositions::Table& PadsOf(Map map) {
  switch (map) {
    case Map::Industrial: return PadPositions::Industrial();
    case Map::Mountains: return PadPositions::Mountains();
    case Map::City: return PadPositions::City();
    case Map::Havana: return PadPositions::Havana();
  }
  return PadPositions::Industrial();
}

// One map's canvas: a backdrop, its title, its picture and its checkpoint markers.
void BuildMapScreen(Scene& s, MenuParts& parts, Map map, const char* canvasName, const char* suffix, int order,
                    const char* title) {
  const GameSprites& sp = *parts.sprites;
  GameObject* canvas = MapCanvas(s, canvasName, parts.screenCanvas, order);
  GameObject* back = s.CreateObject(std::string(canvasName) + "Backdrop", canvas);
  back->AddComponent<RectTransform>()->Stretch();
  back->AddComponent<Image>()->SetColor(Color::FromBytes(30, 42, 62));  // opaque: hides the hangar
  // Between the gold and the round buttons on the narrowest screen.
  Label(s, std::string(canvasName) + "Title", canvas, {0.5f, 1}, {0, -14}, {360, 56}, title, 40, kLight,
        TextAlign::MiddleCenter);

  const Vec2 size = PictureSize(map);
  GameObject* frame = UiKit::Box(s, std::string(canvasName) + "Frame", canvas, UiKit::kCentre, kPictureCentre,
                                 size + Vec2(2 * kFrameInset));
  UiKit::AddImage(frame, sp.sprite(sprites::kPanel), Color::FromBytes(200, 206, 214));
  GameObject* picture = UiKit::Box(s, std::string(canvasName) + "Picture", canvas, UiKit::kCentre, kPictureCentre, size);
  auto* image = picture->AddComponent<Image>();  // the map's colours until its picture is drawn
  image->SetColor(Color::FromBytes(92, 104, 96));
  image->SetType(Image::Type::Simple);
  canvas->AddComponent<MapPictureLoader>()->Attach(map, canvas->GetComponent<Canvas>(), image);

  const PadPositions::Table& pads = PadsOf(map);
  const Sprite& marker = sp.sprite(sprites::kCheckpointOpen);
  for (int n = 1; n <= PadPositions::kLevels; ++n) {
    const Vec2 at = MapPictures::PlaceOnPicture(map, pads[static_cast<size_t>(n - 1)]);
    GameObject* m = UiKit::Box(s, "CheckPoint" + std::to_string(n) + suffix, picture, at, {0, 0}, {30, 30});
    m->GetComponent<RectTransform>()->SetPivot(UiKit::kCentre);
    UiKit::AddImage(m, marker)->SetPreserveAspect(true);
    // A tap on an open checkpoint's marker chooses it.
    m->AddComponent<Button>()->onClick = [camera = Ref<GameObject>(parts.camera), n] {
      if (DroneChoose* hangar = camera ? camera->GetComponent<DroneChoose>() : nullptr) hangar->OnCheckPointMarkerClick(n);
    };
    GameObject* number = UiKit::Box(s, "CheckPointNumber" + std::to_string(n) + suffix, m, UiKit::kCentre,
                                    {0, -23}, {n < 10 ? 18.0f : 26.0f, 17});
    number->GetComponent<RectTransform>()->SetPivot(UiKit::kCentre);
    auto* backing = number->AddComponent<Image>();  // keeps the number readable over busy streets
    backing->SetColor(Color{0.06f, 0.08f, 0.12f, 0.7f});
    backing->SetRaycastTarget(false);
    Text* label = UiKit::AddText(number, std::to_string(n), 14, Color::White(), TextAlign::MiddleCenter, true);
    label->SetWrap(false);
    label->SetRaycastTarget(false);  // the marker above takes the tap
  }
}

void BuildMapScreens(Scene& s, MenuParts& parts) {
  const GameSprites& sp = *parts.sprites;
  // The canvases stack in map order; the names are the screens' old ones.
  BuildMapScreen(s, parts, Map::Industrial, "CanvasMapHavana", "Havana", 1, "Industrial");
  BuildMapScreen(s, parts, Map::Mountains, "CanvasMapMountains", "Village", 2, "Mountains");
  BuildMapScreen(s, parts, Map::City, "CanvasMap", "", 3, "City");
  BuildMapScreen(s, parts, Map::Havana, "CanvasMapIndustrial", "Industrial", 4, "Havana");

  // What every map screen shares, above the maps: the lock, the level and its arrows, the daily landing.
  GameObject* shared = MapCanvas(s, "CanvasMapMenu", parts.screenCanvas, 5);
  GameObject* lock = UiKit::Box(s, kLockMap, shared, UiKit::kCentre, kPictureCentre, kPictureBox);
  UiKit::AddImage(lock, sp.sprite(sprites::kPanelDark), Color{1, 1, 1, 0.9f});
  lock->AddComponent<Button>();
  FollowingGlyph(s, lock, sp.sprite(sprites::kLock), 150);
  Hide(lock);

  GameObject* level = UiKit::Box(s, "LevelPanel", shared, {0.5f, 0}, {0, kLevelRowBottom}, {380, kLevelRowHeight});
  Label(s, "LevelText", level, UiKit::kCentre, {0, 2}, {230, 60}, "Level 1", 34, kLight, TextAlign::MiddleCenter);
  HandlerlessButton(s, "ButtonLeftLevel", level, {0, 0.5f}, {0, 0}, {64, 64}, sp.sprite(sprites::kCheckpointArrowLeft));
  HandlerlessButton(s, "ButtonRightLevel", level, {1, 0.5f}, {0, 0}, {64, 64},
                    sp.sprite(sprites::kCheckpointArrowRight));

  // Over the Fly button, clear of the banner and the carousel arrow.
  Button* daily = HandlerlessButton(s, "DailyButton", shared, {1, 0}, {kDaily.xMax(), kDaily.y},
                                    {kDaily.width, kDaily.height}, sp.sprite(sprites::kButtonOrange));
  GameObject* trophy = UiKit::Box(s, "DailyButtonIcon", &daily->gameObject(), {0.5f, 1}, {0, -6}, {40, 40});
  Image* icon = UiKit::AddImage(trophy, sp.sprite(sprites::kTrophy));
  icon->SetPreserveAspect(true);
  icon->SetRaycastTarget(false);
  ShownWith::FollowParent(*trophy);
  GameObject* caption = Label(s, std::string(MenuOwnTexts::kDailyCaption), &daily->gameObject(), {0.5f, 0},
                              {0, 6}, {138, 46}, "Daily landing", 20, Color::White(), TextAlign::MiddleCenter);
  Text* words = caption->GetComponent<Text>();
  words->SetWrap(true);  // two lines for the longer languages
  words->SetBestFit(11);
  words->SetRaycastTarget(false);
  ShownWith::FollowParent(*caption);
  Hide(&daily->gameObject());
}

void BuildUnlockDialog(Scene& s, MenuParts& parts) {
  const GameSprites& sp = *parts.sprites;
  // The dialog's own image dims and blocks the whole screen; its panel shows and hides with it.
  GameObject* shade = s.CreateObject("YNDialog", parts.dialogCanvas);
  shade->AddComponent<RectTransform>()->Stretch();
  shade->AddComponent<Image>()->SetColor(Color{0.02f, 0.04f, 0.08f, 0.55f});
  GameObject* dialog = UiKit::Box(s, "YNDialogPanel", shade, UiKit::kCentre, {0, 0}, {640, 330});
  UiKit::AddImage(dialog, sp.sprite(sprites::kPanel));
  ShownWith::FollowParent(*dialog);
  GameObject* text = Label(s, "UnlockText", dialog, {0.5f, 1}, {0, -36}, {560, 150}, "", 32, kInk,
                           TextAlign::MiddleCenter);
  text->GetComponent<Text>()->SetWrap(true);  // the long notices take several lines
  Button* yes = HandlerlessButton(s, "YesButton", dialog, {0.5f, 0}, {-120, 34}, {190, 84},
                                  sp.sprite(sprites::kButtonGreen));
  FollowingGlyph(s, &yes->gameObject(), sp.sprite(sprites::kCheck), 46);
  Button* no = HandlerlessButton(s, "NoButton", dialog, {0.5f, 0}, {120, 34}, {190, 84}, sp.sprite(sprites::kButtonRed));
  FollowingGlyph(s, &no->gameObject(), sp.sprite(sprites::kCross), 42);
  Button* cancel = HandlerlessButton(s, "CancelButton", dialog, {0.5f, 0}, {0, 34}, {190, 84},
                                     sp.sprite(sprites::kButtonBlue));
  FollowingGlyph(s, &cancel->gameObject(), sp.sprite(sprites::kCheck), 46);
  for (GameObject* o : {shade, dialog, text, &yes->gameObject(), &no->gameObject(), &cancel->gameObject()}) Hide(o);
}

void PlaceCamera(MenuParts& parts) {
  Transform& t = parts.camera->transform();
  t.SetPosition({0, 1.85f, -3.2f});  // drone 1 in front, a little below eye height
  t.SetEulerAngles({9, 0, 0});      // pitch only: the camera's own x stays along the drone row
  if (auto* camera = parts.camera->GetComponent<Camera>()) camera->fieldOfView = 55.0f;
}

// Each drone's reach from its stand's axis and its height range, whatever its turn (a rotor's
// spin included), for the camera's framing.
void MeasureDrones(Scene& s, HangarFraming& framing) {
  for (int n = 1; n <= DroneModels::kCount && n <= HangarFraming::kDrones; ++n) {
    HangarFraming::Reach reach{0.0f, 1e9f, -1e9f};
    GameObject* plate = s.Find("Turntable" + std::to_string(n));
    GameObject* drone = s.Find("drone" + std::to_string(n));
    if (!plate || !drone) continue;
    const Vec3 axis = plate->transform().position();
    std::vector<Transform*> open{&drone->transform()};
    while (!open.empty()) {
      Transform* t = open.back();
      open.pop_back();
      for (size_t i = 0; i < t->childCount(); ++i) open.push_back(t->GetChild(i));
      auto* r = t->gameObject().GetComponent<MeshRenderer>();
      if (!r || !r->mesh) continue;
      // The corners of the mesh's own box as placed: under any turn of the stand the box drawn
      // around them stays within their farthest distance from the axis.
      const Bounds& b = r->mesh->bounds();
      for (int c = 0; c < 8; ++c) {
        const Vec3 corner = t->TransformPoint(
            {(c & 1) ? b.max.x : b.min.x, (c & 2) ? b.max.y : b.min.y, (c & 4) ? b.max.z : b.min.z});
        reach.aside = std::max(reach.aside, glm::length(Vec2(corner.x - axis.x, corner.z - axis.z)));
        reach.low = std::min(reach.low, corner.y);
        reach.high = std::max(reach.high, corner.y);
      }
    }
    framing.reach[static_cast<size_t>(n - 1)] = reach;
  }
}

// The screens laid out for the display's shape: the arrows and the four map pictures.
void AddLayout(Scene& s, MenuParts& parts) {
  auto* layout = parts.screenCanvas->AddComponent<MenuLayout>();
  layout->canvas = parts.screenCanvas->GetComponent<Canvas>();
  auto rect = [&s](const std::string& name) {
    GameObject* o = s.Find(name);
    return o ? o->GetComponent<RectTransform>() : nullptr;
  };
  const char* canvases[] = {"CanvasMapHavana", "CanvasMapMountains", "CanvasMap", "CanvasMapIndustrial"};
  const Map maps[] = {Map::Industrial, Map::Mountains, Map::City, Map::Havana};
  for (int i = 0; i < MenuLayout::kMaps; ++i) {
    MenuLayout::MapPicture& m = layout->maps[static_cast<size_t>(i)];
    m.frame = rect(std::string(canvases[i]) + "Frame");
    m.picture = rect(std::string(canvases[i]) + "Picture");
    m.aspect = MapPictures::Aspect(maps[i]);
  }
  layout->lock = rect(kLockMap);
  layout->leftArrow = rect(kLeftButton);
  layout->rightArrow = rect(kRightButton);
  layout->propertiesPanel = rect(kPropertiesPanel);
  layout->frameInset = kFrameInset;
  layout->levelRowTop = kLevelRowBottom + kLevelRowHeight;
  layout->daily = kDaily;
}

void AddFraming(Scene& s, MenuParts& parts) {
  auto* framing = parts.camera->AddComponent<HangarFraming>();
  framing->leftBound = s.Find(kPropertiesPanel);
  framing->rightBound = s.Find(kRightButton);
  MeasureDrones(s, *framing);
  if (GameObject* plate = s.Find("Turntable1")) {
    Vec3 axis = plate->transform().position() - parts.camera->transform().position();
    axis.y = -parts.camera->transform().position().y;  // the floor under the camera
    framing->axisFromCamera = axis;
  }
}

void SetLook(Scene& s) {
  RenderSettings& look = s.GetOrAddModule<RenderSettings>();
  look.ambientColor = Color{0.58f, 0.6f, 0.66f, 1};
  look.groundAmbientColor = Color{0.36f, 0.34f, 0.32f, 1};
  look.fogColor = Color::FromBytes(86, 94, 108);
  look.fogStart = 20;
  look.fogEnd = 90;
  look.skyTopColor = look.fogColor;
  look.skyHorizonColor = look.fogColor;
  look.sunGlow = 0;
}

void AddDroneChoose(MenuParts& parts) {
  const GameSprites& sp = *parts.sprites;
  auto* hangar = parts.camera->AddComponent<DroneChoose>();
  hangar->propertiesI = sp.sprite(sprites::PropertyBar(1));  // the bars: 1 to 6 lit segments
  hangar->propertiesII = sp.sprite(sprites::PropertyBar(2));
  hangar->propertiesIII = sp.sprite(sprites::PropertyBar(3));
  hangar->propertiesIV = sp.sprite(sprites::PropertyBar(4));
  hangar->propertiesV = sp.sprite(sprites::PropertyBar(5));
  hangar->propertiesVI = sp.sprite(sprites::PropertyBar(6));
  hangar->soundOn = sp.sprite(sprites::kSoundOn);
  hangar->soundOff = sp.sprite(sprites::kSoundOff);
  hangar->checkPointEnabled = sp.sprite(sprites::kCheckpointCurrent);
  hangar->checkPointDisabled = sp.sprite(sprites::kCheckpointOpen);
}

}  // namespace

void BuildHangar(Scene& scene, MenuParts& parts) {
  SetLook(scene);
  BuildHall(scene);
  for (int n = 1; n <= DroneModels::kCount; ++n) {
    AddStand(scene, n);
    AddNameSign(scene, n);
  }
  PlaceCamera(parts);
  BuildDroneScreen(scene, parts);
  BuildMapScreens(scene, parts);
  BuildTopBar(scene, parts);
  BuildNavigation(scene, parts);
  BuildUnlockDialog(scene, parts);
  AddLayout(scene, parts);
  AddFraming(scene, parts);
  AddDroneChoose(parts);
}

}  // namespace pp
