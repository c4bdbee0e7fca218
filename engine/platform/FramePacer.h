// Paces the loop to a frame rate without vsync and measures each frame's duration for the engine.
// Pure arithmetic over the times it is given (seconds on a steady clock); Sleep is the only part
// that waits.
#pragma once

namespace pp {

class FramePacer {
 public:
  static constexpr double kSpinSeconds =
      0.002;  // the last stretch of a wait spins: sleeps overshoot

  explicit FramePacer(int fps);  // 0: unpaced, frames run back to back

  // How long to wait at `now` before the next frame may start (0 when it is due or unpaced).
  double WaitSeconds(double now) const;
  // A frame starts at `now`: the time to hand to the engine, the previous frame's duration (the
  // first frame, and the first after Resume, get one nominal frame).
  float BeginFrame(double now);
  // After a pause: the next frame is timed afresh, so the pause's length is never a frame time.
  void Resume();

  int fps() const { return fps_; }
  double period() const { return period_; }  // 0 when unpaced
  double nominalFrame() const;               // what a fresh start hands out

  static double CoarseSleepSeconds(double wait);  // the part of a wait that may sleep
  static void Sleep(double seconds);              // sleeps most of it, spins the rest

 private:
  int fps_;
  double period_;
  bool started_ = false;
  double lastStart_ = 0.0;
  double deadline_ = 0.0;  // when the next frame is due
  float lastFrame_ = 0.0f;
};

}  // namespace pp
