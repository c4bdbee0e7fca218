// The flight's sounds in a real map scene flown headless: the wind fades in while a gust blows
// (Advanced, seeded) and out after it, never without wind; the beep repeats only while the
// too-fast warning shows; and with Mute saved the mixer puts out nothing, gust and warning and all.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/ChosenFlight.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "flight/DroneProperties.h"
#include "flight/FlightSounds.h"
#include "landing/TextManager.h"
#include "scenes/Scenes.h"
#include "scenes/Sounds.h"
#include "scenes/Sprites.h"
#include "state/Keys.h"
#include "tests/harness/Harness.h"

namespace pp {
namespace {

const GameSprites& Sprites() {
  static const GameSprites sprites;  // painted once for every test
  return sprites;
}

float Peak(AudioSystem& audio, float seconds) {
  std::vector<float> out(static_cast<size_t>(seconds * AudioSystem::kSampleRate));
  audio.Mix(out.data(), static_cast<int>(out.size()));
  float peak = 0.0f;
  for (float s : out) peak = std::fmax(peak, std::fabs(s));
  return peak;
}

class FlightSoundsTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  void Fly(int difficulty, int mute = 0) {
    RegisterScenes(h.engine().scenes(), Sprites());
    FlightChoice choice;
    choice.map = Map::Industrial;
    choice.level = 2;
    choice.drone = 1;
    choice.difficulty = difficulty;
    const int scene = ApplyChosenFlight(h.store(), choice, "en");
    h.store().SetInt(keys::kMute, mute);
    h.Load(scene);
    h.Step(2);
    props = h.Find("drone1")->GetComponent<DroneProperties>();
    body = h.Find("drone1")->GetComponent<RigidBody>();
    sounds = h.scene().FindComponent<FlightSounds>();
    ASSERT_NE(sounds, nullptr);
    wind = sounds->wind;
    warning = sounds->warning;
    ASSERT_NE(wind, nullptr);
    ASSERT_NE(warning, nullptr);
    warn = h.scene().FindWithTag("warn")->GetComponent<TextManager>();
  }

  // Steps until the gust flag reads `blowing`, holding the drone still so it neither falls nor
  // warns; false if that takes longer than `seconds`.
  bool StepUntilGust(bool blowing, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      if (props->droneWindAffected == blowing) return true;
      if (!blowing) body->SetVelocity(Vec3(0.0f));
      h.Step();
    }
    return props->droneWindAffected == blowing;
  }

  Harness h{7, kDt};
  DroneProperties* props = nullptr;
  RigidBody* body = nullptr;
  FlightSounds* sounds = nullptr;
  AudioSource* wind = nullptr;
  AudioSource* warning = nullptr;
  TextManager* warn = nullptr;
};

TEST_F(FlightSoundsTest, TheWindFadesInDuringAGustAndOutAfterIt) {
  Fly(2);
  EXPECT_FALSE(wind->isPlaying());
  ASSERT_TRUE(StepUntilGust(true, 8.0f)) << "the first gust comes after 5 s";
  const float gust = props->droneTimeWind;  // 0.8 to 1 s on Advanced
  float last = 0.0f;
  int frames = 1;  // the gust's first frame has run
  for (; frames < 120; ++frames) {
    h.Step();
    if (!props->droneWindAffected) break;
    EXPECT_GE(sounds->windLevel(), last) << "frame " << frames;  // only up while it blows
    last = sounds->windLevel();
  }
  EXPECT_NEAR(frames * kDt, gust, 2 * kDt);
  EXPECT_FLOAT_EQ(last, FlightSounds::kWindVolume);  // full after 0.3 s of the gust
  EXPECT_TRUE(wind->isPlaying());
  EXPECT_LT(wind->volume(), FlightSounds::kWindVolume);  // the gust ended: fading already

  // After it: down, a little each frame, then stopped.
  h.Step(static_cast<int>(FlightSounds::kWindFadeOut / 2 / kDt));
  EXPECT_FALSE(props->droneWindAffected);
  EXPECT_TRUE(wind->isPlaying());
  EXPECT_NEAR(wind->volume(), FlightSounds::kWindVolume / 2, 0.05f);
  h.Step(static_cast<int>(FlightSounds::kWindFadeOut / 2 / kDt) + 2);
  EXPECT_FALSE(wind->isPlaying());
  EXPECT_EQ(sounds->windLevel(), 0.0f);
}

TEST_F(FlightSoundsTest, BeginnersHearNoWind) {
  Fly(1);
  for (int i = 0; i < static_cast<int>(12.0f / kDt); ++i) {
    body->SetVelocity(Vec3(0.0f));
    h.Step();
    ASSERT_FALSE(wind->isPlaying()) << "frame " << i;
  }
}

TEST_F(FlightSoundsTest, TheBeepRepeatsOnlyWhileTheWarningShows) {
  Fly(1);
  EXPECT_FALSE(warning->isPlaying());
  EXPECT_EQ(warning->clip(), Sounds::WarningBeep());
  // Falling past the limit, the warning shows (and restarts its pulse every second).
  int shownFrames = 0;
  for (int i = 0; i < 150; ++i) {
    body->SetVelocity(Vec3(0, -60, 0));
    h.Step();
    if (warn->IsMessageActive()) {
      ++shownFrames;
      ASSERT_TRUE(warning->isPlaying()) << "frame " << i;
    }
  }
  EXPECT_GT(shownFrames, 120);
  EXPECT_TRUE(warning->isPlaying()) << "the beep bridges the pulse's restart";
  EXPECT_TRUE(warning->loop());
  EXPECT_GT(warning->time(), 0.0);

  // Slowed down: the warning goes, and the beep with it once the short bridge has passed.
  body->SetVelocity(Vec3(0.0f));
  h.Step();
  ASSERT_FALSE(warn->IsMessageActive());
  h.Step(static_cast<int>(FlightSounds::kWarningHold / kDt) + 1);
  EXPECT_FALSE(warning->isPlaying());
  for (int i = 0; i < 120; ++i) {
    body->SetVelocity(Vec3(0.0f));
    h.Step();
    ASSERT_FALSE(warning->isPlaying()) << "frame " << i;
  }
}

// In a gust, falling too fast, with the engine running: every flight sound is playing, and with
// Mute saved the mixer's output is exactly zero (without it, the same moment is loud).
class FlightMuteTest : public FlightSoundsTest, public ::testing::WithParamInterface<int> {};

TEST_P(FlightMuteTest, MuteSilencesEngineWindAndBeep) {
  {
    const int mute = GetParam();
    Fly(2, mute);
    ASSERT_TRUE(StepUntilGust(true, 8.0f));
    for (int i = 0; i < 20; ++i) {
      body->SetVelocity(Vec3(0, -60, 0));
      h.Step();
    }
    ASSERT_TRUE(props->droneWindAffected);
    EXPECT_TRUE(wind->isPlaying());
    EXPECT_TRUE(warning->isPlaying());
    EXPECT_TRUE(h.Find("Main Camera")->GetComponent<AudioSource>()->isPlaying());
    EXPECT_GE(h.audio().activeVoices(), 4) << "hum, ambient, wind and beep";
    const float peak = Peak(h.audio(), 0.5f);
    if (mute == 1) {
      EXPECT_EQ(peak, 0.0f);
    } else {
      EXPECT_GT(peak, 0.3f);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(SavedMute, FlightMuteTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param ? "Muted" : "SoundOn";
                         });

}  // namespace
}  // namespace pp
