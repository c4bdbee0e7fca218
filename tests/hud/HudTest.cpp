// The flight HUD on the real Industrial scene, headless: the needle, turned by the flight model's
// own redraw, always points at the band of the dial's painted picture that matches what the rotor
// speed does; the descent indicator turns amber, then red, as the descent nears the crash limit;
// the too-fast warning at its largest pulse stays on screen and off the drone in every language
// and screen shape; the pads' cells are grey only while their group is off and light while
// pressed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/ChosenFlight.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyZones.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/text/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"
#include "flight/ControlInput.h"
#include "flight/DroneProperties.h"
#include "landing/TextManager.h"
#include "scenes/Scenes.h"
#include "scenes/Sprites.h"
#include "state/Keys.h"
#include "state/Map.h"
#include "tests/harness/Harness.h"

namespace pp {
namespace {

const GameSprites& Sprites() {
  static const GameSprites sprites;  // painted once for every test
  return sprites;
}

// A second painting, never handed to a renderer, whose pixels the tests read.
const GameSprites& Picture() {
  static const GameSprites picture;
  return picture;
}

// The look of a colour, as a player would name it.
enum class Hue { kRed, kAmber, kGreen, kBlue, kGold, kGrey, kOther };

Hue HueOf(float r, float g, float b) {
  const float hi = std::max({r, g, b}), lo = std::min({r, g, b});
  if (hi - lo < 0.12f) return Hue::kGrey;
  if (g > r + 0.15f && g > b + 0.15f) return Hue::kGreen;
  if (b > r + 0.3f && b > g) return Hue::kBlue;
  if (r > 0.8f && b < 0.4f) {
    if (g < 0.45f) return Hue::kRed;
    return g < 0.85f ? Hue::kAmber : Hue::kGold;
  }
  return Hue::kOther;
}
Hue HueOf(Color c) { return HueOf(c.r, c.g, c.b); }

const char* Name(Hue h) {
  static const char* kNames[] = {"red", "amber", "green", "blue", "gold", "grey", "other"};
  return kNames[static_cast<int>(h)];
}

class HudTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterScenes(h->engine().scenes(), Sprites()); }

  // A flight as the menu's Fly stores it; level 1 on a fresh store is the guided first flight.
  void Fly(int level = 2, const char* language = "en", int drone = 1, int width = 1280,
           int height = 720) {
    h->engine().display().width = width;
    h->engine().display().height = height;
    FlightChoice choice;
    choice.map = Map::Industrial;
    choice.level = level;
    choice.drone = drone;
    const int scene = ApplyChosenFlight(h->store(), choice, language);
    h->store().SetString(keys::kLanguage, language);
    h->Load(scene);
    h->Step(2);
    drone_ = h->Find("drone" + std::to_string(drone));
    ASSERT_NE(drone_, nullptr);
    props_ = drone_->GetComponent<DroneProperties>();
    ASSERT_NE(props_, nullptr);
  }

  UiPlacement Placement(const std::string& name) {
    GameObject* o = h->Find(name);
    EXPECT_NE(o, nullptr) << name;
    UiPlacement p;
    if (o) {
      EXPECT_TRUE(ComputePlacement(*o, width(), height(), p)) << name;
    }
    return p;
  }
  int width() { return h->engine().display().width; }
  int height() { return h->engine().display().height; }

  // High over the map, falling (or rising) at vy this frame: the flight model reads it next.
  void Drop(float vy) {
    auto* body = drone_->GetComponent<RigidBody>();
    const Vec3 p = body->position();
    if (p.y < 150) drone_->transform().SetPosition({p.x, 200, p.z});
    body->SetVelocity({0, vy, 0});
    h->Step(1);
  }

