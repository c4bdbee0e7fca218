// Flies a map scene as a player's fingers would: it reads the drone and the pad each frame and
// holds virtual fingers in the flight controls' touch zones (climb, yaw toward the pad, fly,
// hover, sink gently, touch down), then taps the landing screen's claim button and keeps the
// flight's result. It never calls the flight model itself.
#pragma once

#include <cstdint>
#include <string>

#include "app/CommandLine.h"
#include "app/TutorialPilot.h"
#include "app/ZoneFingers.h"
#include "engine/core/Engine.h"

namespace pp {

class ControlInput;
class DroneProperties;
class Scene;
class Store;

// How an autopilot flight ended.
struct AutopilotResult {
  std::string outcome;  // landed, too_fast, crashed, battery, timeout, tutorial, dialog
  int ring = -1;        // 1..5 for a scored landing, else -1
  int points = 0;       // the landing's points before any claim bonus
  float time = 0;       // the landing timer at touchdown (landed), else the game time flown
  int64_t frames = 0;   // frames the autopilot watched
};

class Autopilot : public EngineSystem {
 public:
  // Flies whatever map scene the engine shows; gives up after timeoutSeconds of game time.
  explicit Autopilot(Engine& engine, float timeoutSeconds = 180.0f);

  void PollInput(Input& input) override;  // reads the scene, moves the fingers for this frame

  bool finished() const { return finished_; }  // the result is final
  // On the guided first flight, finish (outcome "dialog") when that dialog shows; 0: never.
  void StopAtGuideDialog(int dialog) { tutorial_.StopAtDialog(dialog); }
  const AutopilotResult& result() const { return result_; }
  // Marks the guided first flight as done, so Industrial's level 1 is flown with every zone on;
  // without it, the autopilot plays the guided flight there (outcome "tutorial").
  static void SkipFirstFlightGuide(Store& store);
  // The one-line JSON report of a flight.
  static std::string ToJson(const FlightChoice& flight, const AutopilotResult& result);

 private:
  enum class Phase { Climb, Cruise, Descend, Claim, Done };
  void Fly(Input& input, Scene& scene, DroneProperties& dp, ControlInput& ci);
  bool CheckEnd(Input& input, Scene& scene, DroneProperties& dp);
  void Finish(Input& input, const char* outcome);

  Engine& engine_;
  float timeout_;
  Phase phase_ = Phase::Climb;
  bool finished_ = false;
  AutopilotResult result_;
  ZoneFingers fingers_;  // ours on the touch zones
  float startTime_ = -1;
  float cruiseY_ = 0;
  bool atCruise_ = false;  // reached the cruise height: free to travel
  int claimWait_ = 0;
  int claimTapFrame_ = 0;
  TutorialPilot tutorial_;  // Industrial's level 1 before the guided first flight is done
};

}  // namespace pp
