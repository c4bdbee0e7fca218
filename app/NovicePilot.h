// Stands in for a first-time player: flies a map scene from the screen alone (NoviceEyes), on what
// it showed kReaction ago (DelayedViews), with two thumbs that hold each press a while
// (NoviceHands). Its way is a beginner's: turn toward the path arrow, fly ahead at the height it
// starts at, slow down as the pad comes under the drone, sink in short taps with the descent
// indicator kept low, slide sideways onto the pad. It reads each guided-flight dialog, taps its
// button and does its mission. No physics, no prediction.
#pragma once

#include "app/DelayedViews.h"
#include "app/FlightEnd.h"
#include "app/NoviceHands.h"
#include "app/Pilot.h"

namespace pp {

class ControlInput;

class NovicePilot : public Pilot {
 public:
  static constexpr float kReaction = 0.25f;       // seconds between a look and the act on it
  static constexpr float kDecisionPeriod = 0.2f;  // seconds between two decisions
  static constexpr float kReading = 1.0f;         // seconds a dialog is read before its tap
  static constexpr float kRotorWatch = 0.6f;      // seconds a rotor tap is watched before the next

  explicit NovicePilot(Engine& engine, float timeoutSeconds = 180.0f);

  void PollInput(Input& input) override;

  bool finished() const override { return finished_; }
  const AutopilotResult& result() const override { return result_; }
  // On the guided first flight, finish (outcome "dialog") when that dialog shows; 0: never.
  void StopAtGuideDialog(int dialog) { stopAt_ = dialog; }

 private:
  enum class Mission { Free, Turn, Fly, Land };  // Free: an ordinary flight, every zone on

  void Finish(Input& input, const char* outcome);
  bool Guide(Input& input, const NoviceView& seen, float now);  // dialogs; true: this frame's
  NoviceHands::Asks Decide(const NoviceView& seen);
  NoviceHands::Ask Vertical(const NoviceView& seen);
  NoviceHands::Ask VerticalTap(const NoviceView& seen) const;
  NoviceHands::Asks Horizontal(const NoviceView& seen);

  Engine& engine_;
  float timeout_;
  bool finished_ = false;
  AutopilotResult result_;
  NoviceHands hands_;
  FlightEnd end_;
  DelayedViews views_;
  float startTime_ = -1;
  float nextDecision_ = 0;
  bool guided_ = false;  // a guided-flight dialog has shown
  Mission mission_ = Mission::Free;
  int stopAt_ = 0;
  int readingDialog_ = 0;  // the dialog being read, and since when
  float readingSince_ = 0;
  bool tapDown_ = false;  // a dialog button's finger, and when it went down
  float tapSince_ = 0;
  int tappedDialog_ = 0;
  bool descending_ = false;  // the pad has come under the drone
  float padLostSince_ = -1;
  bool rising_ = false;      // the pad shrinks on screen: the drone climbs
  float lastRotorTap_ = -1;  // when the last rotor tap went down (the look's time)
};

}  // namespace pp
