// A seeded random player for the real scenes in the harness. Its input is biased to reach deep
// into the game: mostly taps at the centres of the controls that a tap there would really reach,
// then taps anywhere, drags, fingers held on the flight pads' zones, back presses and typed text
// (digits, letters, spaces, and years of birth for the age question). On a map scene it
// sometimes lets the autopilot fly to the pad first, so landings, claims and the screens after
// them are reached too. The invariants are checked after every single frame.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/math/MathTypes.h"

namespace pp {

class GameInvariants;
class Harness;
class Selectable;
class PilotRelay;

// What a run went through, for the test's report.
struct MonkeyStats {
  int64_t frames = 0;
  int64_t controlTaps = 0;  // taps aimed at a reachable control
  int64_t otherGestures = 0;
  int64_t autopilotFlights = 0;
  int64_t videosShown = 0;
  int64_t interstitialsShown = 0;
  int sceneLoads = 0;
  std::set<int> scenesSeen;
};

class Monkey {
 public:
  Monkey(Harness& h, GameInvariants& watch, uint32_t seed, float autopilotChance);
  ~Monkey();

  // Plays that many frames (or until an invariant fails), checking after every frame.
  void Run(int64_t frames);
  const MonkeyStats& stats() const { return stats_; }

 private:
  bool Frame();  // one checked frame; false when the run must stop
  void NoticeScene();
  void TapControl();
  void TapAnywhere();
  void Drag();
  void HoldZones();
  void TypeSomething();
  void FocusTextField();  // taps the text field on screen, if a tap reaches one
  bool WheelTurning();    // the menu's prize wheel is spinning or about to show its prize
  bool VideoPlaying();    // a rewarded video is open and has not yet run to its end
  void Tap(Vec2 p);
  Vec2 RandomPoint();
  int Uniform(int lo, int hi);  // both ends included
  bool Chance(float p);
  void FindZoneCentres();

  Harness& h_;
  GameInvariants& watch_;
  std::mt19937 rng_;
  float autopilotChance_;
  std::unique_ptr<PilotRelay> relay_;
  int64_t budget_ = 0;
  int lastLoadCount_ = -1;
  int64_t adShownAt_ = -1;              // frame when the open full-screen ad appeared
  int nextFinger_ = 1000;               // away from the harness's and the autopilot's ids
  std::vector<Selectable*> reachable_;  // scratch
  std::vector<Selectable*> onObject_;   // scratch
  std::vector<Vec2> zoneCentres_;       // of the current map scene's flight zones
  MonkeyStats stats_;
};

}  // namespace pp
