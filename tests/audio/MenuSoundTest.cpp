// The menu's sound in the real menu scene: a tap for every button a finger fires, from whichever
// builder bound it, none for a press that misses or slides off; a quiet ambience that loops; and
// with Mute saved, nothing at all comes out of the mixer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/ui/UiGeometry.h"
#include "scenes/ButtonTapSound.h"
#include "scenes/Sounds.h"
#include "tests/menu/MenuFixture.h"

namespace pp {
namespace {

struct Level {
  float peak = 0.0f;
  double rms = 0.0;
};

Level Listen(AudioSystem& audio, float seconds) {
  std::vector<float> out(static_cast<size_t>(seconds * AudioSystem::kSampleRate));
  audio.Mix(out.data(), static_cast<int>(out.size()));
  Level l;
  double sum = 0.0;
  for (float s : out) {
    l.peak = std::fmax(l.peak, std::fabs(s));
    sum += static_cast<double>(s) * s;
  }
  l.rms = std::sqrt(sum / static_cast<double>(out.size()));
  return l;
}

class MenuSoundTest : public MenuFixture {
 protected:
  void SetUp() override {
    Returning();
    Open();
  }
  // Plays out whatever one-shot is ringing, so only the loops are left.
  int Settled() {
    Listen(h.audio(), 2.0f * Sounds::kClickSeconds);
    return h.audio().activeVoices();
  }
};

TEST_F(MenuSoundTest, EveryButtonFiredByAFingerTapsOnce) {
  // Buttons bound by different builders: the hangar, the more menu, its dialog and a map screen.
  for (const char* button : {"MoreMenuButton", "DifficultyButton", "ExpertButton",
                             "BackMoreMenuButton", "RightButton", "LeftButton"}) {
    const int idle = Settled();
    Tap(button);
    EXPECT_EQ(h.audio().activeVoices(), idle + 1) << button;
    const Level tap = Listen(h.audio(), 2.0f * Sounds::kClickSeconds);
    EXPECT_GT(tap.peak, 0.2f) << button;  // the tap, over the quiet ambience
    EXPECT_EQ(h.audio().activeVoices(), idle) << button << ": the tap ran out";
  }
}

TEST_F(MenuSoundTest, APressThatMissesOrSlidesOffAButtonMakesNoTap) {
  const int idle = Settled();
  h.Tap(2.0f, 2.0f);  // the corner of the screen: no button there
  EXPECT_EQ(h.audio().activeVoices(), idle);

  GameObject* button = h.Find("MoreMenuButton");
  ASSERT_NE(button, nullptr);
  const Display& d = h.engine().display();
  Vec2 at;
  ASSERT_TRUE(ScreenCenterOf(*button, d.width, d.height, at));
  h.FingerDown(7, at.x, at.y);
  h.Step();
  h.FingerMove(7, 2.0f, 2.0f);  // slides off before lifting: the button does not fire
  h.Step();
  h.FingerUp(7);
  h.Step();
  EXPECT_EQ(h.audio().activeVoices(), idle);
  EXPECT_FALSE(manager().settingsDialogActive);
}

TEST_F(MenuSoundTest, TheAmbienceLoopsQuietlyUnderTheMenu) {
  auto* ambience = h.Find("MenuSound")->GetComponent<AudioSource>();
  ASSERT_NE(ambience, nullptr);
  EXPECT_TRUE(ambience->isPlaying());
  EXPECT_TRUE(ambience->loop());
  // Two turns of the loop and more: it goes on, soft but there.
  const Level l = Listen(h.audio(), 2.5f * Sounds::kMenuAmbienceSeconds);
  EXPECT_GT(l.rms, 0.02);
  EXPECT_LT(l.rms, 0.08);
  EXPECT_LT(l.peak, 0.3f);
  EXPECT_EQ(h.audio().activeVoices(), 1);
}

// The sound button mutes everything the menu plays, taps included, and unmutes it again.
TEST_F(MenuSoundTest, MuteSilencesTheAmbienceAndEveryTap) {
  Tap("MoreMenuButton");
  Tap("SoundButton");
  ASSERT_EQ(h.store().GetInt(keys::kMute), 1);
  Listen(h.audio(), 0.01f);  // the gain's short glide down
  Tap("BackMoreMenuButton");
  Tap("MoreMenuButton");
  EXPECT_GE(h.audio().activeVoices(), 2) << "the ambience and a tap are playing";
  EXPECT_EQ(Listen(h.audio(), 1.0f).peak, 0.0f);

  Tap("SoundButton");  // on again
  EXPECT_GT(Listen(h.audio(), 1.0f).peak, 0.0f);
}

}  // namespace

// Mute saved from an earlier run: the menu starts silent.
TEST_F(MenuFixture, MuteSavedSilencesTheMenuFromItsStart) {
  Returning();
  h.store().SetInt(keys::kMute, 1);
  Open();
  ASSERT_TRUE(h.TapObject("MoreMenuButton"));
  EXPECT_GE(h.audio().activeVoices(), 2);
  EXPECT_EQ(Listen(h.audio(), 1.0f).peak, 0.0f);
}

}  // namespace pp
