// AudioSource in real scenes stepped by the harness: its state follows the game clock the same
// way with no audio system and with the silent one, and with a system its voice follows it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "tests/harness/Harness.h"

namespace pp {
namespace {

constexpr float kDt = 1.0f / 64.0f;  // exact in binary: clip ends land on exact frames

std::shared_ptr<const AudioClip> ClipOfSeconds(double seconds, float level = 0.5f) {
  return AudioClip::Make("test", std::vector<float>(static_cast<size_t>(seconds * 44100), level));
}

// Runs each state test twice: without an audio system, and with a silent one nobody pulls.
class SourceStateTest : public ::testing::TestWithParam<bool> {
 protected:
  std::unique_ptr<AudioSystem> audio;  // declared first: outlives the scenes of the harness
  Harness h{1, kDt};
  AudioSource* source = nullptr;

  void SetUp() override {
    if (GetParam()) {
      audio = AudioSystem::CreateSilent();
      h.engine().services().audio = audio.get();
    }
    h.Register(0, [](Scene&) {});
    h.Load(0);
    source = h.scene().CreateObject("speaker")->AddComponent<AudioSource>(ClipOfSeconds(1.0));
    h.Step();
  }
};

TEST_P(SourceStateTest, AOneShotStopsPlayingWhenItsClipRunsOutAtItsPitch) {
  struct Case {
    float pitch;
    int framesToEnd;  // one clip second at 64 frames a second, divided by the pitch
  };
  for (const Case c : {Case{1.0f, 64}, Case{2.0f, 32}, Case{0.5f, 128}}) {
    source->SetPitch(c.pitch);
    source->Play();
    h.Step(c.framesToEnd - 1);
    EXPECT_TRUE(source->isPlaying()) << "pitch " << c.pitch;
    EXPECT_DOUBLE_EQ(source->time(), (c.framesToEnd - 1) * kDt * c.pitch);
    h.Step();
    EXPECT_FALSE(source->isPlaying()) << "pitch " << c.pitch;
    EXPECT_EQ(source->time(), 0.0);
  }
}

TEST_P(SourceStateTest, APitchChangeCountsTheTimeAlreadyPlayedAtTheOldPitch) {
  source->Play();
  h.Step(16);  // a quarter of the clip at pitch 1
  source->SetPitch(3.0f);
  h.Step(8);
  EXPECT_DOUBLE_EQ(source->time(), 0.25 + 8 * kDt * 3.0);
  h.Step(7);  // 0.75 s of clip at pitch 3 takes 16 frames in all
  EXPECT_TRUE(source->isPlaying());
  h.Step();
  EXPECT_FALSE(source->isPlaying());
}

TEST_P(SourceStateTest, ALoopPlaysUntilStoppedAndPlayRestartsFromTheTop) {
  source->SetLoop(true);
  source->Play();
  h.Step(200);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_DOUBLE_EQ(source->time(), 200 * kDt - 3.0);  // the fourth turn of the loop
  source->Play();
  EXPECT_EQ(source->time(), 0.0);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  source->SetLoop(false);  // a stopped source stays stopped whatever is changed
  h.Step(10);
  EXPECT_FALSE(source->isPlaying());
}

TEST_P(SourceStateTest, TurningALoopIntoAOneShotLetsTheCurrentTurnFinish) {
  source->SetLoop(true);
  source->Play();
  h.Step(80);  // a quarter into the second turn
  source->SetLoop(false);
  h.Step(47);
  EXPECT_TRUE(source->isPlaying());
  h.Step();
  EXPECT_FALSE(source->isPlaying());
}

TEST_P(SourceStateTest, PlayOnAwakeStartsOnTheFirstFrameAndDisablingSilences) {
  GameObject* o = h.scene().CreateObject("ambient");
  auto* s = o->AddComponent<AudioSource>(ClipOfSeconds(1.0));
  s->SetLoop(true);
  s->SetPlayOnAwake(true);
  EXPECT_FALSE(s->isPlaying());  // the builder is still filling it in
  h.Step();
  EXPECT_TRUE(s->isPlaying());
  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying());
  s->SetEnabled(true);  // as when an object's source is switched back on
  EXPECT_TRUE(s->isPlaying());
}

TEST_P(SourceStateTest, AnInactiveOrDisabledOrEmptySourceDoesNotPlay) {
  source->SetEnabled(false);
  ::testing::internal::CaptureStderr();
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  source->SetEnabled(true);
  source->gameObject().SetActive(false);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("speaker"), std::string::npos) << err;

