/*
 * Limits a frame's duration to between 0 and 1/3 second before it reaches the clock, so a 2 second
 * stall advances the game by 1/3.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace pp {

void Time::Advance(float frameSeconds) {
  delta_ = std::clamp(frameSeconds, 0.0f, kMaxFrameTime);
  clock_ += delta_;
  ++frame_;
}

}  // namespace pp
