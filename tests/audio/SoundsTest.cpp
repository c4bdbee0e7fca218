// The game's clips as it reads them from the asset folder: the intended lengths and levels,
// headroom under full scale, no clicks at the ends of one-shots or at the seams of loops, one shared clip per sound; and the
// engine hum's body: many harmonics, pulsing at the blade pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"
#include "scenes/Sounds.h"

namespace pp {
namespace {

struct SoundCase {
  const char* name;
  std::shared_ptr<const AudioClip> (*make)();
  float seconds;
  bool loops;
  float minPeak;         // quiet sounds are meant to be quiet, but not silent
  float minRms, maxRms;  // the level over the whole clip
};

const SoundCase kSounds[] = {
    {"EngineHum", &Sounds::EngineHum, Sounds::kHumSeconds, true, 0.5f, 0.15f, 0.3f},
    {"Crash", &Sounds::Crash, Sounds::kCrashSeconds, false, 0.5f, 0.06f, 0.2f},
    {"LandingChime", &Sounds::LandingChime, Sounds::kChimeSeconds, false, 0.5f, 0.1f, 0.25f},
    {"ButtonClick", &Sounds::ButtonClick, Sounds::kClickSeconds, false, 0.3f, 0.06f, 0.2f},
    {"AmbientLoop", &Sounds::AmbientLoop, Sounds::kAmbientSeconds, true, 0.2f, 0.05f, 0.12f},
    {"MenuAmbience", &Sounds::MenuAmbience, Sounds::kMenuAmbienceSeconds, true, 0.2f, 0.05f, 0.12f},
    {"Wind", &Sounds::Wind, Sounds::kWindSeconds, true, 0.5f, 0.1f, 0.25f},
    {"WarningBeep", &Sounds::WarningBeep, Sounds::kWarningBeepSeconds, true, 0.5f, 0.1f, 0.25f},
};

double Rms(const std::vector<float>& b, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min(to, b.size());
  double sum = 0.0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(b[i]) * b[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

// The amplitude of the `hz` component of `b` (a Goertzel-style single-bin transform).
double AmplitudeAt(const std::vector<float>& b, double hz) {
  const double w = 2.0 * 3.14159265358979323846 * hz / AudioClip::kSampleRate;
  double re = 0.0, im = 0.0;
  for (size_t i = 0; i < b.size(); ++i) {
    re += b[i] * std::cos(w * static_cast<double>(i));
    im += b[i] * std::sin(w * static_cast<double>(i));
  }
  return 2.0 * std::hypot(re, im) / static_cast<double>(b.size());
}

// The largest step between neighbours within `reach` samples either side of the loop's seam,
// the seam itself left out: what the waveform does there on its own.
float LargestStepNearSeam(const std::vector<float>& b, size_t reach) {
  float m = 0.0f;
  for (size_t i = 1; i <= reach; ++i) {
    m = std::fmax(m, std::fabs(b[i] - b[i - 1]));
    m = std::fmax(m, std::fabs(b[b.size() - i] - b[b.size() - i - 1]));
  }
  return m;
}

class SoundsTest : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SoundsTest, HasItsLengthAndHeadroom) {
  const SoundCase& c = GetParam();
  const auto clip = c.make();
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), c.name);
  EXPECT_EQ(clip->frames(), synth::Frames(c.seconds));
  EXPECT_LE(clip->peak(), 0.9f);
  EXPECT_GE(clip->peak(), c.minPeak);
  const double rms = Rms(clip->samples());
  EXPECT_GE(rms, c.minRms);
  EXPECT_LE(rms, c.maxRms);
  double sum = 0.0;
  for (float s : clip->samples()) sum += s;
  EXPECT_LT(std::fabs(sum / static_cast<double>(clip->frames())), 0.01) << "DC offset";
  EXPECT_EQ(c.make(), clip) << "made once, then shared";
}

TEST_P(SoundsTest, HasNoClickWhereItStartsOrWraps) {
  const SoundCase& c = GetParam();
  const std::vector<float>& s = c.make()->samples();
  if (c.loops) {
    // The step from the last sample back to the first is like the steps around it (a loop
    // that is silent at its seam has no step there at all).
    EXPECT_LE(synth::SeamJump(s), 1.5f * LargestStepNearSeam(s, 16));
  } else {
    EXPECT_LT(std::fabs(s.front()), 0.01f);
    EXPECT_LT(std::fabs(s.back()), 0.01f);
  }
}

INSTANTIATE_TEST_SUITE_P(GameSounds, SoundsTest, ::testing::ValuesIn(kSounds),
                         [](const ::testing::TestParamInfo<SoundCase>& info) {
                           return std::string(info.param.name);
                         });

// The hum sounds like a motor, not a buzz: its first twelve harmonics are all there (none more
// than 26 dB under the strongest), the sub an octave down carries weight, and its loudness pulses
// at the blade pass (35 Hz), so a pitch change moves a whole motor up and down.
TEST(EngineHumTest, HasHarmonicsASubAndTheBladePass) {
  const std::vector<float>& hum = Sounds::EngineHum()->samples();
  const double f0 = synth::LoopFrequency(140.0f, Sounds::kHumSeconds);
  double strongest = 0.0;
  double harmonic[13] = {};
  for (int k = 1; k <= 12; ++k) {
    harmonic[k] = AmplitudeAt(hum, f0 * k);
    strongest = std::fmax(strongest, harmonic[k]);
  }
  for (int k = 1; k <= 12; ++k) EXPECT_GT(harmonic[k], strongest / 20.0) << "harmonic " << k;
  EXPECT_GT(AmplitudeAt(hum, f0 / 2.0), strongest / 2.0) << "the sub";
  EXPECT_LT(AmplitudeAt(hum, f0 * 1.125), strongest / 50.0) << "between the lines: no hash";

  // The loudness over 5 ms windows: it swings at the blade pass, not at random.
  const size_t window = synth::Frames(0.005f);
  std::vector<float> loudness;
  for (size_t at = 0; at + window <= hum.size(); at += window)
    loudness.push_back(static_cast<float>(Rms(hum, at, at + window)));
  const double mean = Rms(loudness);
  for (float& l : loudness) l = static_cast<float>(l - mean);
  const double windowRate = 1.0 / 0.005;
  auto pulseAt = [&](double hz) {
    const double w = 2.0 * 3.14159265358979323846 * hz / windowRate;
    double re = 0.0, im = 0.0;
    for (size_t i = 0; i < loudness.size(); ++i) {
      re += loudness[i] * std::cos(w * static_cast<double>(i));
      im += loudness[i] * std::sin(w * static_cast<double>(i));
    }
    return std::hypot(re, im);
  };
  EXPECT_GT(pulseAt(35.0), 3.0 * pulseAt(23.0));
  EXPECT_GT(pulseAt(35.0), 3.0 * pulseAt(47.0));
}

}  // namespace
}  // namespace pp
