// Flies a map scene as a player's fingers would: it reads the drone and the pad each frame and
// holds virtual fingers in the flight controls' touch zones (climb, yaw toward the pad, fly,
// hover, sink gently, touch down), then taps the landing screen's claim button and keeps the
// flight's result. It never calls the flight model itself.
#pragma once

#include <string>

#include "app/CommandLine.h"
#include "app/FlightEnd.h"
#include "app/Pilot.h"
#include "app/TutorialPilot.h"
#include "app/ZoneFingers.h"

namespace pp {

class ControlInput;
class DroneProperties;
class Scene;
class Store;

class Autopilot : public Pilot {
 public:
  // Flies whatever map scene the engine shows; gives up after timeoutSeconds of game time.
  explicit Autopilot(Engine& engine, float timeoutSeconds = 180.0f);

  void PollInput(Input& input) override;  // reads the scene, moves the fingers for this frame

  bool finished() const override { return finished_; }  // the result is final
  // On the guided first flight, finish (outcome "dialog") when that dialog shows; 0: never.
  void StopAtGuideDialog(int dialog) { tutorial_.StopAtDialog(dialog); }
  const AutopilotResult& result() const override { return result_; }
  // Marks the guided first flight as done, so Industrial's level 1 is flown with every zone on;
  // without it, the autopilot plays the guided flight there (outcome "tutorial").
  static void SkipFirstFlightGuide(Store& store);
  // The one-line JSON report of a flight.
  static std::string ToJson(const FlightChoice& flight, const AutopilotResult& result);

 private:
  enum class Phase { Climb, Cruise, Descend, Claim, Done };
  void Fly(Input& input, Scene& scene, DroneProperties& dp, ControlInput& ci);
  void Finish(Input& input, const std::string& outcome);

  Engine& engine_;
  float timeout_;
  Phase phase_ = Phase::Climb;
  bool finished_ = false;
  AutopilotResult result_;
  ZoneFingers fingers_;  // ours on the touch zones
  float startTime_ = -1;
  float cruiseY_ = 0;
  bool atCruise_ = false;  // reached the cruise height: free to travel
  FlightEnd end_;           // crash, battery, touchdown and the claim tap
  TutorialPilot tutorial_;  // Industrial's level 1 before the guided first flight is done
};

}  // namespace pp
