// The flight's sounds beside the engine: a rush of wind that fades in while a gust blows on the
// drone and out after it, and a beep that repeats while the too-fast warning is shown. It only
// reads the flight: the drone's gust flag and the warning's message state, once a frame.
// Kept under the flight camera, so the pause, landing and crash views take both sounds with it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace pp {

class AudioSource;
class DroneProperties;
class FlightClock;
class TextManager;

class FlightSounds : public Component {
 public:
  static constexpr float kWindVolume = 0.6f;     // the wind's level at a gust's height
  static constexpr float kWindFadeIn = 0.3f;     // seconds from silence to full
  static constexpr float kWindFadeOut = 0.8f;    // seconds from full to silence
  static constexpr float kWarningVolume = 0.5f;  // the beep, over the engine
  static constexpr float kWarningHold = 0.15f;   // bridges the warning's own restarts
  static constexpr const char* kWarningTag = "warn";

  Ref<AudioSource> wind;     // a looping wind clip; played only while it is heard
  Ref<AudioSource> warning;  // a looping beep-and-gap clip

  void Start() override;
  void Update() override;

  float windLevel() const { return windLevel_; }  // the wind's volume now, 0..kWindVolume

 private:
  DroneProperties* Drone();  // the drone the camera rides, found up the hierarchy
  void UpdateWind(bool gust, float dt);
  void UpdateWarning(bool shown, float dt);

  Ref<DroneProperties> drone_;
  Ref<TextManager> warningText_;
  FlightClock* clock_ = nullptr;  // lives as long as the scene
  float windLevel_ = 0.0f;
  float warningOffFor_ = 0.0f;
};

}  // namespace pp
