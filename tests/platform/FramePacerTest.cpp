// The frame pacer's arithmetic over given times; nothing here waits or reads a clock.
#include <gtest/gtest.h>

#include "engine/platform/FramePacer.h"

namespace pp {
namespace {

TEST(FramePacerTest, WaitsOutEachFrameAndMeasuresTheLastOne) {
  FramePacer p(50);                            // 20 ms a frame
  EXPECT_DOUBLE_EQ(p.WaitSeconds(10.0), 0.0);  // the first frame starts at once
  EXPECT_FLOAT_EQ(p.BeginFrame(10.0), 0.02f);  // and gets one nominal frame
  EXPECT_NEAR(p.WaitSeconds(10.005), 0.015, 1e-9);
  EXPECT_DOUBLE_EQ(p.WaitSeconds(10.03), 0.0);      // late: no wait
  EXPECT_NEAR(p.BeginFrame(10.021), 0.021f, 1e-6);  // the sleep overshot by 1 ms
  // The next deadline keeps the 20 ms grid rather than drifting by the overshoot.
  EXPECT_NEAR(p.WaitSeconds(10.021), 0.019, 1e-9);
  EXPECT_NEAR(p.BeginFrame(10.040), 0.019f, 1e-6);
}

TEST(FramePacerTest, AfterAStallItStartsAfreshInsteadOfRushingFrames) {
  FramePacer p(100);
  p.BeginFrame(0.0);
  EXPECT_NEAR(p.BeginFrame(0.5), 0.5f, 1e-6);   // a long frame is reported as it was
  EXPECT_NEAR(p.WaitSeconds(0.5), 0.01, 1e-9);  // and the next one is a whole frame away
}

TEST(FramePacerTest, ResumingAfterAPauseHandsOutANormalFrame) {
  FramePacer p(60);
  p.BeginFrame(1.0);
  p.BeginFrame(1.0 + 1.0 / 60);
  p.Resume();
  EXPECT_DOUBLE_EQ(p.WaitSeconds(100.0), 0.0);
  EXPECT_NEAR(p.BeginFrame(100.0), 1.0f / 60, 1e-6);  // not the 99 s spent paused
  EXPECT_NEAR(p.BeginFrame(100.0 + 1.0 / 60), 1.0f / 60, 1e-6);
}

TEST(FramePacerTest, UnpacedRunsBackToBackAndResumesWithItsLastFrame) {
  FramePacer p(0);
  EXPECT_FLOAT_EQ(p.BeginFrame(5.0), 1.0f / 60);  // nothing measured yet
  EXPECT_DOUBLE_EQ(p.WaitSeconds(5.0), 0.0);
  EXPECT_NEAR(p.BeginFrame(5.004), 0.004f, 1e-6);
  EXPECT_DOUBLE_EQ(p.WaitSeconds(5.004), 0.0);
  p.Resume();
  EXPECT_NEAR(p.BeginFrame(60.0), 0.004f, 1e-6);
}

TEST(FramePacerTest, OnlyTheLastStretchOfAWaitSpins) {
  EXPECT_DOUBLE_EQ(FramePacer::CoarseSleepSeconds(0.0), 0.0);
  EXPECT_DOUBLE_EQ(FramePacer::CoarseSleepSeconds(FramePacer::kSpinSeconds / 2), 0.0);
  EXPECT_NEAR(FramePacer::CoarseSleepSeconds(0.0166), 0.0166 - FramePacer::kSpinSeconds, 1e-12);
}

}  // namespace
}  // namespace pp
