// The prize wheel as the menu builds it: the angle table at its edges, spins driven frame by frame
// that stop in each sector and pay it, the pause before the prize dialog, the one spin per opening.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hangar/PrizeWheel.h"
#include "scenes/menu/WheelAndTipBuilder.h"
#include "state/Keys.h"
#include "tests/menuparts/MenuPartsFixture.h"

namespace pp {
namespace {

const int kRewards[8] = {200, 100, 400, 200, 1000, 100, 2000, 600};

struct Wheel {
  Harness h;
  PrizeWheel* wheel = nullptr;

  explicit Wheel(uint64_t seed = 7, int gold = 0, float startAngle = -1) : h(seed) {
    h.store().SetInt(keys::kOverallScore, gold);
    testing::LoadParts(
        h, [](Scene& s, MenuParts& p) { BuildWheelAndTip(s, p); },
        [startAngle](Scene& s) {
          UiKit::AddText(s.CreateObject("OverallScore"), "", 30, Color::White(),
                         TextAlign::MiddleCenter, true);
          if (startAngle >= 0)
            s.Find("WheelImage")->transform().SetLocalEulerAngles({0, 0, startAngle});
        });
    wheel = Find("PrizeWheelFonasImage")->GetComponent<PrizeWheel>();
    h.Step();  // Start: the start rotation and the sector labels
  }
  GameObject* Find(const char* name) { return h.Find(name); }
  template <class T>
  T* Get(const std::string& name) {
    return h.Find(name)->GetComponent<T>();
  }
  float Angle() { return Find("WheelImage")->transform().localEulerAngles().z; }
  bool PrizeShown() { return Get<Image>("PrizeDialog")->enabled(); }
  // Spins and steps until the prize dialog shows; the frames it took.
  int SpinToPrize() {
    wheel->ActivateWheel();
    int frames = 0;
    while (!PrizeShown() && frames < 4000) {
      h.Step();
      ++frames;
    }
    return frames;
  }
  // Stops the wheel where it stands, as the last frame of a spin does, and waits for the prize.
  std::string PrizeStandingAt(float angle) {
    Find("WheelImage")->transform().SetLocalEulerAngles({0, 0, angle});
    wheel->wheelRotationActive = true;
    wheel->wheelRotationAngleActual = 0;
    h.Step(70);
    return Get<Text>("PrizeText")->text();
  }
};

TEST(PrizeWheelTest, TheAngleTableAtItsEdges) {
  Wheel w;
  const struct {
    float angle;
    int prize;
  } cases[] = {{0, 200},      {44.9f, 200},   {45, 100},   {89.99f, 100},  {90, 400},
               {134.9f, 400}, {135, 200},     {180, 1000}, {224.9f, 1000}, {225, 100},
               {270, 2000},   {314.9f, 2000}, {315, 600},  {359.99f, 600}, {360, 600},
               {-0.01f, 99},  {360.01f, 99}};
  for (const auto& c : cases) EXPECT_EQ(w.wheel->PrizeAt(c.angle), c.prize) << c.angle;
}

TEST(PrizeWheelTest, TheWheelAsTheEngineReportsItPaysAtTheEdges) {
  const struct {
    float angle;
    const char* prize;
  } cases[] = {{44.9f, "200"}, {45, "100"}, {0, "200"}, {315, "600"}, {359.9f, "600"}};
  for (const auto& c : cases) {
    Wheel w;
    EXPECT_EQ(w.PrizeStandingAt(c.angle), c.prize) << c.angle;
  }
}

TEST(PrizeWheelTest, TheSectorLabelsShowTheRewards) {
  Wheel w;
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(w.Get<Text>("Prize" + std::to_string(k) + "Text")->text(),
              std::to_string(kRewards[k - 1]));
  }
}

// The label of the sector the table pays lies under the pointer, whatever the rotation.
TEST(PrizeWheelTest, ThePaidSectorIsTheOneUnderThePointer) {
  Wheel w;
  const Vec2 hub = w.Get<RectTransform>("WheelImage")->anchoredPosition();
  const Vec2 toPointer = w.Get<RectTransform>("WheelArrowImage")->anchoredPosition() - hub;
  const float pointerAngle = std::atan2(toPointer.y, toPointer.x);
  for (int step = 0; step < 72; ++step) {
    const float a = step * 5.0f + 2.5f;  // never on an edge
    const float r = a * kDegToRad;
    int nearest = 0;
    float best = 10;
    for (int k = 1; k <= 8; ++k) {
      const Vec2 p = w.Get<RectTransform>("Prize" + std::to_string(k) + "Text")->anchoredPosition();
      const Vec2 turned{p.x * std::cos(r) - p.y * std::sin(r),
                        p.x * std::sin(r) + p.y * std::cos(r)};
      float off = std::fabs(std::atan2(turned.y, turned.x) - pointerAngle);
      off = std::fmin(off, 2 * kPi - off);
      if (off < best) best = off, nearest = k;
    }
    EXPECT_EQ(std::to_string(kRewards[nearest - 1]), std::to_string(w.wheel->PrizeAt(a)))
        << "wheel at " << a << " shows sector " << nearest << " under the pointer";
    EXPECT_LT(best, 22.5f * kDegToRad);
  }
}

// A seeded spin covers the same angle every time, so a start rotation can be chosen to end it in
// the middle of any sector.
TEST(PrizeWheelTest, ASpinThatStopsInEachSectorPaysThatSector) {
  float covered = 0;
  {
    Wheel probe(11, 0, 0);
    probe.SpinToPrize();
    covered = probe.Angle();
  }
  for (int k = 1; k <= 8; ++k) {
    const float target = (k - 1) * 45.0f + 22.5f;
    const float start = std::fmod(target - covered + 720.0f, 360.0f);
    Wheel w(11, 1000, start);
    const int frames = w.SpinToPrize();
    EXPECT_NEAR(w.Angle(), target, 1.0f) << "sector " << k;
    EXPECT_GT(frames, 15 * 60) << "a spin lasts 15 to 30 seconds";
    EXPECT_LT(frames, 32 * 60);
    const int paid = kRewards[k - 1];
    EXPECT_EQ(w.Get<Text>("PrizeText")->text(), std::to_string(paid)) << "sector " << k;
    EXPECT_EQ(w.h.store().GetInt(keys::kOverallScore), 1000 + paid);
    EXPECT_EQ(w.Get<Text>("OverallScore")->text(), std::to_string(1000 + paid));
    EXPECT_EQ(w.h.store().GetInt(keys::kLeaderboardScore), 0);  // landings only
  }
}

TEST(PrizeWheelTest, ThePrizeShowsOnlyAfterMoreThanASecondOfStandstill) {
  Wheel w(3);
  w.wheel->ActivateWheel();
  int frames = 0;
  while (w.wheel->wheelRotationActive) {
    ASSERT_FALSE(w.PrizeShown());
    w.h.Step();
    ASSERT_LT(++frames, 4000);
  }
  const float stopped = w.Angle();
  w.h.Step(59);  // just under a second of standstill
  EXPECT_FALSE(w.PrizeShown());
  EXPECT_EQ(w.h.store().GetInt(keys::kOverallScore), 0);
  w.h.Step(3);
  EXPECT_TRUE(w.PrizeShown());
  for (const char* part : {"PrizeCancelButton", "PrizeImage"})
    EXPECT_TRUE(w.Get<Image>(part)->enabled());
  EXPECT_TRUE(w.Get<Button>("PrizeCancelButton")->enabled());
  EXPECT_TRUE(w.Get<Text>("PrizeText")->enabled());
  EXPECT_EQ(w.Angle(), stopped);
  EXPECT_EQ(w.h.store().GetInt(keys::kOverallScore), w.wheel->PrizeAt(stopped));
}

TEST(PrizeWheelTest, OneSpinPerOpeningAndResetRestoresTheStart) {
  Wheel w;
  const Quat start = w.Find("WheelImage")->transform().localRotation();
  Button* spin = w.Get<Button>("WheelSpinButton");
  spin->SetEnabled(true);
  w.wheel->ActivateWheel();
  EXPECT_FALSE(spin->interactable());
  EXPECT_FALSE(spin->enabled());
  EXPECT_FALSE(w.Get<Image>("WheelSpinButton")->enabled());
  EXPECT_FALSE(w.Get<Text>("WheelSpinText")->enabled());
  const float speed = w.wheel->wheelRotationAngleActual;
  EXPECT_GE(speed, 1.5f);
  EXPECT_LE(speed, 3.0f);
  w.h.Step(30);
  EXPECT_NE(w.Angle(), 22.5f);
  w.wheel->ResetWheel();
  EXPECT_EQ(w.Find("WheelImage")->transform().localRotation(), start);
  EXPECT_TRUE(spin->interactable());
}

}  // namespace
}  // namespace pp
