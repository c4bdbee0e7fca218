// Keys and gamepad controls that a scene turns into fingers: each bound key, while held, keeps a
// virtual finger down at the centre of its zone, so keyboard and gamepad play through the same
// touch zones as a player's fingers. Zones are given in the 1280x720 reference layout, origin at
// the bottom-left, and scaled to the screen. The bindings live and die with their scene.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/SceneModule.h"
#include "engine/math/MathTypes.h"

namespace pp {

class Scene;

// Our own key names: the platform maps keyboard scan codes and gamepad controls onto them.
// A gamepad's B is the back key and is not bindable.
// clang-format off
enum class Key : uint8_t {
  Up, Down, Left, Right,  // the arrow keys
  W, A, S, D, Q, E, R, F, Z, X, C,
  Space, Shift, Ctrl,
  LeftStickUp, LeftStickDown, LeftStickLeft, LeftStickRight,  // a stick pushed past its dead zone
  RightStickUp, RightStickDown, RightStickLeft, RightStickRight,
  DPadUp, DPadDown, DPadLeft, DPadRight,
  GamepadA, GamepadX, GamepadY,
  LeftShoulder, RightShoulder, LeftTrigger, RightTrigger,
  Count
};
// clang-format on

constexpr int kKeyCount = static_cast<int>(Key::Count);

class KeyZones : public SceneModule {
 public:
  static constexpr float kReferenceWidth = 1280.0f;
  static constexpr float kReferenceHeight = 720.0f;

  explicit KeyZones(Scene& scene);

  void Bind(Key key, Rect zone);  // a later binding of the same key replaces the earlier one
  void Unbind(Key key);
  void Clear();                     // every binding goes
  const Rect* zone(Key key) const;  // null when the key is not bound
  int boundCount() const;

  // Where the key's finger goes on a screen of that size: its zone's centre, scaled from the
  // reference layout (x by width / 1280, y by height / 720). Only for a bound key.
  Vec2 FingerPosition(Key key, int screenWidth, int screenHeight) const;

 private:
  std::array<Rect, kKeyCount> zones_{};
  std::array<bool, kKeyCount> bound_{};
};

}  // namespace pp
