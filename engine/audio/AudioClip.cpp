/*
 * Turns raw sample vectors or WAV files into shared clips: Load passes what ReadWav delivers on to
 * Make, and the constructor silences bad samples and measures the peak in one pass.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/audio/WavFile.h"

namespace pp {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {
  size_t bad = 0;
  for (float& s : samples_) {
    if (!std::isfinite(s)) {
      s = 0.0f;  // one bad sample must not poison the whole mix
      ++bad;
    }
    // Measured after the silencing, so the peak stays finite: samples 0.5, NaN and -0.8 give 0.8,
    // and an empty clip keeps 0.
    peak_ = std::fmax(peak_, std::fabs(s));
  }
  if (bad > 0) {
    std::fprintf(stderr, "audio: clip \"%s\" had %zu non-finite samples, silenced them\n",
                 name_.c_str(), bad);
  }
}

std::shared_ptr<const AudioClip> AudioClip::Make(std::string name, std::vector<float> samples) {
  return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string name, const std::string& path,
                                                 std::string& why) {
  std::vector<float> samples;
  if (!ReadWav(path, samples, why)) return nullptr;
  return Make(std::move(name), std::move(samples));
}

}  // namespace pp
