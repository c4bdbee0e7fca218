// The game's synthesized clips: the intended lengths, headroom under full scale, no clicks at the
// ends of one-shots or at the seams of loops, and one shared clip per sound.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/Synth.h"
#include "scenes/Sounds.h"

namespace pp {
namespace {

struct SoundCase {
  const char* name;
  std::shared_ptr<const AudioClip> (*make)();
  float seconds;
  bool loops;
  float minPeak;  // quiet sounds are meant to be quiet, but not silent
};

const SoundCase kSounds[] = {
    {"EngineHum", &Sounds::EngineHum, Sounds::kHumSeconds, true, 0.5f},
    {"Crash", &Sounds::Crash, Sounds::kCrashSeconds, false, 0.5f},
    {"LandingChime", &Sounds::LandingChime, Sounds::kChimeSeconds, false, 0.5f},
    {"ButtonClick", &Sounds::ButtonClick, Sounds::kClickSeconds, false, 0.3f},
    {"AmbientLoop", &Sounds::AmbientLoop, Sounds::kAmbientSeconds, true, 0.2f},
};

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
  double sum = 0.0;
  for (float s : clip->samples()) sum += s;
  EXPECT_LT(std::fabs(sum / static_cast<double>(clip->frames())), 0.01) << "DC offset";
  EXPECT_EQ(c.make(), clip) << "made once, then shared";
}

TEST_P(SoundsTest, HasNoClickWhereItStartsOrWraps) {
  const SoundCase& c = GetParam();
  const std::vector<float>& s = c.make()->samples();
  if (c.loops) {
    // The step from the last sample back to the first is like the steps around it.
    EXPECT_LT(synth::SeamJump(s), 1.5f * LargestStepNearSeam(s, 16));
  } else {
    EXPECT_LT(std::fabs(s.front()), 0.01f);
    EXPECT_LT(std::fabs(s.back()), 0.01f);
  }
}

INSTANTIATE_TEST_SUITE_P(GameSounds, SoundsTest, ::testing::ValuesIn(kSounds),
                         [](const ::testing::TestParamInfo<SoundCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace pp
