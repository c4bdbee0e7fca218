// The real Industrial scene on its first run, level 1, drone 1, flown by fingers only: the keys'
// touch positions for the pads and the dialogs' buttons tapped where they are drawn.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "app/ChosenFlight.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/KeyZones.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flight/BatteryManager.h"
#include "flight/ControlInput.h"
#include "flight/DroneProperties.h"
#include "landing/Tutorial.h"
#include "scenes/Scenes.h"
#include "scenes/Sprites.h"
#include "state/Keys.h"
#include "state/Map.h"
#include "tests/harness/Harness.h"

namespace pp {

inline const GameSprites& TutorialSprites() {
  static const GameSprites sprites;  // painted once for every test
  return sprites;
}

class FirstFlight : public ::testing::Test {
 protected:
  void SetUp() override { RegisterScenes(h.engine().scenes(), TutorialSprites()); }

  // Stores the flight as the menu's Fly would on a first run and runs its first frames.
  void Start(Map map = Map::Industrial, int level = 1, const char* language = "en") {
    FlightChoice choice;
    choice.map = map;
    choice.level = level;
    h.Load(ApplyChosenFlight(h.store(), choice, language));
    h.Step(2);
  }

  GameObject* internal() { return h.Find("InternalServices"); }
  Tutorial& tutorial() { return *internal()->GetComponent<Tutorial>(); }
  ControlInput& input() { return *internal()->GetComponent<ControlInput>(); }
  BatteryManager& battery() { return *internal()->GetComponent<BatteryManager>(); }
  GameObject& drone() { return *h.Find("drone1"); }
  DroneProperties& props() { return *drone().GetComponent<DroneProperties>(); }
  RigidBody& body() { return *drone().GetComponent<RigidBody>(); }
  Vec3 position() { return drone().transform().position(); }
  float yaw() { return drone().transform().eulerAngles().y; }

  template <class T>
  bool On(const std::string& name) {
    GameObject* o = h.Find(name);
    T* c = o ? o->GetComponent<T>() : nullptr;
    return c && c->enabled();
  }
  // All four parts of a dialog are shown (true) or all hidden (false); mixed fails the test.
  bool Shown(int dialog) {
    const std::string n = std::to_string(dialog);
    const bool panel = On<Image>("DialogTut" + n);
    EXPECT_EQ(On<Text>("TextTut" + n), panel) << n;
    EXPECT_EQ(On<Image>("NoButtonTut" + n), panel) << n;
    EXPECT_EQ(On<Button>("NoButtonTut" + n), panel) << n;
    return panel;
  }
  int ShownDialog() {
    int shown = 0;
    for (int n = 1; n <= 4; ++n) {
      if (Shown(n)) {
        EXPECT_EQ(shown, 0) << "two dialogs at once";
        shown = n;
      }
    }
    return shown;
  }
  std::string SpriteOf(const std::string& name) {
    const Sprite* s = h.Find(name)->GetComponent<Image>()->sprite();
    return s ? s->name : std::string();
  }
  std::string TextOf(const std::string& name) { return h.Find(name)->GetComponent<Text>()->text(); }
  bool Frozen() { return body().constraints() == kFreezeAll; }

  // A finger for each key, kept down until released.
  void Press(Key key, bool down) {
    const int finger = 10 + static_cast<int>(key);
    auto it = pressed_.find(finger);
    const bool isDown = it != pressed_.end() && it->second;
    if (down == isDown) return;
    pressed_[finger] = down;
    if (down) {
      const Display& d = h.engine().display();
      const Vec2 p = h.scene().GetOrAddModule<KeyZones>().FingerPosition(key, d.width, d.height);
      h.FingerDown(finger, p.x, p.y);
    } else {
      h.FingerUp(finger);
    }
  }
  void ReleaseAll() {
    for (auto& [finger, down] : pressed_) {
      if (down) h.FingerUp(finger);
      down = false;
    }
  }
  void HoldKey(Key key, int frames) {
    Press(key, true);
    h.Step(frames);
    Press(key, false);
    h.Step(1);
  }
  void TapDialog(int dialog) {
    ASSERT_TRUE(h.TapObject("NoButtonTut" + std::to_string(dialog))) << dialog;
  }

  // Mission 1: the yaw-right key held until the heading passes the mission's mark.
  void TurnPastTheMark() {
    Press(Key::D, true);
    for (int i = 0; i < 60 * 60 && !tutorial().tutCompleted1; ++i) h.Step(1);
    Press(Key::D, false);
    h.Step(1);
    ASSERT_TRUE(tutorial().tutCompleted1) << "yaw " << yaw();
  }

  // Where a point lies seen from the drone: ahead along its nose (own -x), to its right (own +z).
  void Relative(float x, float z, float& ahead, float& side) {
    const Transform& t = drone().transform();
    const Vec3 fwd = t.TransformDirection(Vec3(-1, 0, 0));
    const Vec3 right = t.TransformDirection(Vec3(0, 0, 1));
    const Vec3 p = position();
    ahead = (x - p.x) * fwd.x + (z - p.z) * fwd.z;
    side = (x - p.x) * right.x + (z - p.z) * right.z;
  }

  Vec3 PadPoint() { return h.scene().FindWithTag("landing_point")->transform().position(); }

  // Mission 2: turn toward a point just past the pad's centre and fly there with the arrows.
  void FlyPastThePad() {
    const Vec3 pad = PadPoint();
    const float tx = pad.x + (pad.x < 0 ? -20.0f : 20.0f);
    const float tz = pad.z + (pad.z < 0 ? -20.0f : 20.0f);
    for (int i = 0; i < 60 * 90 && !tutorial().tutCompleted2 && !props().droneCrashed; ++i) {
      float ahead = 0, side = 0;
      Relative(tx, tz, ahead, side);
      const float angle = std::atan2(side, ahead) * 57.29578f;
      Press(Key::D, angle > 3);
      Press(Key::A, angle < -3);
      Press(Key::Up, std::fabs(angle) < 8);
      h.Step(1);
    }
    ReleaseAll();
    h.Step(1);
    ASSERT_FALSE(props().droneCrashed);
    ASSERT_TRUE(tutorial().tutCompleted2);
  }

  // Mission 3: over the pad with the arrows, then down gently with the rotor speed.
  void LandOnThePad() {
    for (int i = 0; i < 60 * 120 && !Shown(4) && !props().droneCrashed; ++i) {
      const Vec3 pad = PadPoint();
      float ahead = 0, side = 0;
      Relative(pad.x, pad.z, ahead, side);
      Press(Key::Up, ahead > 0.6f);
      Press(Key::Down, ahead < -0.6f);
      Press(Key::Right, side > 0.6f);
      Press(Key::Left, side < -0.6f);
      const float above = position().y - pad.y;
      const bool over = std::sqrt(ahead * ahead + side * side) < 2.0f;
      const float wantVy = over ? -std::fmin(std::fmax(0.3f * above, 2.0f), 8.0f) : 0.0f;
      const float rpmWanted = body().velocity().y < wantVy ? 0.62f : 0.38f;
      Press(Key::W, props().rpmCurrent < rpmWanted - 0.01f);
      Press(Key::S, props().rpmCurrent > rpmWanted + 0.01f);
      h.Step(1);
    }
    ReleaseAll();
    ASSERT_FALSE(props().droneCrashed);
    ASSERT_TRUE(Shown(4));
  }

  Harness h{1, 1.0f / 60.0f};

 private:
  std::map<int, bool> pressed_;
};

}  // namespace pp
