/*
 * Loads each sound on its first request and shares that one clip with later callers. Every
 * accessor keeps its clip in a function-local static, which C++ initialises once even when threads
 * race, so a second caller waits for the first load. The clips stay held until the program ends.
 */
#include "scenes/Sounds.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "scenes/AssetFolder.h"

namespace pp {

namespace {

// Read once; a file that went missing after the start's check leaves silence of the clip's length.
std::shared_ptr<const AudioClip> Load(Sounds::Clip clip) {
  // The enum value indexes both kNames and kSeconds, so all three must keep the same order.
  const int i = static_cast<int>(clip);
  std::string why;
  auto read = AudioClip::Load(Sounds::kNames[i], assets::Path(Sounds::FileOf(clip)), why);
  if (read) return read;
  std::fprintf(stderr, "padpilot: %s; that sound stays silent\n", why.c_str());
  // Rounded rather than cut off, since a float length such as 0.06 may multiply to just under a
  // whole frame count.
  const auto frames =
      static_cast<size_t>(std::lround(double{Sounds::kSeconds[i]} * AudioClip::kSampleRate));
  return AudioClip::Make(Sounds::kNames[i], std::vector<float>(frames, 0.0f));
}

}  // namespace

std::shared_ptr<const AudioClip> Sounds::EngineHum() {
  static const auto clip = Load(Clip::EngineHum);
  return clip;
}

std::shared_ptr<const AudioClip> Sounds::Crash() {
  static const auto clip = Load(Clip::Crash);
  return clip;
}

std::shared_ptr<const AudioClip> Sounds::LandingChime() {
  static const auto clip = Load(Clip::LandingChime);
  return clip;
}

std::shared_ptr<const AudioClip> Sounds::ButtonClick() {
  static const auto clip = Load(Clip::ButtonClick);
  return clip;
}

std::shared_ptr<const AudioClip> Sounds::AmbientLoop() {
  static const auto clip = Load(Clip::AmbientLoop);
  return clip;
}

std::shared_ptr<const AudioClip> Sounds::MenuAmbience() {
  static const auto clip = Load(Clip::MenuAmbience);
  return clip;
}

std::shared_ptr<const AudioClip> Sounds::Wind() {
  static const auto clip = Load(Clip::Wind);
  return clip;
}

std::shared_ptr<const AudioClip> Sounds::WarningBeep() {
  static const auto clip = Load(Clip::WarningBeep);
  return clip;
}

}  // namespace pp
