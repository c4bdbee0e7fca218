// Held keys and pushed sticks turned into virtual fingers at the centres of the zones the current
// scene bound them to. Plain state, no window: the platform feeds it key and axis changes as they
// arrive and calls Update once a frame with the scene's KeyZones (or null when it has none).
#pragma once

#include <array>

#include "engine/input/KeyZones.h"
#include "engine/math/MathTypes.h"

namespace pp {

class Input;

enum class Stick { Left, Right };

class KeyFingers {
 public:
  static constexpr int kFirstFingerId = 2000;  // away from real touches and the mouse
  static constexpr float kDeadZone = 0.35f;    // a stick or trigger nearer the centre is at rest

  static int FingerIdOf(Key key) { return kFirstFingerId + static_cast<int>(key); }

  void SetKey(Key key, bool down);
  void SetStick(Stick stick, float x, float y);  // x to the right, y up, each in [-1, 1]
  void SetTrigger(Key trigger, float value);     // LeftTrigger or RightTrigger, 0 to 1
  void ReleaseGamepad();                         // a pad went away: its buttons and sticks rest

  // Puts down, moves and lifts the virtual fingers so that each held, bound key has one at its
  // zone's centre on a screen of that size; a key not bound in this scene has none.
  void Update(const KeyZones* zones, int screenWidth, int screenHeight, Input& input);
  // Focus lost: every virtual finger lifts and every key and stick counts as released.
  void LiftAll(Input& input);

  bool held(Key key) const;  // pressed, or its stick or trigger past the dead zone
  int fingersDown() const;

 private:
  std::array<bool, kKeyCount> keys_{};
  std::array<bool, kKeyCount> fingerDown_{};
  std::array<Vec2, kKeyCount> fingerAt_{};
  Vec2 sticks_[2] = {{0, 0}, {0, 0}};
  float triggers_[2] = {0, 0};
};

}  // namespace pp
