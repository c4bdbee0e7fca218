// The mixer as the silent system runs it: pitch by resampling, volumes, master volume, loops,
// pause, stops and the voice pool, checked sample by sample on the pulled output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/audio/AudioSystem.h"

namespace pp {
namespace {

constexpr int kRamp = AudioSystem::kRampFrames;

std::shared_ptr<const AudioClip> RampClip(int frames) {  // sample i is i / frames
  std::vector<float> s(frames);
  for (int i = 0; i < frames; ++i) s[i] = static_cast<float>(i) / static_cast<float>(frames);
  return AudioClip::Make("ramp", std::move(s));
}

std::shared_ptr<const AudioClip> ConstantClip(int frames, float value) {
  return AudioClip::Make("constant", std::vector<float>(frames, value));
}

std::vector<float> Pull(AudioSystem& audio, int frames) {
  std::vector<float> out(frames, 123.0f);  // the mix must overwrite, not add to, what is there
  audio.Mix(out.data(), frames);
  return out;
}

struct PitchCase {
  float pitch;
};

class PitchTest : public ::testing::TestWithParam<PitchCase> {};

TEST_P(PitchTest, ResamplesTheClipAtItsPitchAndEndsWhenItIsUsedUp) {
  const float pitch = GetParam().pitch;
  const int n = 1000;
  auto audio = AudioSystem::CreateSilent();
  const VoiceHandle v = audio->StartVoice(RampClip(n), {pitch, 1.0f, false});
  ASSERT_TRUE(v.valid());

  const int block = 200;
  const std::vector<float> out = Pull(*audio, block);
  for (int i = kRamp; i < block; ++i) {  // past the start ramp the gain is 1
    EXPECT_NEAR(out[i], pitch * static_cast<float>(i) / n, 1e-5f) << "frame " << i;
  }
  EXPECT_DOUBLE_EQ(audio->VoicePosition(v), block * static_cast<double>(pitch));

  // The clip lasts n / pitch output frames; one frame short of that the voice still plays.
  const int life = static_cast<int>(n / pitch);
  Pull(*audio, life - block - 1);
  EXPECT_TRUE(audio->VoicePlaying(v));
  Pull(*audio, 2);
  EXPECT_FALSE(audio->VoicePlaying(v));
  for (float s : Pull(*audio, 50)) EXPECT_EQ(s, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Pitches, PitchTest,
                         ::testing::Values(PitchCase{0.5f}, PitchCase{1.0f}, PitchCase{2.0f}));

TEST(MixerTest, VolumeAndMasterVolumeScaleTheOutputLinearly) {
  const float clipLevel = 0.5f;
  struct Case {
    float volume, master;
  };
  const Case cases[] = {{1.0f, 1.0f}, {0.5f, 1.0f}, {0.25f, 1.0f}, {1.0f, 0.5f},
                        {0.5f, 0.5f}, {0.0f, 1.0f}, {1.0f, 0.0f}};
  for (const Case& c : cases) {
    auto audio = AudioSystem::CreateSilent();
    audio->SetMasterVolume(c.master);
    audio->StartVoice(ConstantClip(4000, clipLevel), {1.0f, c.volume, false});
    const std::vector<float> out = Pull(*audio, 1000);
    for (int i = 0; i < 1000; ++i) {
      const float gain = i < kRamp ? static_cast<float>(i + 1) / kRamp : 1.0f;  // same ramp for all
      ASSERT_NEAR(out[i], clipLevel * c.volume * c.master * gain, 1e-6f)
          << "volume " << c.volume << " master " << c.master << " frame " << i;
    }
  }
}

TEST(MixerTest, MasterVolumeZeroSilencesAPlayingVoiceAfterAGlide) {
  auto audio = AudioSystem::CreateSilent();
  const VoiceHandle v = audio->StartVoice(ConstantClip(20000, 0.8f), {1.0f, 1.0f, true});
  Pull(*audio, 500);
  audio->SetMasterVolume(0.0f);
  const std::vector<float> out = Pull(*audio, 500);
  EXPECT_GT(out[0], 0.0f);  // glides down, no click
  EXPECT_LT(out[kRamp / 2], 0.8f);
  for (int i = kRamp; i < 500; ++i) ASSERT_EQ(out[i], 0.0f) << "frame " << i;
  EXPECT_TRUE(audio->VoicePlaying(v));  // muted, not stopped: it comes back with the volume
  audio->SetMasterVolume(1.0f);
  const std::vector<float> back = Pull(*audio, 500);
  EXPECT_NEAR(back[499], 0.8f, 1e-6f);
}

TEST(MixerTest, MasterVolumeIsClampedAndKept) {
  auto audio = AudioSystem::CreateSilent();
  struct Case {
    float set, read;
  };
  const Case cases[] = {{0.3f, 0.3f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {1.0f, 1.0f}};
  for (const Case& c : cases) {
    audio->SetMasterVolume(c.set);
    EXPECT_FLOAT_EQ(audio->masterVolume(), c.read) << c.set;
  }
}

TEST(MixerTest, ALoopWrapsAroundAndKeepsPlaying) {
  const int n = 100;
  auto audio = AudioSystem::CreateSilent();
  auto clip = RampClip(n);
  const VoiceHandle v = audio->StartVoice(clip, {1.0f, 1.0f, true});
  const std::vector<float> out = Pull(*audio, 350);
  for (int i = kRamp; i < 350; ++i) {
    ASSERT_NEAR(out[i], clip->samples()[i % n], 1e-6f) << "frame " << i;
  }
  EXPECT_TRUE(audio->VoicePlaying(v));
  audio->SetVoiceLoop(v, false);  // the current turn plays out, then it ends
  Pull(*audio, 60);
  EXPECT_FALSE(audio->VoicePlaying(v));
}

TEST(MixerTest, PitchBetweenSamplesInterpolatesAcrossTheLoopSeam) {
  const std::vector<float> s = {0.0f, 0.2f, 0.4f, 0.6f};  // the seam steps from 0.6 back to 0
  auto audio = AudioSystem::CreateSilent();
  audio->StartVoice(AudioClip::Make("seam", s), {0.5f, 1.0f, true});
  const std::vector<float> out = Pull(*audio, 2 * kRamp + 8);
  // Output frame i reads clip position i/2; frame 7 sits halfway between sample 3 and sample 0.
  const int base = 2 * kRamp;  // a whole number of loop turns (8 frames each) past the ramp
  const float expect[] = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.3f};
  for (int i = 0; i < 8; ++i) EXPECT_NEAR(out[base + i], expect[i], 1e-6f) << i;
}

TEST(MixerTest, PausedMixesSilenceAndHoldsThePlace) {
  auto audio = AudioSystem::CreateSilent();
  const VoiceHandle v = audio->StartVoice(ConstantClip(1000, 0.5f), {1.0f, 1.0f, false});
  Pull(*audio, 100);
  audio->SetPaused(true);
  for (float s : Pull(*audio, 300)) ASSERT_EQ(s, 0.0f);
  EXPECT_DOUBLE_EQ(audio->VoicePosition(v), 100.0);
  audio->SetPaused(false);
  EXPECT_NEAR(Pull(*audio, 1)[0], 0.5f, 1e-6f);
}

TEST(MixerTest, StopEndsTheVoiceAndAStaleHandleTouchesNoOther) {
  auto audio = AudioSystem::CreateSilent();
  const VoiceHandle first = audio->StartVoice(ConstantClip(1000, 0.5f), {});
  audio->StopVoice(first);
  EXPECT_EQ(audio->activeVoices(), 0);
  EXPECT_FALSE(audio->VoicePlaying(first));
  const VoiceHandle second = audio->StartVoice(ConstantClip(1000, 0.25f), {});
  EXPECT_EQ(second.slot, first.slot);  // the slot is reused...
  audio->StopVoice(first);             // ...so the old handle must not reach the new voice
  audio->SetVoiceVolume(first, 0.0f);
  EXPECT_TRUE(audio->VoicePlaying(second));
  EXPECT_NEAR(Pull(*audio, kRamp + 1)[kRamp], 0.25f, 1e-6f);
}

TEST(MixerTest, AFullPoolRefusesTheNextVoiceAndLoudSumsClip) {
  auto audio = AudioSystem::CreateSilent();
  auto clip = ConstantClip(1000, 0.8f);
  for (int i = 0; i < AudioSystem::kMaxVoices; ++i)
    ASSERT_TRUE(audio->StartVoice(clip, {}).valid());
  EXPECT_FALSE(audio->StartVoice(clip, {}).valid());
  EXPECT_EQ(audio->activeVoices(), AudioSystem::kMaxVoices);
  EXPECT_EQ(Pull(*audio, kRamp + 1)[kRamp], 1.0f);  // 32 x 0.8 is held at full scale
}

TEST(MixerTest, PitchAndVolumeOutOfRangeAreClamped) {
  struct Case {
    float pitch, expectPitch, volume, expectVolume;
  };
  const Case cases[] = {{-1.0f, 0.0f, -0.5f, 0.0f},
                        {100.0f, AudioSystem::kMaxPitch, 3.0f, 1.0f},
                        {std::numeric_limits<float>::quiet_NaN(), 1.0f,
                         std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (const Case& c : cases) {
    EXPECT_EQ(AudioSystem::ClampPitch(c.pitch), c.expectPitch);
    EXPECT_EQ(AudioSystem::ClampVolume(c.volume), c.expectVolume);
  }
}

TEST(MixerTest, NoDeviceMeansASilentSystemNotAnError) {
  // CI has no sound card; the dummy driver and a driver that does not exist both end silent.
  for (const char* driver : {"dummy", "no-such-driver"}) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    auto audio = AudioSystem::Create();
    ASSERT_NE(audio, nullptr);
    EXPECT_FALSE(audio->available()) << driver;
    audio->SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(audio->masterVolume(), 0.5f);
    const VoiceHandle v = audio->StartVoice(ConstantClip(100, 0.5f), {});
    EXPECT_TRUE(audio->VoicePlaying(v));
    audio->StopVoice(v);
    EXPECT_EQ(audio->activeVoices(), 0);
  }
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace pp
