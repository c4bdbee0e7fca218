// The flight's own clock, one per map scene: the game clock less the time the quit question was
// open. Whatever times the flight (the battery, the landing timer, the gusts) reads it, and asks
// it whether the flight is paused, so a pause holds every one of them alike.
#pragma once

#include "engine/core/SceneModule.h"

namespace pp {

class Scene;
class Time;

class FlightClock final : public SceneModule {
 public:
  explicit FlightClock(Scene& scene);

  bool paused() const { return paused_; }
  // Seconds, counted as the game clock counts them but standing still while paused.
  float now() const;

  void Pause();   // from now on the clock stands; again while paused does nothing
  void Resume();  // it runs on from where it stood; does nothing unless paused

 private:
  double gameClock() const;

  const Time* time_;
  bool paused_ = false;
  double pausedAt_ = 0.0;     // game clock when the pause began
  double pausedTotal_ = 0.0;  // seconds of the game clock spent paused in this scene
};

}  // namespace pp
