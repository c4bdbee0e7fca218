// Touch screens and the mouse as fingers: each device finger gets a small stable id while it is
// down, the mouse's left button is one more finger, and positions become screen pixels with the
// origin at the bottom-left. Plain state, no window: the platform feeds it what SDL reports.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/MathTypes.h"

namespace pp {

class Input;

class PointerRouter {
 public:
  static constexpr int kFirstTouchFinger = 1;  // touch fingers use 1 .. kMaxTouches
  static constexpr int kMaxTouches = 64;       // more at once than this are ignored
  static constexpr int kMouseFinger = 1000;

  // A touch's position normalised to the window (0..1, origin top-left) in drawable pixels with
  // the origin at the bottom-left.
  static Vec2 NormalisedToScreen(float nx, float ny, int drawableWidth, int drawableHeight);
  // A mouse position in window coordinates (origin top-left) in drawable pixels, origin
  // bottom-left, at the centre of the pixel it points at; the window and drawable sizes differ
  // on high-density screens.
  static Vec2 WindowToScreen(int x, int y, int windowWidth, int windowHeight, int drawableWidth,
                             int drawableHeight);

  void TouchDown(int64_t touchId, int64_t fingerId, Vec2 screen, Input& input);
  void TouchMove(int64_t touchId, int64_t fingerId, Vec2 screen, Input& input);
  void TouchUp(int64_t touchId, int64_t fingerId, Input& input);

  void MouseDown(Vec2 screen, Input& input);  // the left button
  void MouseMove(Vec2 screen, Input& input);  // a move counts only while the button is down
  void MouseUp(Input& input);

  void LiftAll(Input& input);  // focus lost: every finger lifts
  int fingersDown() const;     // touches and the mouse

 private:
  struct Slot {
    bool used = false;
    int64_t touchId = 0;
    int64_t fingerId = 0;
  };
  int FindSlot(int64_t touchId, int64_t fingerId) const;  // -1 when that finger is not down

  std::vector<Slot> slots_;  // the slot's index gives the finger id
  bool mouseDown_ = false;
};

}  // namespace pp
