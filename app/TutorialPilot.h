// Plays the first flight's guided tutorial through the screen, as a player would: taps each
// dialog's button, turns the drone past the first mission's heading and flies it over the pad for
// the second; the landing of the third mission is the autopilot's ordinary descent.
#pragma once

#include "app/ZoneFingers.h"

namespace pp {

class ControlInput;
class DroneProperties;
class Input;
class Scene;
struct Display;

class TutorialPilot {
 public:
  enum class Step {
    None,      // no guided flight here, or its landing mission: the autopilot flies as usual
    Handled,   // this frame's fingers are the tutorial's (a dialog or the first two missions)
    Finished,  // the last dialog's button was released: the map reloads as an ordinary flight
    Stopped,   // the dialog asked for by StopAtDialog shows, untapped
  };

  // Stop instead of tapping when that dialog (1 to 4) shows; 0 taps every one.
  void StopAtDialog(int dialog) { stopAt_ = dialog; }

  // Reads the scene and moves this pilot's fingers for this frame.
  Step Drive(Input& input, Scene& scene, const Display& display, DroneProperties& dp,
             ControlInput& ci);

 private:
  static constexpr int kFirstZoneFinger = 270;  // away from the autopilot's and a player's

  bool TapDialog(Input& input, Scene& scene, const Display& display);
  void Steer(Input& input, Scene& scene, DroneProperties& dp, const ControlInput& ci);

  ZoneFingers fingers_{kFirstZoneFinger};  // ours on the touch zones
  bool tapDown_ = false;        // a dialog button's finger is down
  int tappedDialog_ = 0;        // the dialog whose button the finger is on
  int stopAt_ = 0;
  bool stopped_ = false;  // the dialog to stop at is showing
};

}  // namespace pp
