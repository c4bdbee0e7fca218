/*
 * Derives flight time from the game clock by subtracting the paused spans Resume adds up; while
 * paused, it reads from the moment Pause stored.
 */
#include "flight/FlightClock.h"

#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"

namespace pp {

FlightClock::FlightClock(Scene& scene) : time_(scene.services().time) {}

double FlightClock::gameClock() const { return time_ ? time_->timeAsDouble() : 0.0; }

float FlightClock::now() const {
  const double at = paused_ ? pausedAt_ : gameClock();
  return static_cast<float>(at - pausedTotal_);
}

void FlightClock::Pause() {
  if (paused_) return;
  paused_ = true;
  pausedAt_ = gameClock();
}

void FlightClock::Resume() {
  if (!paused_) return;
  paused_ = false;
  // Paused at 10 and resumed at 14 adds 4, so game clock 15 reads 11.
  pausedTotal_ += gameClock() - pausedAt_;
}

}  // namespace pp
