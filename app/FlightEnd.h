// How a map flight ends, as a pilot (machine or novice) sees it: the crash and battery screens,
// the landing screen's ring and points, then a tap on its claim button once that shows. Shared by
// the pilots so each keeps only its own flying.
#pragma once

#include <cstdint>
#include <string>

namespace pp {

class ControlInput;
class DroneProperties;
class Input;
class Scene;
struct Display;

// How a pilot's flight ended.
struct AutopilotResult {
  std::string outcome;  // landed, too_fast, crashed, battery, timeout, tutorial, dialog
  int ring = -1;        // 1..5 for a scored landing, else -1
  int points = 0;       // the landing's points before any claim bonus
  float time = 0;       // the landing timer at touchdown (landed), else the game time flown
  int64_t frames = 0;   // frames the pilot watched
};

// The flight controls and the flown drone's flight model of a map scene; both null elsewhere.
struct FlownDrone {
  ControlInput* controls = nullptr;
  DroneProperties* props = nullptr;
};
FlownDrone FindFlownDrone(Scene& scene);

class FlightEnd {
 public:
  enum class State {
    Flying,    // nothing has ended: the pilot flies
    Claiming,  // touched down and scored: the fingers stay off the zones while the claim is tapped
    Over,      // result.outcome is final
  };

  // claimHold: seconds the claim button's finger stays down (0: lifted in the next frame).
  explicit FlightEnd(int claimFinger, float claimHold = 0)
      : claimFinger_(claimFinger), claimHold_(claimHold) {}

  // Reads this frame's end of flight into result (flown: game seconds since the start) and taps
  // the claim button when it shows.
  State Watch(Input& input, Scene& scene, const Display& display, const DroneProperties& dp,
              float flown, AutopilotResult& result);

 private:
  int claimFinger_;
  float claimHold_;
  bool claiming_ = false;
  bool tapDown_ = false;
  float tapSince_ = 0;
  int claimWait_ = 0;
};

}  // namespace pp
