// Reading an Input the way game code does, for the platform tests.
#pragma once

#include "engine/input/Input.h"

namespace pp {

inline const Touch* FindTouch(const Input& input, int fingerId) {
  for (int i = 0; i < input.touchCount(); ++i) {
    if (input.GetTouch(i).fingerId == fingerId) return &input.GetTouch(i);
  }
  return nullptr;
}

inline int LiveTouches(const Input& input) {  // fingers still on the screen this frame
  int n = 0;
  for (int i = 0; i < input.touchCount(); ++i) n += input.GetTouch(i).phase != TouchPhase::Ended;
  return n;
}

}  // namespace pp
