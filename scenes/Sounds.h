// The game's sounds: WAV files of the asset folder, synthesized at build time (assets/sounds),
// read at first use and shared after that. Peaks stay at or below 0.9; the loops run on into
// their own start without a click. A clip that cannot be read says so once and plays silence.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace pp {

class Sounds {
 public:
  static constexpr float kHumSeconds = 2.0f;
  static constexpr float kCrashSeconds = 1.3f;
  static constexpr float kChimeSeconds = 1.6f;
  static constexpr float kClickSeconds = 0.06f;
  static constexpr float kAmbientSeconds = 8.0f;
  static constexpr float kMenuAmbienceSeconds = 6.0f;
  static constexpr float kWindSeconds = 4.0f;
  static constexpr float kWarningBeepSeconds = 0.4f;  // one beep and its gap: loops as a repeat

  // Each clip is the file kNames[clip].wav of the asset folder, kSeconds[clip] long.
  enum class Clip {
    EngineHum,
    Crash,
    LandingChime,
    ButtonClick,
    AmbientLoop,
    MenuAmbience,
    Wind,
    WarningBeep
  };
  static constexpr int kClipCount = 8;
  static constexpr const char* kNames[kClipCount] = {"EngineHum",   "Crash",       "LandingChime",
                                                     "ButtonClick", "AmbientLoop", "MenuAmbience",
                                                     "Wind",        "WarningBeep"};
  static constexpr float kSeconds[kClipCount] = {
      kHumSeconds,     kCrashSeconds,        kChimeSeconds, kClickSeconds,
      kAmbientSeconds, kMenuAmbienceSeconds, kWindSeconds,  kWarningBeepSeconds};
  static std::string FileOf(Clip clip) {
    return std::string(kNames[static_cast<int>(clip)]) + ".wav";
  }

  static std::shared_ptr<const AudioClip> EngineHum();     // motor and rotor loop, pitch 0.8 to 1.0
  static std::shared_ptr<const AudioClip> Crash();         // thump, crunch and rattle
  static std::shared_ptr<const AudioClip> LandingChime();  // three rising bell notes
  static std::shared_ptr<const AudioClip> ButtonClick();   // a short soft wooden tap
  static std::shared_ptr<const AudioClip> AmbientLoop();   // quiet wind over a calm pad, looping
  static std::shared_ptr<const AudioClip> MenuAmbience();  // the hangar's air and a slow warm pad
  static std::shared_ptr<const AudioClip> Wind();          // a gust's rush of air, looping
  static std::shared_ptr<const AudioClip> WarningBeep();   // one bright beep, then its gap
};

}  // namespace pp
