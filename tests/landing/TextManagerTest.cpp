// The warning text's pulse: one point per frame larger for the first third of its life, held in
// the middle third, one point smaller in the last third, then back to its normal size.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "landing/TextManager.h"
#include "tests/harness/Harness.h"

namespace pp {
namespace {

constexpr float kDt = 1.0f / 64.0f;  // 64 frames to a one-second pulse, the clock exact

struct WarnScene {
  Harness h{1, kDt};
  TextManager* manager = nullptr;
  Text* text = nullptr;

  explicit WarnScene(int effectType = 0) {
    h.Register(1, [](Scene&) {});
    h.Load(1);
    GameObject* warn = h.scene().CreateObject("Warn");
    warn->SetTag("warn");
    text = warn->AddComponent<Text>();
    text->SetFontSize(50);
    text->SetText("Drone is falling! Increase RPM!");
    manager = warn->AddComponent<TextManager>();
    manager->message = warn;
    manager->effectType = effectType;
    h.Step();  // Start reads the normal size
  }
  // The font size after each of the next frames.
  std::vector<int> Sizes(int frames) {
    std::vector<int> out;
    for (int i = 0; i < frames; ++i) {
      h.Step();
      out.push_back(text->fontSize());
    }
    return out;
  }
};

TEST(TextManagerTest, APulseGrowsHoldsShrinksAndSnapsBack) {
  WarnScene w;
  EXPECT_EQ(w.manager->MessageSizeInit, 50);
  w.manager->ActivateMessage();
  const std::vector<int> sizes = w.Sizes(66);
  // Frame k runs at t = k/64: grows while t <= 1/3 (k <= 21), holds to t <= 2/3 (k <= 42),
  // shrinks to t <= 1 (k <= 64), then the message ends at its normal size.
  for (int k = 1; k <= 66; ++k) {
    int expected = 0;
    if (k <= 21)
      expected = 50 + k;
    else if (k <= 42)
      expected = 71;
    else if (k <= 64)
      expected = 71 - (k - 42);
    else
      expected = 50;
    EXPECT_EQ(sizes[static_cast<size_t>(k - 1)], expected) << "frame " << k;
  }
  EXPECT_FALSE(w.manager->IsMessageActive());
  EXPECT_EQ(w.text->text(), "Drone is falling! Increase RPM!");  // running out keeps the text
}

TEST(TextManagerTest, ActivatingAnActiveMessageKeepsItsTimer) {
  WarnScene w;
  w.manager->ActivateMessage();
  const float started = w.manager->MessageTimeInit;
  w.Sizes(10);
  w.manager->ActivateMessage();
  EXPECT_EQ(w.manager->MessageTimeInit, started);
  EXPECT_EQ(w.text->fontSize(), 60);  // not reset either
}

TEST(TextManagerTest, DeactivatingEmptiesTheTextAndRestoresTheSize) {
  WarnScene w;
  w.manager->ActivateMessage();
  w.Sizes(5);
  w.manager->DeactivateMessage();
  EXPECT_EQ(w.text->text(), "");
  EXPECT_FALSE(w.manager->IsMessageActive());
  EXPECT_EQ(w.Sizes(1).back(), 50);
}

TEST(TextManagerTest, WithoutThePulseEffectOnlyTheEndResetsTheSize) {
  WarnScene w(1);
  w.manager->ActivateMessage();
  w.text->SetFontSize(44);  // whatever else set it
  const std::vector<int> sizes = w.Sizes(65);
  EXPECT_EQ(sizes[63], 44);  // t = 1: still on, never resized
  EXPECT_EQ(sizes[64], 50);
  EXPECT_FALSE(w.manager->IsMessageActive());
}

}  // namespace
}  // namespace pp
