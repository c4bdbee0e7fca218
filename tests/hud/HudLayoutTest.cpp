// The flight HUD laid out for the screen it is on, in the real Industrial scene headless: on every
// screen shape from 4:3 to 21:9, with the banner shown, each arrow drawn on a pad lies in the touch
// zones it stands for, each zone covers exactly its drawn cells, each key's finger lands in its
// zone, and no piece of the HUD leaves the screen or lies on another or on the banner's strip.
// And a resize in the middle of a flight: fingers and keys on the cells as now drawn steer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/ChosenFlight.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/KeyZones.h"
#include "engine/platform/KeyFingers.h"
#include "engine/ui/UiGeometry.h"
#include "flight/ControlInput.h"
#include "flight/DroneProperties.h"
#include "scenes/Scenes.h"
#include "scenes/Sprites.h"
#include "state/Keys.h"
#include "state/Map.h"
#include "tests/harness/Harness.h"
#include "tests/support/ScreenShapes.h"

namespace pp {
namespace {

using Zone = ControlInput::Zone;
using Zones = std::vector<Zone>;

const GameSprites& Sprites() {
  static const GameSprites sprites;  // painted once for every test
  return sprites;
}

Rect ScreenRect(const GameObject& o, int w, int h) {
  Rect r{};
  ScreenRectOf(o, w, h, r);
  return r;
}

Rect Union(const Rect& a, const Rect& b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

std::string Describe(const Rect& r) {
  char out[96];
  std::snprintf(out, sizeof out, "[%.0f..%.0f x %.0f..%.0f]", r.x, r.xMax(), r.y, r.yMax());
  return out;
}

Zones ZonesAt(const ControlInput& ci, Vec2 p) {
  Zones out;
  for (int z = 0; z < ControlInput::kZoneCount; ++z)
    if (ci.ZoneContains(static_cast<Zone>(z), p.x, p.y)) out.push_back(static_cast<Zone>(z));
  return out;
}

// Each drawn cell of the two pads and the zones its arrow stands for (two on a diagonal).
struct Cell {
  const char* name;
  Zones zones;
};
const Cell kCells[] = {
    {"ControlCell0", {ControlInput::kBackward, ControlInput::kLeft}},
    {"ControlCell1", {ControlInput::kBackward}},
    {"ControlCell2", {ControlInput::kBackward, ControlInput::kRight}},
    {"ControlCell3", {ControlInput::kLeft}},
    {"ControlCell5", {ControlInput::kRight}},
    {"ControlCell6", {ControlInput::kForward, ControlInput::kLeft}},
    {"ControlCell7", {ControlInput::kForward}},
    {"ControlCell8", {ControlInput::kForward, ControlInput::kRight}},
    {"ControlRightCell0", {ControlInput::kRotorUp}},
    {"ControlRightCell1", {ControlInput::kRotorDown}},
    {"ControlRightCell2", {ControlInput::kYawLeft}},
    {"ControlRightCell3", {ControlInput::kYawRight}},
};

// The keys and gamepad controls of a flight and the zone each one's finger must press.
struct KeyCase {
  std::initializer_list<Key> keys;
  Zone zone;
};
const KeyCase kKeys[] = {
    {{Key::Up, Key::LeftStickUp, Key::DPadUp}, ControlInput::kForward},
    {{Key::Down, Key::LeftStickDown, Key::DPadDown}, ControlInput::kBackward},
    {{Key::Left, Key::LeftStickLeft, Key::DPadLeft}, ControlInput::kLeft},
    {{Key::Right, Key::LeftStickRight, Key::DPadRight}, ControlInput::kRight},
    {{Key::W, Key::RightStickUp}, ControlInput::kRotorUp},
    {{Key::S, Key::RightStickDown}, ControlInput::kRotorDown},
    {{Key::A, Key::RightStickLeft}, ControlInput::kYawLeft},
    {{Key::D, Key::RightStickRight}, ControlInput::kYawRight},
};

class HudLayoutTest : public ::testing::Test {
 protected:
  // An ordinary flight (Industrial level 2) with the consent saved and the banner on screen.
  void Fly(int w, int hgt) {
    h.Resize(w, hgt);
    AdsSdk::Options ads = h.ads().options();
    ads.loadSeconds = 0.5f;
    h.ads().SetOptions(ads);
    RegisterScenes(h.engine().scenes(), Sprites());
    FlightChoice choice;
    choice.map = Map::Industrial;
    choice.level = 2;
    const int scene = ApplyChosenFlight(h.store(), choice, "en");
    Autopilot::SkipFirstFlightGuide(h.store());
    h.store().SetString(keys::kKvMaxAdContentRating, "G");
    h.store().SetInt(keys::kKvNpa, 0);
    h.Load(scene);
    for (int i = 0; i < 120 && !h.ads().bannerOnScreen(); ++i) h.Step(1);
    ASSERT_TRUE(h.ads().bannerOnScreen()) << "the banner never showed";
    ci = h.Find("InternalServices")->GetComponent<ControlInput>();
    props = h.Find("drone1")->GetComponent<DroneProperties>();
    ASSERT_NE(props, nullptr);
  }
  int W() { return h.engine().display().width; }
  int H() { return h.engine().display().height; }
  Rect Drawn(const std::string& name) {
    GameObject* o = h.Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? ScreenRect(*o, W(), H()) : Rect{};
  }

  Harness h{1, 1.0f / 60.0f};
  ControlInput* ci = nullptr;
  DroneProperties* props = nullptr;
};

class HudShapes : public HudLayoutTest, public ::testing::WithParamInterface<ScreenShape> {};

TEST_P(HudShapes, PadsZonesKeysAndHudPiecesAllLineUpOnTheScreen) {
  const ScreenShape shape = GetParam();
  Fly(shape.w, shape.h);
  if (HasFatalFailure()) return;

  // Each arrow's centre presses exactly the zones it shows.
  for (const Cell& c : kCells) {
    const Vec2 glyph = Drawn(std::string(c.name) + "Glyph").center();
    EXPECT_EQ(ZonesAt(*ci, glyph), c.zones)
        << c.name << "'s arrow at " << glyph.x << "," << glyph.y;
  }
  // Each zone is its drawn cells: it reaches every corner of them and not a pixel past them.
  for (int z = 0; z < ControlInput::kZoneCount; ++z) {
    const Zone zone = static_cast<Zone>(z);
    Rect cells{};
    bool any = false;
    for (const Cell& c : kCells) {
      if (std::find(c.zones.begin(), c.zones.end(), zone) == c.zones.end()) continue;
      const Rect r = Drawn(c.name);
      cells = any ? Union(cells, r) : r;
      any = true;
    }
    ASSERT_TRUE(any);
    SCOPED_TRACE("zone " + std::to_string(z) + " over the cells " + Describe(cells));
    const Vec2 m = cells.center();
    constexpr float kIn = 0.5f, kOut = 1.0f;  // pixels
    for (Vec2 p :
         {Vec2(cells.x + kIn, cells.y + kIn), Vec2(cells.xMax() - kIn, cells.y + kIn),
          Vec2(cells.x + kIn, cells.yMax() - kIn), Vec2(cells.xMax() - kIn, cells.yMax() - kIn)})
      EXPECT_TRUE(ci->ZoneContains(zone, p.x, p.y)) << "misses " << p.x << "," << p.y;
    for (Vec2 p : {Vec2(cells.x - kOut, m.y), Vec2(cells.xMax() + kOut, m.y),
                   Vec2(m.x, cells.y - kOut), Vec2(m.x, cells.yMax() + kOut)})
      EXPECT_FALSE(ci->ZoneContains(zone, p.x, p.y)) << "reaches " << p.x << "," << p.y;
  }
  // A key is a finger at its binding's centre: it presses its zone and no other.
  const auto& keys = h.scene().GetOrAddModule<KeyZones>();
  for (const KeyCase& k : kKeys) {
    for (Key key : k.keys) {
      ASSERT_NE(keys.zone(key), nullptr);
      const Vec2 at = keys.FingerPosition(key, W(), H());
      EXPECT_EQ(ZonesAt(*ci, at), Zones{k.zone})
          << "key " << static_cast<int>(key) << " at " << at.x << "," << at.y;
    }
  }

  // The HUD's pieces and the banner: on the screen, none on another. The descent indicator counts
  // with its handle at either end of the track and its crash-limit notch.
  const Rect track = Drawn("Indicator");
  const Rect handle = Drawn("Handle");
  Rect indicator = Union(track, Drawn("IndicatorLimit"));
  indicator =
      Union(indicator, {handle.x, track.y - handle.height / 2, handle.width, handle.height});
  indicator =
      Union(indicator, {handle.x, track.yMax() - handle.height / 2, handle.width, handle.height});
  struct Piece {
    std::string name;
    Rect r;
  };
  const std::vector<Piece> pieces = {
      {"Gauge", Drawn("Gauge")},
      {"Battery", Drawn("Battery")},
      {"Warning", Drawn("Warning")},
      {"PauseButton", Drawn("PauseButton")},
      {"Control", Drawn("Control")},
      {"ControlRight", Drawn("ControlRight")},
      {"Indicator", indicator},
      {"HeightPlate", Drawn("HeightPlate")},
      {"banner", h.ads().overlay().BannerScreenRect()},
  };
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Rect& r = pieces[i].r;
    EXPECT_GT(r.width, 0.0f) << pieces[i].name;
    EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= W() + 0.5f && r.yMax() <= H() + 0.5f)
        << pieces[i].name << " " << Describe(r) << " leaves the screen";
    for (size_t k = 0; k < i; ++k)
      EXPECT_FALSE(Overlap(r, pieces[k].r)) << pieces[i].name << " " << Describe(r) << " lies on "
                                            << pieces[k].name << " " << Describe(pieces[k].r);
  }
}

// The first flight's own top row (its three missions and the skip button) between the gauge and
// battery and the pause button, on every shape: none lies on another or leaves the screen.
TEST_P(HudShapes, TheFirstFlightsMissionsAndSkipKeepToTheTopRow) {
  const ScreenShape shape = GetParam();
  h.Resize(shape.w, shape.h);
  RegisterScenes(h.engine().scenes(), Sprites());
  FlightChoice choice;  // Industrial level 1 on a fresh store: the guided first flight
  const int scene = ApplyChosenFlight(h.store(), choice, "en");
  h.Load(scene);
  h.Step(2);
  ASSERT_NE(h.Find("Mission1"), nullptr) << "not the first flight";
  const char* names[] = {"Gauge", "Battery", "PauseButton", "SkipButton",
                         "Mission1", "Mission2", "Mission3"};
  std::vector<Rect> rects;
  for (const char* name : names) {
    const Rect r = Drawn(name);
    EXPECT_GT(r.width, 0.0f) << name;
    EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= W() + 0.5f && r.yMax() <= H() + 0.5f)
        << name << " " << Describe(r) << " leaves the screen";
    for (size_t k = 0; k < rects.size(); ++k)
      EXPECT_FALSE(Overlap(r, rects[k])) << name << " " << Describe(r) << " lies on " << names[k];
    rects.push_back(r);
  }
  for (int i = 1; i <= 3; ++i) {  // each mission's name inside its own box
    const std::string n = std::to_string(i);
    const Rect box = Drawn("Mission" + n), text = Drawn("Mission" + n + "Text");
    EXPECT_TRUE(text.x >= box.x && text.xMax() <= box.xMax() + 0.5f) << "Mission" << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, HudShapes, ::testing::ValuesIn(kScreenShapes),
                         [](const ::testing::TestParamInfo<ScreenShape>& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

// Mid-flight the window grows, then turns 4:3; after each resize a finger on a drawn cell's centre
// and the W key steer the drone.
TEST_F(HudLayoutTest, AfterAResizeFingersAndKeysOnTheDrawnCellsSteer) {
  Fly(1280, 720);
  if (HasFatalFailure()) return;
  KeyFingers fingers;  // the platform's keys, fed each frame as it feeds them
  auto step = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      fingers.Update(h.scene().module<KeyZones>(), W(), H(), h.engine().input());
      h.Step(1);
    }
  };
  step(30);  // a little flight first
  enum class Effect { kRotorRises, kTurnsRight, kTurnsLeft, kFlyForward };
  struct Press {
    const char* cell;  // a finger on its drawn centre, or the W key when null
    Effect effect;
  };
  const Press kPresses[] = {
      {"ControlRightCell0", Effect::kRotorRises},
      {"ControlRightCell3", Effect::kTurnsRight},
      {"ControlRightCell2", Effect::kTurnsLeft},
      {"ControlCell7", Effect::kFlyForward},
      {nullptr, Effect::kRotorRises},
  };
  for (ScreenShape to : {ScreenShape{1920, 1080}, ScreenShape{1024, 768}}) {
    h.Resize(to.w, to.h);
    step(2);
    for (const Press& p : kPresses) {
      SCOPED_TRACE(std::string(p.cell ? p.cell : "the W key") + " at " + std::to_string(to.w) +
                   "x" + std::to_string(to.h));
      props->rpmCurrent = 0.5f;
      const float rpm = props->rpmCurrent;
      const float heading = h.Find("drone1")->transform().eulerAngles().y;
      if (p.cell) {
        const Vec2 at = Drawn(p.cell).center();
        h.FingerDown(1, at.x, at.y);
      } else {
        fingers.SetKey(Key::W, true);
      }
      step(10);
      float turned = h.Find("drone1")->transform().eulerAngles().y - heading;
      if (turned > 180) turned -= 360;
      if (turned < -180) turned += 360;
      switch (p.effect) {
        case Effect::kRotorRises:
          EXPECT_GT(props->rpmCurrent, rpm + 5 * props->rpmStep);
          break;
        case Effect::kTurnsRight:
          EXPECT_GT(turned, 2.0f);
          break;
        case Effect::kTurnsLeft:
          EXPECT_LT(turned, -2.0f);
          break;
        case Effect::kFlyForward:
          EXPECT_LT(props->movementStepForward, 0.0f);
          break;
      }
      if (p.cell) {
        h.FingerUp(1);
      } else {
        fingers.SetKey(Key::W, false);
      }
      step(2);
      EXPECT_FALSE(props->droneCrashed);
    }
  }
}

}  // namespace
}  // namespace pp
