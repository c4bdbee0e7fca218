#include "scenes/MapScene.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdMobRewardGameplay.h"
#include "ads/AdMobVandrel.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/input/KeyZones.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flight/BatteryManager.h"
#include "flight/ControlInput.h"
#include "flight/CrashCameraAim.h"
#include "flight/DescentIndicatorLook.h"
#include "flight/DroneManager.h"
#include "flight/FlightSounds.h"
#include "flight/HeightReadout.h"
#include "flight/HudLayout.h"
#include "flight/PadBeacon.h"
#include "flight/PadPressLook.h"
#include "landing/PadRest.h"
#include "flight/PathArrowManager.h"
#include "flight/Pause.h"
#include "flight/RotateRotor.h"
#include "flight/SteadyHeight.h"
#include "flight/TextShadow.h"
#include "flight/WreckRest.h"
#include "landing/Controls.h"
#include "landing/GamePlayTranslate.h"
#include "landing/LandingPoint.h"
#include "landing/TextManager.h"
#include "landing/Tutorial.h"
#include "scenes/DroneModels.h"
#include "scenes/Sounds.h"
#include "scenes/Sprites.h"
#include "scenes/UiKit.h"
#include "scenes/maps/CityScenery.h"
#include "scenes/maps/HavanaScenery.h"
#include "scenes/maps/IndustrialScenery.h"
#include "scenes/maps/MountainsScenery.h"
#include "scenes/maps/SceneryKit.h"
#include "scenes/maps/TutorialOverlay.h"
#include "state/GameSettings.h"

