// A gamepad as a finger for every screen: an on-screen pointer steered by the left stick whose A
// button is a finger at the pointer (down while held, so drags work). It shows once the pad is
// used and hides after a while without use or as soon as the mouse or a touch takes over. Plain
// state, no window: the platform feeds it the pad's changes and calls Update once a frame.
#pragma once

#include "engine/math/MathTypes.h"
#include "engine/platform/KeyFingers.h"

namespace pp {

class Input;

class GamepadPointer {
 public:
  static constexpr int kFingerId = 3000;  // away from touches, the mouse and the key fingers
  static constexpr float kDeadZone = KeyFingers::kDeadZone;  // the sticks rest alike everywhere
  static constexpr float kSpeed = 1.2f;        // screen heights per second at full push
  static constexpr float kIdleSeconds = 5.0f;  // without pad use, the pointer hides
  // Where the pointer first shows, as fractions of the screen: the middle, above the flight pads.
  static constexpr float kStartX = 0.5f;
  static constexpr float kStartY = 0.75f;

  void SetStick(float x, float y);  // the left stick, x to the right, y up, each in [-1, 1]
  // The A button. A press while the pointer is hidden only shows it: the player sees where it
  // is before it can press anything.
  void SetPress(bool down);
  void NoteUse();       // any other control of the pad was used: the pointer shows
  void HideForMouse();  // the mouse moved or a touch came: the pointer hides, A's finger lifts
  void Disconnect();    // the last pad went away: the pointer hides and everything rests

  // Moves the pointer by this frame's stick on a screen of that size, counts the idle time and
  // puts down, moves or lifts A's finger at the pointer.
  void Update(float dt, int screenWidth, int screenHeight, Input& input);
  // Focus lost: A's finger lifts at once and the stick and A count as released.
  void LiftAll(Input& input);

  bool visible() const { return visible_; }
  Vec2 position() const { return at_; }  // screen pixels, origin at the bottom-left
  bool fingerDown() const { return fingerDown_; }

 private:
  enum class Pending { None, Show, Hide };  // the last of the events since the previous frame

  void Place(int screenWidth, int screenHeight);
  bool StickPushed() const;

  Vec2 stick_{0, 0};
  bool pressed_ = false;
  bool pressWakes_ = false;  // the held press came while hidden: it presses nothing
  bool fingerDown_ = false;
  bool visible_ = false;
  bool placed_ = false;
  Pending pending_ = Pending::None;
  float idle_ = 0.0f;
  Vec2 at_{0, 0};
  Vec2 fingerAt_{0, 0};
  int screenWidth_ = 0;
  int screenHeight_ = 0;
};

}  // namespace pp
