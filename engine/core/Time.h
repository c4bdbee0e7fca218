// Frame time and the game clock, owned by the loop and passed in; game code never reads the wall clock.
#pragma once

#include <cstdint>

namespace pp {

class Time {
 public:
  static constexpr float kMaxFrameTime = 1.0f / 3.0f;  // a stall never feeds a huge step
  static constexpr float kFixedStep = 0.02f;            // physics step

  void Advance(float frameSeconds);          // start of a frame: the previous frame's duration
  float deltaTime() const { return delta_; }  // previous frame's duration, clamped
  float time() const { return static_cast<float>(clock_); }  // seconds since the app started
  double timeAsDouble() const { return clock_; }
  int64_t frameCount() const { return frame_; }  // 0 before the first frame

 private:
  float delta_ = 0.0f;
  double clock_ = 0.0;
  int64_t frame_ = 0;
};

}  // namespace pp
