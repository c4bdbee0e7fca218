// The novice pilot plays by a player's limits: on a real flight it never has more than two zones
// down, never lifts a zone before 120 ms, and ends with a result line; what it acts on is the
// screen of 250 ms before.
#include <gtest/gtest.h>

#include <array>
#include <regex>
#include <vector>

#include "app/Autopilot.h"
#include "app/ChosenFlight.h"
#include "app/CommandLine.h"
#include "app/DelayedViews.h"
#include "app/NovicePilot.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "flight/ControlInput.h"
#include "scenes/Scenes.h"
#include "scenes/Sprites.h"
#include "state/Map.h"
#include "tests/harness/Harness.h"

namespace pp {
namespace {

TEST(NovicePilotFlight, KeepsToTwoThumbsAndHeldPressesAndReportsItsFlight) {
  constexpr float kDt = 1.0f / 60.0f;
  const GameSprites sprites;
  Harness h{2, kDt};
  RegisterScenes(h.engine().scenes(), sprites);
  FlightChoice choice;
  choice.map = Map::Industrial;
  choice.level = 2;
  choice.drone = 4;
  choice.difficulty = 2;
  const int scene = ApplyChosenFlight(h.store(), choice, "en");
  Autopilot::SkipFirstFlightGuide(h.store());
  h.Load(scene);
  NovicePilot pilot(h.engine(), 180.0f);
  h.engine().AddSystem(&pilot);

  // What the game saw of its fingers, frame by frame (the touches in each frame's input, whatever
  // the zone switches say): zones down at once and each press's length.
  std::array<int, ControlInput::kZoneCount> run{};
  int presses = 0, mostAtOnce = 0, shortest = 1 << 30;
  for (int frame = 0; frame < 200 * 60 && !pilot.finished(); ++frame) {
    h.Step(1);
    const ControlInput* ci = h.Find("InternalServices")->GetComponent<ControlInput>();
    const Input& input = h.engine().input();
    int down = 0;
    for (int z = 0; z < ControlInput::kZoneCount; ++z) {
      bool touched = false;
      for (int t = 0; t < input.touchCount(); ++t) {
        const Vec2 p = input.GetTouch(t).position;
        touched = touched || ci->ZoneContains(static_cast<ControlInput::Zone>(z), p.x, p.y);
      }
      if (touched) {
        ++run[z];
        ++down;
      } else if (run[z] > 0) {
        shortest = std::min(shortest, run[z]);
        ++presses;
        run[z] = 0;
      }
    }
    mostAtOnce = std::max(mostAtOnce, down);
  }
  ASSERT_TRUE(pilot.finished());
  EXPECT_GT(presses, 20);                                        // it flew, not just watched
  EXPECT_LE(mostAtOnce, 2);                                      // two thumbs
  EXPECT_GE(static_cast<float>(shortest) * kDt, 0.12f - 1e-4f);  // a person's shortest press

  const std::string line = Autopilot::ToJson(choice, pilot.result());
  const std::regex object(R"re(\{"map":"industrial","level":2,"drone":4,"difficulty":2,)re"
                          R"re("outcome":"(landed|too_fast|crashed|battery|timeout)",)re"
                          R"re("ring":-?\d+,"points":-?\d+,"time":\d+\.\d,"frames":\d+\})re");
  EXPECT_TRUE(std::regex_match(line, object)) << line;
}

TEST(NoviceDelayedViews, ActsOnTheNewestLookAtLeastTheReactionOld) {
  DelayedViews views;
  EXPECT_EQ(views.Delayed(0.0f, NovicePilot::kReaction), nullptr);
  constexpr float kDt = 1.0f / 60.0f;
  for (int frame = 0; frame <= 120; ++frame) {  // two seconds of frames, more than the ring holds
    NoviceView v;
    v.time = static_cast<float>(frame) * kDt;
    v.descent = static_cast<float>(frame);  // tells the looks apart
    views.Push(v);
    const float now = v.time;
    ASSERT_GE(NovicePilot::kReaction, 0.25f);  // a person's reaction time
    const NoviceView* seen = views.Delayed(now, NovicePilot::kReaction);
    if (now < NovicePilot::kReaction) {
      EXPECT_EQ(seen, nullptr) << now;  // nothing is that old yet
      continue;
    }
    ASSERT_NE(seen, nullptr) << now;
    EXPECT_LE(seen->time, now - NovicePilot::kReaction);
    EXPECT_GT(seen->time, now - NovicePilot::kReaction - kDt - 1e-4f);  // the newest such
  }
  // Looks closer than the ring's spacing are not kept twice.
  NoviceView late;
  late.time = 120 * kDt + 0.001f;
  late.descent = -1;
  views.Push(late);
  EXPECT_NE(views.Delayed(late.time, 0.0f)->descent, -1.0f);
}

TEST(NoviceCommandLine, FliesAChosenFlightInPlaceOfTheAutopilot) {
  const struct {
    std::vector<const char*> args;
    bool ok;
  } kCases[] = {
      {{"padpilot", "--novice", "--map", "city", "--seed", "3"}, true},
      {{"padpilot", "--novice"}, false},
      {{"padpilot", "--novice", "--autopilot", "--map", "city"}, false},
      {{"padpilot", "--autopilot", "--novice", "--map", "city"}, false},
  };
  for (const auto& c : kCases) {
    Options o;
    const ParseResult p = ParseCommandLine(static_cast<int>(c.args.size()), c.args.data(), o);
    EXPECT_EQ(p.ok, c.ok) << c.args[1] << " " << p.error;
    if (p.ok) {
      EXPECT_TRUE(o.novice && o.autopilot && o.headless);
    }
  }
}

}  // namespace
}  // namespace pp
