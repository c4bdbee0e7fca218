// The menu's hint banner: in from x = 1000 to just right of 360, out again three seconds after the
// last activation, never past either stop.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "landing/QuickTip.h"
#include "tests/harness/Harness.h"

namespace pp {
namespace {

constexpr float kDt = 1.0f / 64.0f;  // 15.625 units a frame at the banner's speed, exact in floats

struct Banner {
  Harness h;
  QuickTip* tip = nullptr;
  Text* text = nullptr;

  explicit Banner(float startX, float dt = kDt) : h(1, dt) {
    h.Register(0, [](Scene&) {});
    h.Load(0);
    GameObject* dialog = h.scene().CreateObject("QuickTipDialog");
    dialog->transform().SetLocalPosition({startX, 250, -3});
    text = h.scene().CreateObject("QuickTipText", dialog)->AddComponent<Text>();
    tip = dialog->AddComponent<QuickTip>();
  }
  Vec3 At() const { return tip->transform().localPosition(); }
};

TEST(QuickTipTest, SlidesInStopsJustRightOf360StaysThenSlidesOut) {
  Banner b(1000);
  b.h.Step();  // Start reads the position; out already, so nothing moves
  EXPECT_EQ(b.tip->initPosition, Vec3(1000, 250, -3));
  EXPECT_EQ(b.At().x, 1000);

  b.tip->ActivateQuickTipAnimation();
  for (int k = 1; k <= 40; ++k) {
    b.h.Step();
    ASSERT_FLOAT_EQ(b.At().x, 1000 - 15.625f * k) << "frame " << k;
  }
  EXPECT_EQ(b.At(), Vec3(375, 250, -3));  // one more step would pass 360: not taken
  b.h.Step(100);                          // still within the three seconds
  EXPECT_EQ(b.At().x, 375);
  EXPECT_TRUE(b.tip->animationActivated);

  b.h.StepSeconds(3.0f - 140 * kDt);  // the wait runs out: it slides back
  b.h.Step(2);
  EXPECT_FALSE(b.tip->animationActivated);
  EXPECT_GT(b.At().x, 375);
  b.h.Step(60);
  EXPECT_LT(b.At().x, 1000);
  EXPECT_GE(b.At().x + 15.625f, 1000);  // stopped just left of 1000
  EXPECT_EQ(b.At().y, 250);
  EXPECT_EQ(b.At().z, -3);
}

TEST(QuickTipTest, ABannerPlacedInsideSlidesOutAtOnce) {
  Banner b(800);
  b.h.Step(3);
  EXPECT_FLOAT_EQ(b.At().x, 800 + 15.625f * 3);  // a step each frame, the first one too
  b.h.Step(20);
  EXPECT_LT(b.At().x, 1000);
  EXPECT_GE(b.At().x + 15.625f, 1000);
}

TEST(QuickTipTest, ASecondActivationRestartsTheWait) {
  Banner b(1000);
  b.h.Step();
  b.tip->ActivateQuickTipAnimation();
  b.h.StepSeconds(2.0f);
  b.tip->ActivateQuickTipAnimation();
  b.h.StepSeconds(2.5f);  // 4.5 s after the first, 2.5 s after the second
  EXPECT_TRUE(b.tip->animationActivated);
  EXPECT_EQ(b.At().x, 375);
  b.h.StepSeconds(0.6f);
  EXPECT_FALSE(b.tip->animationActivated);
}

TEST(QuickTipTest, DeactivatingSlidesOutAtOnce) {
  Banner b(1000);
  b.h.Step();
  b.tip->ActivateQuickTipAnimation();
  b.h.Step(10);
  b.tip->DeactivateQuickTipAnimation();
  const float x = b.At().x;
  b.h.Step();
  EXPECT_FLOAT_EQ(b.At().x, x + 15.625f);
}

TEST(QuickTipTest, AtALowFrameRateItStopsWellRightOf360) {
  Banner b(1000, 1.0f / 3.0f);  // the longest frame the clock gives
  b.h.Step();
  b.tip->ActivateQuickTipAnimation();
  b.h.Step(4);
  EXPECT_NEAR(b.At().x, 1000 - 1000.0f / 3.0f, 1e-3f);  // the next step would reach 333
}

TEST(QuickTipTest, SetsItsText) {
  Banner b(1000);
  b.tip->SetQuickTipText("Mountains unlocked!");
  EXPECT_EQ(b.text->text(), "Mountains unlocked!");
}

}  // namespace
}  // namespace pp
