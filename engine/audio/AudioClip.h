// A sound to play: mono float samples at 44.1 kHz, immutable once made and shared between sources.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace pp {

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  AudioClip(std::string name, std::vector<float> samples);  // non-finite samples become silence
  static std::shared_ptr<const AudioClip> Make(std::string name, std::vector<float> samples);
  // A clip read from a WAV file of ours (WavFile.h); null, with `why` naming the file and what is
  // wrong with it, when it cannot be.
  static std::shared_ptr<const AudioClip> Load(std::string name, const std::string& path,
                                               std::string& why);

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  const float* data() const { return samples_.data(); }
  size_t frames() const { return samples_.size(); }
  double length() const { return static_cast<double>(samples_.size()) / kSampleRate; }  // seconds
  float peak() const { return peak_; }  // largest absolute sample

 private:
  std::string name_;
  std::vector<float> samples_;
  float peak_ = 0.0f;
};

}  // namespace pp