  // The drone's rectangle on the screen: its meshes' boxes seen by the flight camera (which flies
  // under it, with the pad's 3D pointer).
  Rect DroneOnScreen() {
    const Camera* cam = h->Find("Main Camera")->GetComponent<Camera>();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    std::vector<const Transform*> open{&drone_->transform()};
    while (!open.empty()) {
      const Transform* t = open.back();
      open.pop_back();
      for (size_t i = 0; i < t->childCount(); ++i) {
        const Transform* child = t->GetChild(i);
        if (!child->gameObject().GetComponent<Camera>()) open.push_back(child);  // not its views
      }
      const auto* mesh = t->gameObject().GetComponent<MeshRenderer>();
      if (!mesh) continue;
      const Bounds b = mesh->worldBounds();
      for (int c = 0; c < 8; ++c) {
        const Vec3 corner{c & 1 ? b.max.x : b.min.x, c & 2 ? b.max.y : b.min.y,
                          c & 4 ? b.max.z : b.min.z};
        const Vec3 s = cam->WorldToScreenPoint(corner, width(), height());
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
      }
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }

  std::unique_ptr<Harness> h = std::make_unique<Harness>(1, 1.0f / 60.0f);
  GameObject* drone_ = nullptr;
  DroneProperties* props_ = nullptr;
};

// ---- The rotor dial ----

// What the flight model does at a rotor speed, as the dial should colour it.
Hue RegimeOf(float rpm) {
  if (rpm < 0.2f) return Hue::kRed;     // drops
  if (rpm < 0.5f) return Hue::kAmber;   // sinks, faster and faster
  if (rpm <= 0.8f) return Hue::kGreen;  // holds or climbs
  return Hue::kAmber;                   // climbs fast
}

class DialTest : public HudTest {
 protected:
  // The colour of the dial's painted picture where the needle points, halfway along its scale.
  Hue Pointed(float* angleOut = nullptr) {
    const UiPlacement needle = Placement("GaugeArrow");
    const UiPlacement dial = Placement("Gauge");
    const Vec2 hub = needle.toScreen.Apply({0, 0});  // the needle turns about its own origin
    const Affine2D& m = needle.toScreen;
    Vec2 tip{-m.a, -m.b};  // its blade points along its own -x
    tip = tip / std::sqrt(tip.x * tip.x + tip.y * tip.y);
    if (angleOut) *angleOut = std::atan2(tip.x, tip.y) / kDegToRad;  // clockwise from up
    const float pixelsPerSprite = dial.rect.width * dial.toScreen.a / dial::kSize.x;
    const float radius = 0.5f * (dial::kBandInner + dial::kBandOuter);
    const Vec2 at = hub + tip * (radius * pixelsPerSprite);
    Vec2 local{0, 0};
    EXPECT_TRUE(dial.toScreen.Invert(at, local));
    const float u = (local.x - dial.rect.x) / dial.rect.width;
    const float v = 1 - (local.y - dial.rect.y) / dial.rect.height;  // sprite rows from the top
    EXPECT_TRUE(u >= 0 && u <= 1 && v >= 0 && v <= 1) << "the needle points off the dial";
    const SpriteSheet::Region r = Picture().atlas().region(sprites::kGauge);
    const Texture& tex = *Picture().texture();
    const int x = std::clamp(static_cast<int>(u * r.width), 0, r.width - 1);
    const int y = std::clamp(static_cast<int>(v * r.height), 0, r.height - 1);
    const uint8_t* px = tex.pixels() + (static_cast<size_t>(r.y + y) * tex.width() + r.x + x) * 4;
    EXPECT_GT(px[3], 250) << "no scale under the needle";
    return HueOf(px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f);
  }
};

TEST_F(DialTest, TheNeedlePointsAtTheBandOfWhatTheRotorSpeedDoesOverItsWholeRange) {
  for (int drone : {1, 7}) {  // the smallest and the largest rotor step
    SCOPED_TRACE("drone " + std::to_string(drone));
    Fly(2, "en", drone);
    EXPECT_EQ(h->Find("Gauge")->GetComponent<Image>()->sprite()->name, sprites::kGauge);
    // The scene start's pose (0.5 at its own factor) is on the scale too.
    EXPECT_NE(Pointed(), Hue::kOther);
    // Down to the bottom, the step past 0 included, then up past 1.01.
    int steps = 0;
    float lastAngle = 1e9f;
    while (props_->rpmCurrent > 0) {
      props_->MoveDroneDown();
      ++steps;
    }
    EXPECT_LT(props_->rpmCurrent, 0.0f) << "the range's low end is one step below 0";
    while (props_->rpmCurrent < 1.01f) {
      float angle = 0;
      const Hue seen = Pointed(&angle);
      EXPECT_EQ(seen, RegimeOf(props_->rpmCurrent))
          << "rpm " << props_->rpmCurrent << " at " << angle << " degrees: the dial shows "
          << Name(seen) << ", the flight model does " << Name(RegimeOf(props_->rpmCurrent));
      if (lastAngle < 1e8f) {
        float turn = angle - lastAngle;
        if (turn < -180) turn += 360;
        EXPECT_GT(turn, 0.0f) << "clockwise as the rotor speeds up";
      }
      lastAngle = angle;
      props_->MoveDroneUp();
      ++steps;
    }
    EXPECT_GT(props_->rpmCurrent, 1.01f);
    EXPECT_EQ(Pointed(), RegimeOf(props_->rpmCurrent)) << "the range's top end";
    EXPECT_GT(steps, 90);
    // Hover itself reads as holding, and the nearest speeds either side as what they do.
    const float step = props_->rpmStep;
    for (float rpm : {0.5f, 0.5f - step, 0.5f + step, 0.2f - step / 2, 0.2f + step / 2,
                      0.8f - step / 2, 0.8f + step / 2}) {
      props_->rpmCurrent = rpm - props_->rpmStep;
      props_->MoveDroneUp();
      EXPECT_EQ(Pointed(), RegimeOf(props_->rpmCurrent)) << "rpm " << props_->rpmCurrent;
    }
  }
}

// ---- The descent indicator ----

TEST_F(HudTest, TheDescentIndicatorWarmsToRedAsTheDescentNearsTheCrashLimit) {
  Fly();
  Image* fill = h->Find("Fill")->GetComponent<Image>();
  struct Case {
    float vy;
    Hue hue;
  };
  const Case cases[] = {{5, Hue::kGreen},   {-10, Hue::kGreen}, {-22, Hue::kGreen},
                        {-29, Hue::kAmber}, {-33, Hue::kAmber}, {-37.5f, Hue::kRed},
                        {-46, Hue::kRed},   {-60, Hue::kRed},   {-5, Hue::kGreen}};
  for (const Case& c : cases) {
    Drop(c.vy);
    Drop(c.vy);
    EXPECT_EQ(HueOf(fill->color()), c.hue)
        << "descent " << c.vy << ", indicator "
        << h->scene().FindWithTag("ind")->GetComponent<Slider>()->value();
  }
  // The crash limit, 40 units per second, is marked where the fill reaches at 0.8.
  const UiPlacement track = Placement("Indicator"), mark = Placement("IndicatorLimit");
  const float at = (mark.ScreenCenter().y - track.toScreen.Apply({0, track.rect.y}).y) /
                   (track.rect.height * track.toScreen.d);
  EXPECT_NEAR(at, 0.8f, 0.01f);
}

// ---- The too-fast warning ----

TEST_F(HudTest, TheWarningAtItsLargestStaysOnScreenAndOffTheDrone) {
  struct Screen {
    int w, h;
  };
  for (Screen screen : {Screen{1280, 720}, Screen{2340, 1080}, Screen{1024, 768}}) {
    for (const char* lang : {"en", "lt", "ru", "es", "pr", "de", "fr"}) {
      SCOPED_TRACE(std::string(lang) + " at " + std::to_string(screen.w) + "x" +
                   std::to_string(screen.h));
      h = std::make_unique<Harness>(1, 1.0f / 60.0f);  // a new app for each screen
      SetUp();
      Fly(2, lang, 1, screen.w, screen.h);
      GameObject* warn = h->scene().FindWithTag("warn");
      ASSERT_NE(warn, nullptr);
      Text* text = warn->GetComponent<Text>();
      int largest = 0;
      for (int frame = 0; frame < 40; ++frame) {
        Drop(-45);
        ASSERT_EQ(text->text(), props_->tooFastMessageText);
        largest = std::max(largest, text->fontSize());
        const Rect drone = DroneOnScreen();
        ASSERT_GT(drone.width, 0);
        for (const char* name : {"Warning", "WarningShadow"}) {
          SCOPED_TRACE(name);
          Text* drawn = h->Find(name)->GetComponent<Text>();
          ASSERT_EQ(drawn->text(), text->text());
          const UiPlacement p = Placement(name);
          const TextLayout* layout = drawn->LayoutFor({p.rect.width, p.rect.height});
          ASSERT_NE(layout, nullptr);
          ASSERT_FALSE(layout->glyphs.empty());
          // The glyphs' quads as the text draws them (their distance margins trimmed).
          const float inset = std::max(0.0f, drawn->font()->marginAt(drawn->drawnSize()) - 1.5f);
          float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
          for (const PlacedGlyph& g : layout->glyphs) {
            const Vec2 a =
                p.toScreen.Apply({p.rect.x + g.min.x + inset, p.rect.y + g.min.y + inset});
            const Vec2 b =
                p.toScreen.Apply({p.rect.x + g.max.x - inset, p.rect.y + g.max.y - inset});
            x0 = std::min(x0, a.x), y0 = std::min(y0, a.y);
            x1 = std::max(x1, b.x), y1 = std::max(y1, b.y);
          }
          ASSERT_GE(x0, 0) << "frame " << frame << ", size " << drawn->drawnSize();
          ASSERT_LE(x1, screen.w) << "frame " << frame << ", size " << drawn->drawnSize();
          ASSERT_GE(y0, 0);
          ASSERT_LE(y1, screen.h);
          ASSERT_TRUE(x1 < drone.x || x0 > drone.xMax() || y1 < drone.y || y0 > drone.yMax())
              << "over the drone at " << drone.x << "," << drone.y << " " << drone.width << "x"
              << drone.height << "; the warning's bottom at " << y0;
        }
      }
      EXPECT_GE(largest, warn->GetComponent<TextManager>()->MessageSizeInit + 15)
          << "the pulse was driven to its largest";
    }
  }
}

// ---- The control pads ----

class PadTest : public HudTest {
 protected:
  Hue Cell(const std::string& name) { return HueOf(h->Find(name)->GetComponent<Image>()->color()); }
  ControlInput& input() { return *h->Find("InternalServices")->GetComponent<ControlInput>(); }
  // Every cell's look, left pad (rows from the bottom) then right pad (up, down, yaw left, right).
  std::string Looks() {
    std::string out;
    for (int i : {0, 1, 2, 3, 5, 6, 7, 8}) out += Name(Cell("ControlCell" + std::to_string(i)))[0];
    out += ' ';
    for (int i = 0; i < 4; ++i) out += Name(Cell("ControlRightCell" + std::to_string(i)))[0];
    return out;
  }
};

TEST_F(PadTest, ANormalFlightsCellsAreLitAndEachLightsWhilePressed) {
  Fly();
  h->Step(1);
  EXPECT_EQ(Looks(), "bbbbbbbb bbbb") << "blue: switched on, nothing pressed; amber: pressed";
  const Vec2 cell = {input().ZoneCentre(ControlInput::kLeft).x,
                     input().ZoneCentre(ControlInput::kBackward).y};  // the bottom-left corner
  struct Case {
    const char* what;
    std::vector<Vec2> fingers;
    const char* looks;
  };
  const Case cases[] = {
      {"forward", {input().ZoneCentre(ControlInput::kForward)}, "bbbbbbab bbbb"},
      {"left alone: no diagonal", {input().ZoneCentre(ControlInput::kLeft)}, "bbbabbbb bbbb"},
      {"the bottom-left corner: both zones", {cell}, "aababbbb bbbb"},
      {"rotor up", {input().ZoneCentre(ControlInput::kRotorUp)}, "bbbbbbbb abbb"},
      {"yaw right and rotor down",
       {input().ZoneCentre(ControlInput::kYawRight), input().ZoneCentre(ControlInput::kRotorDown)},
       "bbbbbbbb baba"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (size_t f = 0; f < c.fingers.size(); ++f) {
      h->FingerDown(static_cast<int>(f), c.fingers[f].x, c.fingers[f].y);
    }
    h->Step(2);
    EXPECT_EQ(Looks(), c.looks);
    for (size_t f = 0; f < c.fingers.size(); ++f) h->FingerUp(static_cast<int>(f));
    h->Step(2);  // a lifted finger still counts in the frame it ends
    EXPECT_EQ(Looks(), "bbbbbbbb bbbb") << "released";
  }
  // A key is a finger the platform puts on the key's cell.
  const Vec2 w = h->scene().GetOrAddModule<KeyZones>().FingerPosition(Key::W, width(), height());
  h->FingerDown(7, w.x, w.y);
  h->Step(2);
  EXPECT_EQ(Looks(), "bbbbbbbb abbb");
  h->FingerUp(7);
  h->Step(1);
}

TEST_F(PadTest, TheFirstFlightsSwitchedOffGroupsLookGrey) {
  Fly(1);
  ASSERT_FALSE(input().rotationActive) << "not the guided first flight";
  h->Step(1);
  EXPECT_EQ(Looks(), "gggggggg gggg") << "grey: every group off under dialog 1";
  const Vec2 yaw = input().ZoneCentre(ControlInput::kYawLeft);
  h->FingerDown(1, yaw.x, yaw.y);
  h->Step(2);
  EXPECT_EQ(Looks(), "gggggggg gggg") << "a switched-off cell does not light";
  h->FingerUp(1);
  h->Step(1);
  ASSERT_TRUE(h->TapObject("NoButtonTut1"));
  h->Step(2);
  EXPECT_EQ(Looks(), "gggggggg ggbb") << "only yaw on";
  EXPECT_EQ(h->Find("ControlRight")->GetComponent<Image>()->sprite()->name,
            sprites::kPadRightYawLit);
}

}  // namespace
}  // namespace pp
