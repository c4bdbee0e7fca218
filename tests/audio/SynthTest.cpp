// The synth's building blocks, measured on what they produce: frequencies by zero crossings,
// filters by their gain, envelopes at their corners, loops at their seams.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Synth.h"

namespace pp {
namespace {

using synth::Buffer;
using synth::Wave;

// Counts steps from below zero to zero or above, one per cycle. A wave that starts at 0 has no
// earlier negative sample, so its first cycle can go uncounted; callers allow for being one off.
int UpwardCrossings(const Buffer& b, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to; ++i) n += (b[i - 1] < 0.0f && b[i] >= 0.0f) ? 1 : 0;
  return n;
}

double Mean(const Buffer& b) {
  double s = 0.0;
  for (float x : b) s += x;
  return s / static_cast<double>(b.size());
}

double Rms(const Buffer& b) {
  double s = 0.0;
  for (float x : b) s += static_cast<double>(x) * x;
  return std::sqrt(s / static_cast<double>(b.size()));
}

double RmsStep(const Buffer& b) {  // the typical jump between neighbouring samples
  double s = 0.0;
  for (size_t i = 1; i < b.size(); ++i) s += std::pow(static_cast<double>(b[i] - b[i - 1]), 2);
  return std::sqrt(s / static_cast<double>(b.size() - 1));
}

float At(const Buffer& b, double seconds) { return b[synth::Frames(static_cast<float>(seconds))]; }

TEST(SynthTest, FramesAndLoopFrequencies) {
  EXPECT_EQ(synth::Frames(1.0f), 44100u);
  EXPECT_EQ(synth::Frames(0.05f), 2205u);
  EXPECT_EQ(synth::Frames(0.0f), 0u);
  EXPECT_EQ(synth::Frames(-1.0f), 0u);
  struct Case {
    float hz, seconds, expect;
  };
  // A loop must hold a whole number of cycles: 151.3 Hz over 2 s is 302.6 cycles, rounded to 303,
  // which gives 151.5 Hz. For 0.1 Hz the 0.2 cycles would round to none, but one cycle is the
  // least, hence 0.5 Hz.
  for (const Case c : {Case{150.0f, 2.0f, 150.0f}, Case{151.3f, 2.0f, 151.5f},
                       Case{164.8f, 8.0f, 164.75f}, Case{0.1f, 2.0f, 0.5f}}) {
    EXPECT_FLOAT_EQ(synth::LoopFrequency(c.hz, c.seconds), c.expect) << c.hz;
  }
}

TEST(SynthTest, EveryWaveHasItsFrequencyItsAmplitudeAndNoDc) {
  for (Wave w : {Wave::Sine, Wave::Saw, Wave::Square, Wave::Triangle}) {
    const Buffer b = synth::Tone(w, 220.0f, 1.0f, 0.6f);
    ASSERT_EQ(b.size(), 44100u);
    EXPECT_NEAR(UpwardCrossings(b, 0, b.size()), 220, 1) << static_cast<int>(w);
    EXPECT_NEAR(synth::Peak(b), 0.6f, 0.06f) << static_cast<int>(w);
    EXPECT_NEAR(Mean(b), 0.0, 0.01) << static_cast<int>(w);
  }
  // A plain +1/-1 square that is high 30% of the time would average 0.3 - 0.7 = -0.4, so the
  // near-zero mean shows that the offset is taken out.
  const Buffer narrow = synth::Oscillator(Wave::Square, 300.0f, 300.0f, 1.0f, 1.0f, 0.3f);
  EXPECT_NEAR(Mean(narrow), 0.0, 0.01);  // an uneven duty cycle is centred too
}

// Each count covers a tenth of a second, in which the pitch still moves. On a straight-line glide
// the first tenth runs from 100 to 115 Hz, about 10.75 cycles, and the last from 385 to 400 Hz,
// about 39.25.
TEST(SynthTest, AGlideSweepsFromOneFrequencyToTheOther) {
  const Buffer b = synth::Oscillator(Wave::Sine, 100.0f, 400.0f, 2.0f);
  const size_t tenth = synth::Frames(0.1f);
  EXPECT_NEAR(UpwardCrossings(b, 0, tenth), 10, 1);                    // ~100 Hz at the start
  EXPECT_NEAR(UpwardCrossings(b, b.size() - tenth, b.size()), 39, 2);  // ~400 Hz at the end
}

TEST(SynthTest, NoiseIsBoundedCentredAndRepeatsBySeed) {
  const Buffer a = synth::Noise(1.0f, 0.5f, 7u);
  EXPECT_LE(synth::Peak(a), 0.5f);
  EXPECT_GT(synth::Peak(a), 0.49f);
  EXPECT_NEAR(Mean(a), 0.0, 0.01);
  EXPECT_NEAR(Rms(a), 0.5 / std::sqrt(3.0), 0.01);  // uniform: amplitude / sqrt(3)
  // Equal seeds must give equal samples, not just similar noise, or a sound built on it could not
  // be remade exactly.
  EXPECT_EQ(a, synth::Noise(1.0f, 0.5f, 7u));
  EXPECT_NE(a, synth::Noise(1.0f, 0.5f, 8u));
}

TEST(SynthTest, AdsrHitsItsCornersAndEndsSilent) {
  Buffer b(synth::Frames(1.0f), 1.0f);
  // The input is all ones, so the result is the envelope itself. Attack ends at 0.1 s and decay at
  // 0.2 s; the 0.2 s release is counted back from the buffer's end, so it starts at 0.8 s and has
  // halved the 0.5 sustain to 0.25 by 0.9 s.
  synth::ApplyAdsr(b, {0.1f, 0.1f, 0.5f, 0.2f});
  struct Corner {
    double at;
    float level;
  };
  for (const Corner c : {Corner{0.0, 0.0f}, Corner{0.05, 0.5f}, Corner{0.1, 1.0f},
                         Corner{0.15, 0.75f}, Corner{0.5, 0.5f}, Corner{0.9, 0.25f}}) {
    EXPECT_NEAR(At(b, c.at), c.level, 0.01f) << c.at;
  }
  EXPECT_NEAR(b.back(), 0.0f, 1e-3f);
}

TEST(SynthTest, FadesStartAndEndOnExactSilence) {
  Buffer b(1000, 0.7f);
  // 5 ms is about 220 samples, so the two fades leave the middle of the 1000 untouched.
  synth::FadeIn(b, 0.005f);
  synth::FadeOut(b, 0.005f);
  EXPECT_EQ(b.front(), 0.0f);
  EXPECT_EQ(b.back(), 0.0f);
  EXPECT_FLOAT_EQ(b[500], 0.7f);
}

TEST(SynthTest, DecayFallsByETimesPerTimeConstant) {
  Buffer b(synth::Frames(1.0f), 1.0f);
  synth::ApplyDecay(b, 0.2f);
  EXPECT_NEAR(At(b, 0.2), std::exp(-1.0), 1e-3);
  EXPECT_NEAR(At(b, 0.6), std::exp(-3.0), 1e-3);
}

TEST(SynthTest, LowAndHighPassLetTheirOwnSideThrough) {
  struct Case {
    float toneHz;
    bool lowPass;
    double minGain, maxGain;
  };
  // One pole, cut at 500 Hz: gain 1/sqrt(1 + (f/fc)^2) for the low-pass.
  const Case cases[] = {{50.0f, true, 0.97, 1.01},
                        {5000.0f, true, 0.08, 0.13},
                        {500.0f, true, 0.66, 0.75},
                        {5000.0f, false, 0.93, 1.01},
                        {50.0f, false, 0.07, 0.13}};
  // RMS after over RMS before gives the gain. At 500 Hz it is 1/sqrt(2), about 0.71; at ten times
  // the cut the low-pass leaves about 0.1, and the high-pass mirrors this. The tone holds whole
  // cycles, so filtering it as a loop keeps a start-up transient out of the measurement.
  for (const Case& c : cases) {
    Buffer b = synth::Tone(Wave::Sine, c.toneHz, 1.0f);
    const double before = Rms(b);
    if (c.lowPass) {
      synth::LowPass(b, 500.0f, true);
    } else {
      synth::HighPass(b, 500.0f, true);
    }
    const double gain = Rms(b) / before;
    EXPECT_GT(gain, c.minGain) << c.toneHz << (c.lowPass ? " low" : " high");
    EXPECT_LT(gain, c.maxGain) << c.toneHz << (c.lowPass ? " low" : " high");
  }
}

TEST(SynthTest, APeriodicFilterGivesTheSteadyStateOfTheLoop) {
  Buffer loop = synth::Tone(Wave::Square, 50.0f, 0.2f);  // whole cycles: a perfect loop
  Buffer thrice;
  // Mixing at the current end appends a copy. The three turns must be built before the loop itself
  // is filtered below, or they would be filtered twice.
  for (int i = 0; i < 3; ++i) synth::MixInto(thrice, loop, 1.0f, thrice.size());
  synth::LowPass(thrice, 5.0f);  // slow enough that the start-up transient lasts a while
  synth::LowPass(loop, 5.0f, true);
  // A stride of 97 shares no factor with the 882-sample cycle, so the checks land on varied points
  // of the wave.
  for (size_t i = 0; i < loop.size(); i += 97) {
    ASSERT_NEAR(loop[i], thrice[2 * loop.size() + i], 1e-3f) << i;  // the third turn has settled
  }
  EXPECT_LT(synth::SeamJump(loop), 3.0 * RmsStep(loop));
}

TEST(SynthTest, MakeSeamlessRemovesTheClickOfALoopThatDoesNotFit) {
  Buffer b = synth::Tone(Wave::Sine, 100.25f, 1.0f);  // ends on a crest, starts at 0: a click
  // Makes sure there is a click to remove: the jump is nearly 1, while the usual step of this sine
  // is about 0.01.
  ASSERT_GT(synth::SeamJump(b), 10.0 * RmsStep(b));
  synth::MakeSeamless(b, 0.05f);
  // The 0.05 s overlap is used up, so the loop comes out shorter: 44100 - 2205 = 41895 samples.
  EXPECT_EQ(b.size(), synth::Frames(1.0f) - synth::Frames(0.05f));
  EXPECT_LT(synth::SeamJump(b), 2.0 * RmsStep(b));
}

// Steady sines and the tremolo are turned sample by sample rather than computed: over a long
// sound they must stay on the exact sine, in phase and in level, to the last sample.
TEST(SynthTest, SteadySinesStayOnTheExactSine) {
  constexpr double kTwoPi = 6.283185307179586;
  const float seconds = 20.0f;
  const Buffer tone = synth::Tone(Wave::Sine, 277.2f, seconds, 0.3f);
  ASSERT_EQ(tone.size(), synth::Frames(seconds));
  double worst = 0.0;
  for (size_t i = 0; i < tone.size(); ++i) {
    // The frequency stays a float literal to match the value Tone receives. The double 277.2
    // differs by about 0.00001 Hz, which over 20 s drifts far beyond the 1e-6 allowed.
    const double want = 0.3 * std::sin(kTwoPi * 277.2f * static_cast<double>(i) / synth::kRate);
    worst = std::fmax(worst, std::fabs(tone[i] - want));
  }
  EXPECT_LT(worst, 1e-6);

  Buffer ones(synth::Frames(seconds), 1.0f);
  synth::Tremolo(ones, 0.35f, 0.5f, 1.3f);
  worst = 0.0;
  for (size_t i = 0; i < ones.size(); ++i) {
    const double s = std::sin(kTwoPi * 0.35f * static_cast<double>(i) / synth::kRate + 1.3f);
    // The gain is 1 at the sine's top and 1 - depth at its bottom, here 0.5, so tremolo only ever
    // lowers the level.
    worst = std::fmax(worst, std::fabs(ones[i] - (1.0 - 0.5 * (1.0 - s) * 0.5)));
  }
  EXPECT_LT(worst, 1e-6);
}

TEST(SynthTest, NormalizeMixAndTremolo) {
  Buffer b = synth::Tone(Wave::Sine, 440.0f, 0.1f, 0.3f);
  synth::Normalize(b, 0.9f);
  EXPECT_FLOAT_EQ(synth::Peak(b), 0.9f);
  // Silence has a peak of 0, so scaling by target over peak would divide by zero; it must stay
  // silent instead.
  Buffer silent(100, 0.0f);
  synth::Normalize(silent, 0.9f);
  EXPECT_EQ(synth::Peak(silent), 0.0f);

  Buffer dst(10, 1.0f);
  // Ten samples placed at offset 5 stretch the buffer to 15. Sample 4 is untouched, sample 5
  // becomes 1 + 2 x 0.5 = 2, and sample 14, past the old end, holds the added 1 alone.
  synth::MixInto(dst, Buffer(10, 0.5f), 2.0f, 5);
  ASSERT_EQ(dst.size(), 15u);
  EXPECT_EQ(dst[4], 1.0f);
  EXPECT_EQ(dst[5], 2.0f);
  EXPECT_EQ(dst[14], 1.0f);

  Buffer ones(synth::Frames(1.0f), 1.0f);
  // Two full swings fit in the second, so both extremes are reached: 1 and 1 - 0.4 = 0.6.
  synth::Tremolo(ones, 2.0f, 0.4f);
  float lo = 1.0f, hi = 0.0f;
  for (float x : ones) {
    lo = std::fmin(lo, x);
    hi = std::fmax(hi, x);
  }
  EXPECT_NEAR(lo, 0.6f, 1e-3f);
  EXPECT_NEAR(hi, 1.0f, 1e-3f);

  Buffer offset(1000, 0.25f);
  synth::RemoveDc(offset);
  EXPECT_NEAR(Mean(offset), 0.0, 1e-6);
}

}  // namespace
}  // namespace pp