  source->gameObject().SetActive(true);
  source->SetClip(nullptr);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
}

TEST_P(SourceStateTest, ChangingTheClipStopsThePlayingOne) {
  source->Play();
  source->SetClip(ClipOfSeconds(2.0));
  EXPECT_FALSE(source->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutAudio, SourceStateTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "SilentSystem" : "NoSystem";
                         });

// With an audio system, the source drives one voice of the mixer.
class SourceVoiceTest : public ::testing::Test {
 protected:
  std::unique_ptr<AudioSystem> audio = AudioSystem::CreateSilent();
  Harness h{1, kDt};
  AudioSource* source = nullptr;

  void SetUp() override {
    h.engine().services().audio = audio.get();
    h.Register(0, [](Scene&) {});
    h.Register(1, [](Scene&) {});
    h.Load(0);
    source = h.scene().CreateObject("speaker")->AddComponent<AudioSource>(
        AudioClip::Make("short", std::vector<float>(1000, 0.5f)));
    h.Step();
  }
  float Level(int frames) {
    std::vector<float> out(frames);
    audio->Mix(out.data(), frames);
    return out.back();
  }
};

TEST_F(SourceVoiceTest, VolumeAndPitchReachThePlayingVoice) {
  source->SetVolume(0.5f);
  source->Play();
  EXPECT_EQ(audio->activeVoices(), 1);
  EXPECT_FLOAT_EQ(Level(100), 0.25f);
  source->SetVolume(1.0f);
  EXPECT_FLOAT_EQ(Level(100), 0.5f);
  source->SetPitch(2.0f);  // 800 frames of clip left: 400 output frames at pitch 2
  Level(399);
  EXPECT_EQ(audio->activeVoices(), 1);
  Level(2);
  EXPECT_EQ(audio->activeVoices(), 0);
}

TEST_F(SourceVoiceTest, ReplayingUsesOneVoiceAndStopReleasesIt) {
  source->Play();
  source->Play();
  source->Play();
  EXPECT_EQ(audio->activeVoices(), 1);
  source->Stop();
  EXPECT_EQ(audio->activeVoices(), 0);
}

TEST_F(SourceVoiceTest, DestroyingTheObjectOrLeavingTheSceneSilencesIt) {
  source->SetLoop(true);
  source->Play();
  h.scene().Destroy(&source->gameObject());
  EXPECT_EQ(audio->activeVoices(), 1);  // destroys happen at the end of the frame
  h.Step();
  EXPECT_EQ(audio->activeVoices(), 0);

  auto* other = h.scene().CreateObject("hum")->AddComponent<AudioSource>(
      AudioClip::Make("hum", std::vector<float>(1000, 0.5f)));
  other->SetLoop(true);
  other->Play();
  h.engine().scenes().LoadScene(1);
  h.Step();
  EXPECT_EQ(audio->activeVoices(), 0);
}

}  // namespace
}  // namespace pp

namespace pp {
namespace {

// A camera switched off takes its engine sound with it; switched on again, a source that plays on
// awake starts over, as the flight camera's hum must.
TEST(SourceActivationTest, DeactivatingTheObjectOrAParentSilencesItAndReactivatingReplays) {
  std::unique_ptr<AudioSystem> audio = AudioSystem::CreateSilent();
  Harness h{1, 1.0f / 64};
  h.engine().services().audio = audio.get();
  h.Register(0, [](Scene&) {});
  h.Load(0);
  GameObject* rig = h.scene().CreateObject("rig");
  GameObject* camera = h.scene().CreateObject("camera", rig);
  auto* hum =
      camera->AddComponent<AudioSource>(AudioClip::Make("hum", std::vector<float>(1000, 0.5f)));
  hum->SetLoop(true);
  hum->SetPlayOnAwake(true);
  h.Step();
  ASSERT_TRUE(hum->isPlaying());
  for (GameObject* off : {camera, rig}) {
    off->SetActive(false);
    EXPECT_FALSE(hum->isPlaying());
    EXPECT_EQ(audio->activeVoices(), 0);
    off->SetActive(true);
    EXPECT_TRUE(hum->isPlaying());
    EXPECT_EQ(audio->activeVoices(), 1);
  }
}

}  // namespace
}  // namespace pp
