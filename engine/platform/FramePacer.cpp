/*
 * Keeps a running deadline for the next frame and measures the time between frame starts.
 * WaitSeconds gives the time left, Sleep can spend it, and BeginFrame then moves the deadline on.
 * Resume only clears the started flag, so the next BeginFrame sets its deadline from its own time.
 */
#include "engine/platform/FramePacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace pp {

FramePacer::FramePacer(int fps) : fps_(std::max(fps, 0)), period_(fps_ > 0 ? 1.0 / fps_ : 0.0) {}

double FramePacer::nominalFrame() const {
  if (period_ > 0.0) return period_;
  return lastFrame_ > 0.0f ? lastFrame_ : 1.0 / 60.0;  // unpaced: the last measured frame
}

double FramePacer::WaitSeconds(double now) const {
  if (!started_ || period_ <= 0.0) return 0.0;
  return std::max(0.0, deadline_ - now);
}

float FramePacer::BeginFrame(double now) {
  double frame;
  if (!started_) {
    frame = nominalFrame();
    started_ = true;
    deadline_ = now + period_;
  } else {
    // With a period of 0.02, a frame 0.005 late leaves 0.015 until the next deadline; one 0.03
    // late gets a full 0.02 again.
    frame = std::max(0.0, now - lastStart_);
    // Keep the average rate through small overshoots; after a long stall start afresh rather
    // than rushing frames out to catch up.
    deadline_ = now - deadline_ > period_ ? now + period_ : deadline_ + period_;
  }
  lastStart_ = now;
  lastFrame_ = static_cast<float>(frame);
  return lastFrame_;
}

void FramePacer::Resume() { started_ = false; }

double FramePacer::CoarseSleepSeconds(double wait) {
  return wait > kSpinSeconds ? wait - kSpinSeconds : 0.0;
}

void FramePacer::Sleep(double seconds) {
  if (seconds <= 0.0) return;
  using Clock = std::chrono::steady_clock;
  // Fixed before sleeping, so a coarse sleep that overshoots shortens the spin.
  const Clock::time_point until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(seconds));
  const double coarse = CoarseSleepSeconds(seconds);
  if (coarse > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(coarse));
  while (Clock::now() < until) std::this_thread::yield();
}

}  // namespace pp
