// The loop's clock, fixed steps and the order of its stages.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "tests/harness/Harness.h"

namespace pp {
namespace {

// Counts fixed steps and, when a log is set, notes the step and UI stages in it. With log left
// null it only counts, which is all the first test needs.
struct StepCounter : SceneModule {
  explicit StepCounter(Scene&) {}
  int steps = 0;
  std::vector<std::string>* log = nullptr;
  void FixedStep(float dt) override {
    EXPECT_FLOAT_EQ(dt, 0.02f);
    ++steps;
    if (log) log->push_back("step");
  }
  void UiEvents() override {
    if (log) log->push_back("ui");
  }
};

TEST(EngineLoopTest, FixedStepsFollowTheFrameTimeAndAreBounded) {
  // The step count is the whole number of 0.02 s steps in the clamped frame time: four frames of
  // 0.05 s make 0.2 s, so 10 steps, and 1/3 s holds 16.67, so 16.
  struct Case {
    float dt;
    int frames;
    int steps;
  } cases[] = {
      {1.0f / 60, 60, 50},  // 1 s of frames: 50 steps
      {0.02f, 10, 10},
      {0.05f, 4, 10},
      {1.0f, 1, 16},  // clamped to 1/3 s, then bounded
  };
  for (const Case& c : cases) {
    // A new harness for each case, so no time left over from one frame length reaches the next.
    Harness h(1, c.dt);
    h.Register(0, [](Scene& s) { s.GetOrAddModule<StepCounter>(); });
    h.Load(0);
    h.Step(c.frames);
    EXPECT_EQ(h.scene().module<StepCounter>()->steps, c.steps) << "dt " << c.dt;
  }
}

TEST(EngineLoopTest, ClockCountsFromStartAndSurvivesSceneLoads) {
  Harness h(1, 0.5f);
  h.Register(0, [](Scene&) {});
  h.Register(1, [](Scene&) {});
  h.Load(0);
  h.Step();
  EXPECT_FLOAT_EQ(h.engine().time().deltaTime(), 1.0f / 3.0f);  // frame time is clamped
  h.engine().scenes().LoadScene(1);
  h.Step(2);
  EXPECT_EQ(h.engine().scenes().currentIndex(), 1);
  // Three frames of 1/3 s each, not 0.5 s, add up to 1.0; the scene load in between resets neither
  // the time nor the frame count.
  EXPECT_FLOAT_EQ(h.engine().time().time(), 1.0f);
  EXPECT_EQ(h.engine().time().frameCount(), 3);
}

TEST(EngineLoopTest, StagesRunInOrderAndWritesCommitAtFrameEnd) {
  std::vector<std::string> log;
  struct Writer : Component {
    // Has no initial value, so it must be set before the first Update; the scene builder does so
    // right after AddComponent.
    std::vector<std::string>* log;
    void Update() override {
      log->push_back("update");
      services().store->SetInt("k", 5);
      EXPECT_TRUE(services().store->HasPendingWrites());
    }
    void LateUpdate() override { log->push_back("late"); }
  };
  Harness h(1, 0.02f);
  h.Register(0, [&log](Scene& s) {
    s.GetOrAddModule<StepCounter>().log = &log;
    s.CreateObject("w")->AddComponent<Writer>()->log = &log;
  });
  h.Load(0);
  h.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"step", "ui", "update", "late"}));
  // The value was still pending inside Update, so the commit happened later in the same Step.
  EXPECT_FALSE(h.store().HasPendingWrites());
  EXPECT_EQ(h.store().GetInt("k"), 5);
}

}  // namespace
}  // namespace pp
