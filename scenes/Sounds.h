// The game's sounds, synthesized at first use and shared after that. Peaks stay at or below 0.9;
// the loops run on into their own start without a click.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace pp {

class Sounds {
 public:
  static constexpr float kHumSeconds = 2.0f;
  static constexpr float kCrashSeconds = 1.3f;
  static constexpr float kChimeSeconds = 1.6f;
  static constexpr float kClickSeconds = 0.05f;
  static constexpr float kAmbientSeconds = 8.0f;

  static std::shared_ptr<const AudioClip> EngineHum();     // rotor buzz loop, for pitch 0.8 to 1.0
  static std::shared_ptr<const AudioClip> Crash();         // thump, crunch and rattle
  static std::shared_ptr<const AudioClip> LandingChime();  // three rising bell notes
  static std::shared_ptr<const AudioClip> ButtonClick();   // a short soft tick
  static std::shared_ptr<const AudioClip> AmbientLoop();   // quiet wind over a calm pad, looping
};

}  // namespace pp
