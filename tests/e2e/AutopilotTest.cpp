// The autopilot flies every level of the real map scenes through the touch zones only, headless
// with drone 1 on Beginner: it lands on the pad, claims the points through the landing screen's
// button, and its one-line JSON report carries every field; the command line accepts --autopilot
// only with a map.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "app/Autopilot.h"
#include "app/ChosenFlight.h"
#include "app/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "scenes/Scenes.h"
#include "scenes/Sprites.h"
#include "state/Keys.h"
#include "state/Map.h"
#include "tests/harness/Harness.h"

namespace pp {
namespace {

const GameSprites& Sprites() {
  static const GameSprites sprites;  // painted once for every test
  return sprites;
}

// Every level of every map, drone 1 on Beginner: the autopilot is the test pilot of each pad.
class AutopilotFlight : public ::testing::TestWithParam<std::tuple<Map, int>> {};

TEST_P(AutopilotFlight, LandsAndClaimsThePoints) {
  Harness h{1, 1.0f / 60.0f};
  RegisterScenes(h.engine().scenes(), Sprites());
  FlightChoice choice;
  choice.map = std::get<0>(GetParam());
  choice.level = std::get<1>(GetParam());
  const int scene = ApplyChosenFlight(h.store(), choice, "en");
  Autopilot::SkipFirstFlightGuide(h.store());
  h.Load(scene);
  const int gold = h.store().GetInt(keys::kOverallScore);
  Autopilot pilot(h.engine(), 180.0f);
  h.engine().AddSystem(&pilot);
  for (int i = 0; i < 200 * 60 && !pilot.finished(); ++i) h.Step(1);

  ASSERT_TRUE(pilot.finished());
  const AutopilotResult& r = pilot.result();
  EXPECT_EQ(r.outcome, "landed");
  EXPECT_GE(r.ring, 1);
  EXPECT_LE(r.ring, 5);
  EXPECT_GT(r.points, 0);
  EXPECT_GT(r.time, 0.0f);
  // The claim went through the button: the points reached the gold and the leave state shows.
  EXPECT_EQ(h.store().GetInt(keys::kOverallScore), gold + r.points);
  EXPECT_FALSE(h.Find("ButtonClaimDefault")->GetComponent<Button>()->enabled());
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, AutopilotFlight,
                         ::testing::Combine(::testing::ValuesIn(kAllMaps),
                                            ::testing::Range(1, kLevelCount + 1)),
                         [](const ::testing::TestParamInfo<std::tuple<Map, int>>& info) {
                           return std::string(PrefixOf(std::get<0>(info.param))) +
                                  std::to_string(std::get<1>(info.param));
                         });

TEST(AutopilotReport, TheJsonLineHasEveryField) {
  FlightChoice flight;
  flight.map = Map::City;
  flight.level = 13;
  flight.drone = 5;
  flight.difficulty = 2;
  AutopilotResult r;
  r.outcome = "landed";
  r.ring = 2;
  r.points = 750;
  r.time = 21.44f;
  r.frames = 1284;
  const std::string line = Autopilot::ToJson(flight, r);
  EXPECT_EQ(line,
            "{\"map\":\"city\",\"level\":13,\"drone\":5,\"difficulty\":2,\"outcome\":\"landed\","
            "\"ring\":2,\"points\":750,\"time\":21.4,\"frames\":1284}");
  // A JSON object of exactly these fields, strings quoted and numbers plain.
  const std::regex object(
      R"(\{"map":"[a-z]+","level":\d+,"drone":\d+,"difficulty":\d+,"outcome":"[a-z_]+",)"
      R"("ring":-?\d+,"points":-?\d+,"time":-?\d+\.\d,"frames":\d+\})");
  EXPECT_TRUE(std::regex_match(line, object)) << line;
  r.outcome = "timeout";
  r.ring = -1;
  r.points = 0;
  EXPECT_TRUE(std::regex_match(Autopilot::ToJson(flight, r), object));
}

TEST(AutopilotCommandLine, NeedsAMapAndRunsHeadlessUnlessAWindowIsAsked) {
  const struct {
    std::vector<const char*> args;
    bool ok;
    bool headless;
  } kCases[] = {
      {{"padpilot", "--autopilot", "--map", "city"}, true, true},
      {{"padpilot", "--autopilot", "--map", "city", "--window"}, true, false},
      {{"padpilot", "--autopilot"}, false, false},
      {{"padpilot", "--window", "--map", "city"}, false, false},
      {{"padpilot", "--autopilot", "--map", "city", "--window", "--headless"}, false, false},
      {{"padpilot", "--autopilot", "--map", "city", "--screenshot", "a.png"}, false, false},
  };
  for (const auto& c : kCases) {
    Options o;
    const ParseResult p = ParseCommandLine(static_cast<int>(c.args.size()), c.args.data(), o);
    EXPECT_EQ(p.ok, c.ok) << c.args.size() << " " << p.error;
    if (p.ok) {
      EXPECT_TRUE(o.autopilot);
      EXPECT_EQ(o.headless, c.headless);
    } else {
      EXPECT_FALSE(p.error.empty());
    }
  }
}

}  // namespace
}  // namespace pp