namespace pp {
namespace {

// Each control pad at its largest, in the 1280 x 720 reference layout; HudLayout shrinks the pads
// where the screen's shape leaves less room beside the banner. Their cells sit at thirds of them.
constexpr float kPadSize = 300;
constexpr const char* kLeftCellPrefix = "ControlCell";        // + 0..8, rows from the bottom
constexpr const char* kRightCellPrefix = "ControlRightCell";  // + 0..3: up, down, yaw left, right
constexpr float kIndicatorHandleHeight = 40;  // the descent indicator's handle, over its track
constexpr const char* kPadBeaconName = "PadBeacon";
constexpr float kBeaconFrom = 10;     // above the pad: the last of the descent is clear of it
constexpr float kBeaconHeight = 160;  // up past the start height
constexpr float kPadRadius = 6;  // the pad's rings: five bands of 1.2
constexpr float kPadThickness = 0.3f;
constexpr float kFogEnd = 700;  // the maps run about a kilometre across; cameras see no further
constexpr Color kGold = Color::FromBytes(255, 206, 84);
constexpr Color kLight = Color::FromBytes(236, 240, 246);
constexpr Color kWarn = Color::FromBytes(255, 96, 64);
// The too-fast warning's band, in reference units: in the top row between the gauge and battery
// (to 16 + 160 + 12 + 110 from the left) and the pause button (16 + 96 from the right), well above
// the drone, which the flight lens draws a little above the middle of the screen.
constexpr float kWarnTop = 18;
constexpr float kWarnHeight = 84;
constexpr float kWarnLeft = 320;
constexpr float kWarnRight = 128;
constexpr int kWarnSize = 52;     // its resting size; the pulse adds up to about 20
constexpr int kWarnMinSize = 14;  // the smallest it is shrunk to

// The flight camera's lens. The camera rides 4 behind and 7 above the drone, pitched 60 to 64
// degrees down: a wide lens, its picture slid up, keeps the drone above the middle, the ground
// straight below it (the pad during a descent) in the lower third clear of the banner, and the
// ground ahead up to about 30 degrees below the horizon.
constexpr float kFlightFieldOfView = 77;
constexpr Vec2 kFlightLensShift{0, 0.04f};
constexpr float kNearClip = 0.3f;  // nothing comes closer than the drone's own camera distance

// ---- UI helpers ----

using UiKit::Box;
using UiKit::Glyph;
using UiKit::kCentre;
using UiKit::MakeButton;
using UiKit::MakeCanvas;

Image* Picture(GameObject* o, const Sprite& sprite, Color tint = Color::White()) {
  return UiKit::AddImage(o, sprite, tint);
}

Text* Label(GameObject* o, const std::string& content, int size, Color colour,
            TextAlign align = TextAlign::MiddleCenter, bool bold = true) {
  return UiKit::AddText(o, content, size, colour, align, bold);
}

std::function<void()> Call(Controls* controls, void (Controls::*handler)()) {
  return [controls, handler] { (controls->*handler)(); };
}

// ---- The world ----

void AddLightAndSky(Scene& s, Map map) {
  auto& settings = s.GetOrAddModule<RenderSettings>();
  settings.fogStart = 120;
  settings.fogEnd = kFogEnd;
  if (map == Map::Havana) {  // a warmer, hazier coast
    settings.fogColor = {0.86f, 0.86f, 0.84f, 1};
    settings.skyHorizonColor = {0.86f, 0.86f, 0.84f, 1};
  }
  GameObject* sun = s.CreateObject("Sun");
  sun->transform().SetEulerAngles({50, 30, 0});
  sun->AddComponent<DirectionalLight>();
}

void BuildScenery(Scene& s, GameObject& root, Map map) {
  switch (map) {
    case Map::Industrial:
      BuildIndustrialScenery(s, root);
      break;
    case Map::Mountains:
      BuildMountainsScenery(s, root);
      break;
    case Map::City:
      BuildCityScenery(s, root);
      break;
    case Map::Havana:
      BuildHavanaScenery(s, root);
      break;
  }
}

void AddScenery(Scene& s, Map map) {
  GameObject* root = SceneryKit::MakeMapRoot(s);
  // The pieces of the last map built, kept for the next load of the same map (a retry, a return
  // from the menu): it then shares their meshes in place of building them again. Only one map is
  // kept, and it is let go before another is built, so a flight never holds two maps.
  struct Kept {
    bool filled = false;
    Map map = Map::Industrial;
    std::vector<SceneryKit::PieceLog::Piece> pieces;
  };
  static Kept kept;
  if (SceneryKit::LooksOnly::active()) {
    BuildScenery(s, *root, map);
    return;
  }
  if (kept.filled && kept.map == map) {
    SceneryKit::AddPieces(s, *root, kept.pieces);
    return;
  }
  kept = Kept{};
  {
    SceneryKit::PieceLog log(kept.pieces);
    BuildScenery(s, *root, map);
  }
  kept.map = map;
  kept.filled = true;
}

// The pad: painted rings on a flat disc, a solid top to stand on and the touchdown trigger. The
// drone's flight model moves "landing_point" to the level's place at scene start.
GameObject* AddPad(Scene& s) {
  GameObject* point = s.CreateObject("LandingPoint");
  point->SetTag("landing_point");
  point->transform().SetPosition({0, 900, 0});  // above everything until it is placed

  static const std::array<Color, 5> kRings = {// outermost first
                                              SceneryKit::Palette::White, SceneryKit::Palette::Red,
                                              SceneryKit::Palette::White, SceneryKit::Palette::Red,
                                              SceneryKit::Palette::Hazard};
  SceneryKit::Parts rings;
  rings.Cylinder({0, 0, 0}, kPadRadius, kPadThickness, SceneryKit::Palette::DarkSteel, 40);
  for (size_t i = 0; i < kRings.size(); ++i) {  // each disc a hair above the last: flat on top
    const float r = kPadRadius * static_cast<float>(kRings.size() - i) / 5.0f - 0.05f;
    rings.Cylinder({0, kPadThickness + 0.01f * static_cast<float>(i), 0}, r, 0.01f, kRings[i], 40);
  }
  GameObject* mesh = s.CreateObject("Cylinder", point);
  auto* renderer = mesh->AddComponent<MeshRenderer>();
  renderer->mesh = std::make_shared<Mesh>(rings.Build());
  auto* solid = mesh->AddComponent<CylinderCollider>();  // the drone rests on the pad
  solid->SetRadius(kPadRadius);
  solid->SetHeight(kPadThickness);
  solid->SetCenter({0, kPadThickness * 0.5f, 0});

  // A faint column of light over the pad, to find it by from high up; no collider, no shadow.
  GameObject* beacon = s.CreateObject(kPadBeaconName, point);
  SceneryKit::Parts column;
  column.Cylinder({0, kBeaconFrom, 0}, kPadRadius * 0.4f, kBeaconHeight, SceneryKit::Palette::Hazard,
                  16);
  auto* beam = beacon->AddComponent<MeshRenderer>();
  beam->mesh = std::make_shared<Mesh>(column.Build());
  beam->castsShadow = false;
  beam->color.a = 0.0f;  // the beacon sets it from the camera's distance
  beacon->AddComponent<PadBeacon>();

  GameObject* pad = s.CreateObject("Pad", point);
  pad->SetTag("cylinder");
  auto* trigger = pad->AddComponent<CylinderCollider>();
  trigger->SetRadius(kPadRadius);
  trigger->SetHeight(1.2f);
  // Clear of the ground or roof under the pad (its first entry is taken for the drone), and
  // entered by the drone's body just before its legs touch the rings.
  trigger->SetCenter({0, kPadThickness + 0.8f, 0});
  trigger->SetTrigger(true);
  pad->AddComponent<RigidBody>()->SetKinematic(true);
  pad->AddComponent<PadRest>();  // sets the touched-down drone onto the rings
  return pad;
}

void AddRotors(GameObject& o) {
  Transform& t = o.transform();
  for (size_t i = 0; i < t.childCount(); ++i) {
    GameObject& child = t.GetChild(i)->gameObject();
    if (child.CompareTag("Rotor"))
      child.AddComponent<RotateRotor>()->ccw = DroneModels::IsCcwRotor(child);
    AddRotors(child);
  }
}

void AddDrones(Scene& s) {
  for (int i = 1; i <= DroneModels::kCount; ++i) {
    GameObject* d = DroneModels::BuildDrone(s, i);
    if (!d) continue;
    d->transform().SetPosition({20.0f * static_cast<float>(i), 400.0f, 0});  // clear of scenery
    AddRotors(*d);
    // Seen from above at every height a flight reaches: wider and still dark far up.
    auto* shadow = d->AddComponent<BlobShadow>();
    shadow->radius = 1.0f;
    shadow->opacity = 0.6f;
    shadow->maxDistance = 600;
    shadow->spread = 25;
    shadow->fade = 0.5f;
    d->AddComponent<WreckRest>();  // a crashed drone lies on what it hit, in the crash view
  }
}

GameObject* AddCamera(Scene& s, const char* name, GameObject* parent, int depth,
                      std::shared_ptr<const AudioClip> clip) {
  GameObject* o = s.CreateObject(name, parent);
  auto* cam = o->AddComponent<Camera>();
  cam->depth = depth;
  cam->farClip = kFogEnd;  // past it all is fog, which the sky's horizon matches
  cam->nearClip = kNearClip;
  if (clip) o->AddComponent<AudioSource>()->SetClip(std::move(clip));  // the pause view is silent
  return o;
}

// The 3D arrow in the flight view that points at the pad; its own +z is the pointer.
GameObject* AddPathArrow(Scene& s, GameObject& camera) {
  GameObject* arrow = s.CreateObject("PathArrow", &camera);
  arrow->transform().SetLocalPosition({0, 2.4f, 7});
  GameObject* model = s.CreateObject("PathArrowModel", arrow);
  model->transform().SetLocalEulerAngles({90, 0, 0});  // built along +y, turned to point along +z
  SceneryKit::Parts parts;
  // A slim yellow tail and a big red head, so which end points reads at a glance from above.
  parts.Box({0, -0.25f, 0}, {0.14f, 0.7f, 0.14f}, SceneryKit::Palette::Hazard);
  parts.Cone({0, 0.1f, 0}, 0.32f, 0.5f, SceneryKit::Palette::Red, 16);
  auto* renderer = model->AddComponent<MeshRenderer>();
  renderer->mesh = std::make_shared<Mesh>(parts.Build());
  renderer->castsShadow = false;
  arrow->AddComponent<PathArrowManager>()->arrow = arrow;
  return arrow;
}

// ---- The flight HUD ----

// A rectangle stretched over a fraction of its parent: it follows the parent's size.
GameObject* Stretched(Scene& s, const std::string& name, GameObject* parent, Vec2 from, Vec2 to) {
  GameObject* o = s.CreateObject(name, parent);
  auto* r = o->AddComponent<RectTransform>();
  r->SetAnchors(from, to);
  r->SetSizeDelta({0, 0});
  return o;
}

// One cell of a pad, a third of it each way: a plate and its glyph, coloured by the pad's look.
void AddPadCell(Scene& s, GameObject* pad, const std::string& name, int column, int row,
                const Sprite& glyph, PadPressLook* look, ControlInput::Zone zone,
                ControlInput::Zone second, const GameSprites& sprites) {
  const Vec2 from{static_cast<float>(column) / 3, static_cast<float>(row) / 3};
  GameObject* cell = Stretched(s, name, pad, from, from + Vec2(1.0f / 3, 1.0f / 3));
  Image* plate = Picture(cell, sprites.sprite(sprites::kPadCell));
  plate->SetRaycastTarget(false);
  // The glyph: 55% of the cell, a hair above its middle.
  GameObject* arrow = Stretched(s, name + "Glyph", cell, {0.225f, 0.255f}, {0.775f, 0.805f});
  Image* mark = Picture(arrow, glyph);
  mark->SetPreserveAspect(true);
  mark->SetRaycastTarget(false);
  look->AddCell(plate, mark, zone, second);
}

void AddControlPads(Scene& s, GameObject* hud, HudLayout& layout, const GameSprites& sprites) {
  using Z = ControlInput::Zone;
  constexpr Z kNone = ControlInput::kZoneCount;
  GameObject* left = Box(s, "Control", hud, {0, 0}, {0, 0}, {kPadSize, kPadSize});
  Picture(left, sprites.sprite(sprites::kPadFrame))->SetRaycastTarget(false);  // lit by the tutorial
  auto* leftLook = left->AddComponent<PadPressLook>();
  struct LeftCell {
    std::string_view glyph;
    Z zone, second;  // a diagonal shows two zones
  };
  static const std::array<LeftCell, 9> kLeft = {{// rows from the bottom, then columns
                                                 {sprites::kArrowDownLeft, Z::kBackward, Z::kLeft},
                                                 {sprites::kArrowDown, Z::kBackward, kNone},
                                                 {sprites::kArrowDownRight, Z::kBackward, Z::kRight},
                                                 {sprites::kArrowLeft, Z::kLeft, kNone},
                                                 {{}, kNone, kNone},
                                                 {sprites::kArrowRight, Z::kRight, kNone},
                                                 {sprites::kArrowUpLeft, Z::kForward, Z::kLeft},
                                                 {sprites::kArrowUp, Z::kForward, kNone},
                                                 {sprites::kArrowUpRight, Z::kForward, Z::kRight}}};
  for (int i = 0; i < 9; ++i) {
    const LeftCell& c = kLeft[static_cast<size_t>(i)];
    if (c.glyph.empty()) continue;
    AddPadCell(s, left, kLeftCellPrefix + std::to_string(i), i % 3, i / 3, sprites.sprite(c.glyph),
               leftLook, c.zone, c.second, sprites);
  }
  GameObject* right = Box(s, "ControlRight", hud, {1, 0}, {0, 0}, {kPadSize, kPadSize});
  Picture(right, sprites.sprite(sprites::kPadFrame))->SetRaycastTarget(false);
  auto* rightLook = right->AddComponent<PadPressLook>();
  struct RightCell {
    int column, row;
    std::string_view glyph;
    Z zone;
  };
  static const std::array<RightCell, 4> kRight = {{
      {1, 2, sprites::kArrowUp, Z::kRotorUp},
      {1, 0, sprites::kArrowDown, Z::kRotorDown},
      {0, 1, sprites::kCarouselLeft, Z::kYawLeft},
      {2, 1, sprites::kCarouselRight, Z::kYawRight},
  }};
  for (size_t n = 0; n < kRight.size(); ++n) {
    const RightCell& c = kRight[n];
    AddPadCell(s, right, kRightCellPrefix + std::to_string(n), c.column, c.row,
               sprites.sprite(c.glyph), rightLook, c.zone, kNone, sprites);
  }
  layout.leftPad = left->GetComponent<RectTransform>();
  layout.rightPad = right->GetComponent<RectTransform>();
}

// The rotor dial with its needle turning about the dial's hub (see sprites::dial), then the
// battery beside it.
void AddGaugeAndBattery(Scene& s, GameObject* hud, const GameSprites& sprites) {
  constexpr float kUnitsPerPixel = 0.5f;  // the dial's sprite is painted at twice its size
  const Vec2 size = dial::kSize * kUnitsPerPixel;
  GameObject* gauge = Box(s, "Gauge", hud, {0, 1}, {16, -16}, size);
  Picture(gauge, sprites.sprite(sprites::kGauge))->SetRaycastTarget(false);
  GameObject* needle = s.CreateObject("GaugeArrow", gauge);
  auto* rect = needle->AddComponent<RectTransform>();
  const Vec2 hub{dial::kHub.x / dial::kSize.x, 1 - dial::kHub.y / dial::kSize.y};
  rect->SetAnchors(hub, hub);
  rect->SetPivot(kCentre);  // it turns about its middle, the needle's hub
  // The needle's sprite is 208 px long with its tip 94 px from the hub: the tip reaches the
  // middle of the coloured scale.
  const float reach = 0.5f * (dial::kBandInner + dial::kBandOuter) * kUnitsPerPixel;
  rect->SetSizeDelta({reach * 208 / 94, reach * 208 / 94});
  Image* hand = Picture(needle, sprites.sprite(sprites::kGaugeNeedle));
  hand->SetPreserveAspect(true);  // a slim hand, not stretched over the dial
  hand->SetRaycastTarget(false);

  GameObject* battery = Box(s, "Battery", hud, {0, 1}, {16 + size.x + 12, -28}, {110, 52});
  battery->SetTag("BatteryStatus");
  Image* image = Picture(battery, sprites.sprite(sprites::Battery(sprites::kBatterySegments)));
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
}

// The descent indicator: its fill coloured by how near the descent is to the crash limit, whose
// notch is marked across the track. HudLayout places it and its plate in the column above the
// right pad, and shortens the track where that column is short.
void AddIndicator(Scene& s, GameObject* hud, HudLayout& layout, const GameSprites& sprites) {
  // The height over the surface below, just above the descent indicator.
  GameObject* plate = Box(s, "HeightPlate", hud, {1, 0}, {-10, 546}, {104, 40});
  Picture(plate, sprites.sprite(sprites::kPanelDark))->SetRaycastTarget(false);
  GameObject* height = Box(s, "HeightReadout", plate, kCentre, {0, 0}, {92, 40});
  Label(height, "", 26, kLight, TextAlign::MiddleRight)->SetRaycastTarget(false);
  height->AddComponent<HeightReadout>();

  GameObject* o = Box(s, "Indicator", hud, {1, 0}, {-24, 300}, {28, 240});
  o->SetTag("ind");
  Picture(o, sprites.sprite(sprites::kIndicatorTrack))->SetRaycastTarget(false);
  auto* slider = o->AddComponent<Slider>();
  slider->SetDirection(Slider::Direction::BottomToTop);
  slider->SetInteractable(false);  // it shows the descent; it takes no finger
  GameObject* fillArea = s.CreateObject("Fill Area", o);
  GameObject* fill = s.CreateObject("Fill", fillArea);
  auto* fillRect = fill->AddComponent<RectTransform>();
  fillRect->SetAnchors({0, 0}, {1, 1});
  fillRect->SetSizeDelta({0, 0});
  Image* fillImage = Picture(fill, sprites.sprite(sprites::kIndicatorFill));
  fillImage->SetRaycastTarget(false);
  GameObject* limit = s.CreateObject("IndicatorLimit", o);
  auto* limitRect = limit->AddComponent<RectTransform>();
  limitRect->SetAnchors({0.5f, DescentIndicatorLook::kLimit}, {0.5f, DescentIndicatorLook::kLimit});
  limitRect->SetSizeDelta({44, 11});
  Picture(limit, sprites.sprite(sprites::kIndicatorMark))->SetRaycastTarget(false);
  GameObject* handleArea = s.CreateObject("Handle Slide Area", o);
  GameObject* handle = s.CreateObject("Handle", handleArea);
  auto* handleRect = handle->AddComponent<RectTransform>();
  handleRect->SetAnchors({0, 0}, {1, 0});
  handleRect->SetSizeDelta({16, kIndicatorHandleHeight});
  Picture(handle, sprites.sprite(sprites::kSliderHandle))->SetRaycastTarget(false);
  slider->SetFillRect(fillRect);
  slider->SetHandleRect(handleRect);
  slider->SetValueWithoutNotify(0);
  auto* look = o->AddComponent<DescentIndicatorLook>();
  look->slider = slider;
  look->fill = fillImage;
  layout.indicator = o->GetComponent<RectTransform>();
  layout.heightPlate = plate->GetComponent<RectTransform>();
  layout.handleReach = kIndicatorHandleHeight / 2;
}

HudLayout& AddHud(Scene& s, GameObject& mainCamera, const GameSprites& sprites) {
  GameObject* hud = MakeCanvas(s, "HudCanvas", &mainCamera, 0);
  auto* layout = hud->AddComponent<HudLayout>();
  layout->bannerStrip = UiKit::kBannerStrip;
  AddControlPads(s, hud, *layout, sprites);
  AddGaugeAndBattery(s, hud, sprites);
  AddIndicator(s, hud, *layout, sprites);

  // The too-fast warning: one line in a band across the top, between the gauge and the pause
  // button and well above the drone, as wide as that row allows. Its pulse grows
  // the font; the line shrinks to fit the band, so no language ever leaves the screen. A dark copy
  // just under it keeps it readable over any roof.
  auto band = [&](const char* name, Vec2 offset) {
    GameObject* o = s.CreateObject(name, hud);
    auto* r = o->AddComponent<RectTransform>();
    r->SetAnchors({0, 1}, {1, 1});
    r->SetPivot({0.5f, 1});
    r->SetSizeDelta({-(kWarnLeft + kWarnRight), kWarnHeight});
    r->SetAnchoredPosition(Vec2{(kWarnLeft - kWarnRight) * 0.5f, -kWarnTop} + offset);
    Text* t = Label(o, "", kWarnSize, kWarn);
    t->SetRaycastTarget(false);
    t->SetWrap(false);
    t->SetBestFit(kWarnMinSize);
    return t;
  };
  Text* shadow = band("WarningShadow", {2, -3});  // drawn first, under the warning
  shadow->SetColor({0.05f, 0.06f, 0.1f, 0.75f});
  Text* warning = band("Warning", {0, 0});
  GameObject* warn = &warning->gameObject();
  warn->SetTag("warn");
  auto* echo = warn->AddComponent<TextShadow>();
  echo->leader = warning;
  echo->shadow = shadow;
  warn->AddComponent<TextManager>()->message = warn;

  Button* button = MakeButton(s, "PauseButton", hud, {1, 1}, {-16, -16}, {96, 96},
                              sprites.sprite(sprites::kButtonBlue), nullptr);
  auto* pause = button->gameObject().AddComponent<Pause>();
  button->onClick = [pause] { pause->OnGamePause(); };
  Glyph(s, "PauseGlyph", &button->gameObject(), sprites.sprite(sprites::kPause), 52);
  layout->pauseButton = &button->gameObject();
  return *layout;
}

// ---- The landing, pause and crash screens ----
// Each keeps its buttons above the bottom banner (UiKit::kBannerStrip) on screens from 4:3, whose
// canvas is 1108 units wide, to 21:9, whose canvas is 624 units high.

constexpr Vec2 kLandingPanel{760, 496};
constexpr float kFootRow = 24;    // the landing panel's row of buttons, from its foot
constexpr float kLeaveStep = 150;  // between the leave state's three buttons' centres
constexpr float kEndCorner = 20;  // the end-of-game buttons, from the panel's top corners

void AddLandingScreen(Scene& s, GameObject& camera, Controls* controls,
                      const GameSprites& sprites) {
  GameObject* canvas = MakeCanvas(s, "LandingCanvas", &camera, 1);
  // Centred in the screen's part above the banner, short enough to fit there on a 21:9 screen
  // (624 units high): the buttons all sit in one row along the panel's foot.
  GameObject* panel =
      Box(s, "LandingPanel", canvas, {0, 0.5f}, {30, UiKit::kAboveBanner}, kLandingPanel);
  Picture(panel, sprites.sprite(sprites::kPanelDark))->SetRaycastTarget(false);
  // The end-of-game title: GamePlayTranslate writes it on Havana, and it shows with the end text,
  // between the end screen's two buttons in the top corners.
  Text* title = Label(Box(s, "TheEndHeader", panel, {0.5f, 1}, {0, -kEndCorner - 25},
                          {kLandingPanel.x - 2 * (kEndCorner + 110 + 12), 60}),
                      "", 40, kGold);
  title->SetWrap(false);
  title->SetBestFit(20);
  title->SetEnabled(false);

  struct Row {
    const char* icon;
    std::string_view iconSprite;
    const char* header;
    const char* caption;
    const char* gold;
    const char* points;
  };
  static const Row kRows[] = {
      {"LandingIcon", sprites::kStar, "LandingHeaderText", "Landing", "LandingGoldImage",
       "PointsMessage"},
      {"PreciseIcon", sprites::kCheck, "PreciseHeaderText", "Precise", "PreciseGoldImage",
       "PointsMessageAccurate"},
      {"FastIcon", sprites::kTrophy, "FastHeaderText", "Fast", "FastGoldImage",
       "PointsMessageFast"},
  };
  float y = -86;
  for (const Row& row : kRows) {
    Picture(Box(s, row.icon, panel, {0, 1}, {36, y}, {64, 64}), sprites.sprite(row.iconSprite),
            kGold)
        ->SetPreserveAspect(true);
    Text* header = Label(Box(s, row.header, panel, {0, 1}, {116, y}, {200, 64}), row.caption, 34,
                         kLight, TextAlign::MiddleLeft);
    header->SetWrap(false);
    header->SetBestFit(18);
    Picture(Box(s, row.gold, panel, {1, 1}, {-36, y}, {56, 56}), sprites.sprite(sprites::kCoin))
        ->SetPreserveAspect(true);
    Label(Box(s, row.points, panel, {1, 1}, {-100, y}, {160, 64}), "0", 38, kGold,
          TextAlign::MiddleRight);
    y -= 84;
  }

  // Claim state: the two claim buttons with their amounts and coins.
  Button* claim =
      MakeButton(s, "ButtonClaimDefault", panel, {0.5f, 0}, {-118, kFootRow + 10}, {220, 90},
                 sprites.sprite(sprites::kButtonGreen), Call(controls, &Controls::OnClickClaim));
  Text* single =
      Label(Box(s, "TextClaimDefault", &claim->gameObject(), {0, 0.5f}, {20, 4}, {124, 60}), "0",
            34, Color::White(), TextAlign::MiddleLeft);
  single->SetRaycastTarget(false);
  single->SetWrap(false);
  single->SetBestFit(18);
  Picture(Box(s, "ImageCoinsClaimDefault", &claim->gameObject(), {1, 0.5f}, {-18, 4}, {54, 54}),
          sprites.sprite(sprites::kCoin))
      ->SetRaycastTarget(false);
  Button* twice = MakeButton(s, "ButtonClaimDouble", panel, {0.5f, 0}, {118, kFootRow + 10},
                             {220, 90}, sprites.sprite(sprites::kButtonGrey),
                             Call(controls, &Controls::OnClickClaimDouble));
  twice->SetInteractable(false);  // until a video has loaded
  Text* doubled =
      Label(Box(s, "TextClaimDouble", &twice->gameObject(), {0, 0.5f}, {20, 12}, {124, 50}), "2x0",
            32, Color::White(), TextAlign::MiddleLeft);
  doubled->SetRaycastTarget(false);
  doubled->SetWrap(false);
  doubled->SetBestFit(18);
  Text* ad = Label(Box(s, "TextClaimDoubleAd", &twice->gameObject(), {0, 0}, {20, 10}, {150, 26}),
                   "Watch a video", 18, Color::White(), TextAlign::MiddleLeft, false);
  ad->SetRaycastTarget(false);
  ad->SetWrap(false);
  ad->SetBestFit(11);
  Picture(Box(s, "ImageCoinsClaimDouble", &twice->gameObject(), {1, 0.5f}, {-18, 4}, {54, 54}),
          sprites.sprite(sprites::kCoin))
      ->SetRaycastTarget(false);

  // Leave state, in the claim buttons' place: the menu, this level again and the next level, each
  // with its own picture; Controls switches between the two states.
  MakeButton(s, "MenuButtonLanding", panel, {0.5f, 0}, {-kLeaveStep, kFootRow}, {110, 110},
             sprites.sprite(sprites::kHome), Call(controls, &Controls::OnQuitYesClick));
  MakeButton(s, "RetryButtonLanding", panel, {0.5f, 0}, {0, kFootRow}, {110, 110},
             sprites.sprite(sprites::kRetry), Call(controls, &Controls::OnRestartSuccessClick));
  MakeButton(s, "RestartlButtonLanding", panel, {0.5f, 0}, {kLeaveStep, kFootRow}, {110, 110},
             sprites.sprite(sprites::kNext), Call(controls, &Controls::OnRestartClick));

  // The end of the game (after the last level of Havana): its text and two buttons start hidden.
  // The buttons sit in the top corners, clear of the foot row's claim buttons and of restart and
  // menu, which come back after the claim, and away from the left control pad, where a finger
  // still on it as the screen shows would press them.
  // Wide: the French text holds a run of ninety letters that must not break.
  constexpr float kEndTextTop = kEndCorner + 110 + 10;
  Text* end = Label(Box(s, "TheEndText", panel, {0.5f, 1}, {0, -kEndTextTop},
                        {680, kLandingPanel.y - kEndTextTop - (kFootRow + 110 + 10)}),
                    "", 28, kLight, TextAlign::MiddleCenter, false);
  end->SetBestFit(15);
  end->SetEnabled(false);
  Button* back =
      MakeButton(s, "BackTheEndButton", panel, {0, 1}, {kEndCorner, -kEndCorner}, {110, 110},
                 sprites.sprite(sprites::kHome), Call(controls, &Controls::OnQuitYesClick));
  // The end screen's social button opens the game's social page, as the menu's like-us does.
  Button* share = MakeButton(
      s, "FbButtonTheEnd", panel, {1, 1}, {-kEndCorner, -kEndCorner}, {110, 110},
      sprites.sprite(sprites::kGlobe), [&s] {
        const Services& services = s.services();
        if (services.device)
          services.device->OpenLink(settings::Get(services.settings, settings::kSocialPage));
      });
  for (Button* b : {back, share}) {
    b->SetEnabled(false);
    b->gameObject().GetComponent<Image>()->SetEnabled(false);
  }

  // The tip dialog, shown by Controls on request.
  GameObject* tip = Box(s, "TipDialog", canvas, kCentre, {0, 0}, {640, 360});
  Picture(tip, sprites.sprite(sprites::kPanel))->SetEnabled(false);
  Label(Box(s, "TipText", tip, kCentre, {0, 30}, {560, 240}), "", 28, Color::FromBytes(34, 45, 64),
        TextAlign::MiddleCenter, false)
      ->SetEnabled(false);
  Button* tipBack =
      MakeButton(s, "BackTipButton", tip, {0.5f, 0}, {0, 20}, {90, 90},
                 sprites.sprite(sprites::kCross), Call(controls, &Controls::OnTipBackClick));
  tipBack->SetEnabled(false);
  tipBack->gameObject().GetComponent<Image>()->SetEnabled(false);

  // The skip and next captions, kept in the player's language by GamePlayTranslate; hidden, as no
  // screen of the flight has those buttons (the first flight's overlay labels its own).
  for (const char* name : {"ButtonHelperTextSkip", "ButtonHelperTextGotIt"}) {
    Text* caption =
        Label(Box(s, name, canvas, {0.5f, 0}, {0, 20}, {240, 60}), "", 30, Color::White());
    caption->SetWrap(false);
    caption->SetBestFit(14);
    caption->SetEnabled(false);
  }
}

void AddPauseScreen(Scene& s, GameObject& camera, Controls* controls, const GameSprites& sprites) {
  GameObject* canvas = MakeCanvas(s, "PauseCanvas", &camera, 1);
  // Centred in the screen's part above the banner.
  GameObject* panel = Box(s, "PausePanel", canvas, kCentre, {0, UiKit::kAboveBanner}, {620, 340});
  Picture(panel, sprites.sprite(sprites::kPanelDark))->SetRaycastTarget(false);
  // The quit question; GamePlayTranslate puts it in the player's language.
  Label(Box(s, "UnlockText", panel, {0.5f, 1}, {0, -30}, {570, 160}), "Quit to main menu?", 44,
        kLight)
      ->SetBestFit(24);
  // Yes and no as a green tick and a red cross: they read the same in every language.
  Button* yes =
      MakeButton(s, "QuitYesButton", panel, {0.5f, 0}, {-130, 40}, {200, 90},
                 sprites.sprite(sprites::kButtonGreen), Call(controls, &Controls::OnQuitYesClick));
  Glyph(s, "QuitYesGlyph", &yes->gameObject(), sprites.sprite(sprites::kCheck), 56);
  Button* no =
      MakeButton(s, "QuitNoButton", panel, {0.5f, 0}, {130, 40}, {200, 90},
                 sprites.sprite(sprites::kButtonRed), Call(controls, &Controls::OnQuitNoClick));
  Glyph(s, "QuitNoGlyph", &no->gameObject(), sprites.sprite(sprites::kCross), 56);
}

void AddCrashScreen(Scene& s, GameObject& camera, Controls* controls, const GameSprites& sprites) {
  GameObject* canvas = MakeCanvas(s, "CrashCanvas", &camera, 1);
  // At the top, clear of the banner below and of the wreck in the middle of the crash view.
  GameObject* panel = Box(s, "CrashPanel", canvas, {0.5f, 1}, {0, -24}, {760, 264});
  Picture(panel, sprites.sprite(sprites::kPanelDark))->SetRaycastTarget(false);
  Label(Box(s, "MessageCrash", panel, {0.5f, 1}, {0, -22}, {700, 112}), "", 46, kWarn)
      ->SetBestFit(24);
  Button* restart =
      MakeButton(s, "RestartButtonCrash", panel, {0.5f, 0}, {-110, 30}, {180, 100},
                 sprites.sprite(sprites::kButtonBlue), Call(controls, &Controls::OnRestartClick));
  Glyph(s, "RestartGlyphCrash", &restart->gameObject(), sprites.sprite(sprites::kRetry), 60);
  Button* menu =
      MakeButton(s, "MenuButtonCrash", panel, {0.5f, 0}, {110, 30}, {180, 100},
                 sprites.sprite(sprites::kButtonOrange), Call(controls, &Controls::OnQuitYesClick));
  Glyph(s, "MenuGlyphCrash", &menu->gameObject(), sprites.sprite(sprites::kHome), 60);
}

// ---- Keys ----

// Each key's finger presses the middle of a pad's cell, wherever the HUD draws it.
void BindKeys(Scene& s, HudLayout& layout) {
  struct Binding {
    Key key;
    const char* pad;  // the cell's prefix and number
    int cell;
  };
  static const Binding kBindings[] = {
      // Movement: the arrow keys, the left stick and the pad, on the arrow pad's middle cells.
      {Key::Up, kLeftCellPrefix, 7},
      {Key::Down, kLeftCellPrefix, 1},
      {Key::Left, kLeftCellPrefix, 3},
      {Key::Right, kLeftCellPrefix, 5},
      {Key::LeftStickUp, kLeftCellPrefix, 7},
      {Key::LeftStickDown, kLeftCellPrefix, 1},
      {Key::LeftStickLeft, kLeftCellPrefix, 3},
      {Key::LeftStickRight, kLeftCellPrefix, 5},
      {Key::DPadUp, kLeftCellPrefix, 7},
      {Key::DPadDown, kLeftCellPrefix, 1},
      {Key::DPadLeft, kLeftCellPrefix, 3},
      {Key::DPadRight, kLeftCellPrefix, 5},
      // Rotor speed (W/S) and yaw (A/D), and the right stick.
      {Key::W, kRightCellPrefix, 0},
      {Key::S, kRightCellPrefix, 1},
      {Key::A, kRightCellPrefix, 2},
      {Key::D, kRightCellPrefix, 3},
      {Key::RightStickUp, kRightCellPrefix, 0},
      {Key::RightStickDown, kRightCellPrefix, 1},
      {Key::RightStickLeft, kRightCellPrefix, 2},
      {Key::RightStickRight, kRightCellPrefix, 3},
  };
  for (const Binding& b : kBindings) layout.BindKey(b.key, s.Find(b.pad + std::to_string(b.cell)));
}

}  // namespace

void BuildMapScene(Scene& s, Map map, const GameSprites& sprites) {
  auto* manager = s.CreateObject("DroneManager")->AddComponent<DroneManager>();  // starts first
  AddLightAndSky(s, map);
  AddScenery(s, map);
  GameObject* pad = AddPad(s);
  AddDrones(s);

  GameObject* internal = s.CreateObject("InternalServices");
  auto* ambient = internal->AddComponent<AudioSource>();
  ambient->SetClip(Sounds::AmbientLoop());
  ambient->SetLoop(true);
  ambient->SetPlayOnAwake(true);
  internal->AddComponent<ControlInput>();
  internal->AddComponent<SteadyHeight>();  // after the controls: it reads this frame's zones
  auto* controls = internal->AddComponent<Controls>();
  internal->AddComponent<AdMobVandrel>();
  internal->AddComponent<AdMobRewardGameplay>();

  // The flight camera looks along the drone's nose (own -x) and down; DroneProperties places it.
  GameObject* main = AddCamera(s, "Main Camera", nullptr, 0, Sounds::EngineHum());
  main->SetTag("MainCamera");
  main->transform().SetEulerAngles({62, 270, 0});
  auto* lens = main->GetComponent<Camera>();
  lens->fieldOfView = kFlightFieldOfView;
  lens->lensShift = kFlightLensShift;
  auto* hum = main->GetComponent<AudioSource>();
  hum->SetLoop(true);
  hum->SetPlayOnAwake(true);
  // The wind of a gust and the too-fast beep ride the flight camera beside its hum.
  GameObject* flightSounds = s.CreateObject("FlightSounds", main);
  auto* sounds = flightSounds->AddComponent<FlightSounds>();
  sounds->wind =
      s.CreateObject("WindSound", flightSounds)->AddComponent<AudioSource>(Sounds::Wind());
  sounds->warning = s.CreateObject("WarningSound", flightSounds)
                        ->AddComponent<AudioSource>(Sounds::WarningBeep());
  GameObject* landing = AddCamera(s, "CameraLanding", &pad->transform().parent()->gameObject(), 1,
                                  Sounds::LandingChime());
  landing->transform().SetLocalPosition({0.02f, 12.11f, 16.91f});
  // Looking back at the pad, turned so it shows right of the landing panel.
  landing->transform().SetLocalEulerAngles({35, 150, 0});
  GameObject* pause = AddCamera(s, "CameraPause", nullptr, 2, nullptr);
  pause->transform().SetPosition({-40, 190, -12});
  pause->transform().SetEulerAngles({40, 270, 0});
  GameObject* crash = AddCamera(s, "CameraCrash", nullptr, 3, Sounds::Crash());
  crash->transform().SetEulerAngles({90, 270, 0});  // straight down until it turns to the wreck
  crash->AddComponent<CrashCameraAim>();

  s.Find(kPadBeaconName)->GetComponent<PadBeacon>()->viewer = main;
  manager->camera = main;
  manager->cameraLanding = landing;
  manager->cameraPause = pause;
  manager->cameraCrash = crash;
  auto* translate = internal->AddComponent<GamePlayTranslate>();
  translate->cameraLanding = landing;
  translate->cameraPause = pause;
  translate->cameraCrash = crash;

  s.GetOrAddModule<EventSystem>();
  HudLayout& hudLayout = AddHud(s, *main, sprites);
  AddPathArrow(s, *main);
  AddLandingScreen(s, *landing, controls, sprites);
  AddPauseScreen(s, *pause, controls, sprites);
  AddCrashScreen(s, *crash, controls, sprites);

  auto* battery = internal->AddComponent<BatteryManager>();
  battery->battery0 = sprites.sprite(sprites::Battery(0));
  battery->batteryI = sprites.sprite(sprites::Battery(1));
  battery->batteryII = sprites.sprite(sprites::Battery(2));
  battery->batteryIII = sprites.sprite(sprites::Battery(3));
  battery->batteryIV = sprites.sprite(sprites::Battery(4));
  battery->batteryV = sprites.sprite(sprites::Battery(5));
  battery->batterySprite = s.FindWithTag("BatteryStatus")->GetComponent<Image>();

  // After the battery on the same object: the first flight stops the countdown once it has begun.
  auto* tutorial = internal->AddComponent<Tutorial>();
  if (map == Map::Industrial) AddTutorialOverlay(s, *main, *controls, *tutorial, sprites);

  auto* lp = pad->AddComponent<LandingPoint>();
  lp->landingCamera = landing;
  lp->crashCamera = crash;
  lp->revwardedVideoSprite = sprites.sprite(sprites::kButtonOrange);
  lp->disabledVideoSprite = sprites.sprite(sprites::kButtonGrey);

  auto* smoke = s.CreateObject("DroneSmokeBlack")->AddComponent<ParticleSystem>();
  smoke->playOnAwake = false;  // a crash starts it
  smoke->startColor = {0.42f, 0.42f, 0.44f, 0.2f};  // thin and grey: the crash view looks through it
  smoke->endColor = {0.3f, 0.3f, 0.3f, 0.0f};
  smoke->startSize = 1.0f;
  smoke->sizeGrowth = 0.6f;
  smoke->startSpeed = 2.0f;
  smoke->lifetime = 3.0f;

  BindKeys(s, hudLayout);
}

}  // namespace pp
