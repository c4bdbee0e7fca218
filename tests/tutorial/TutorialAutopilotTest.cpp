// The autopilot on Industrial's level 1 before the guide is done: it plays the guide through the
// screen (dialog buttons, the turn, the flight over the pad, the landing) and reports "tutorial";
// the real binary does the same, and flies the level as an ordinary one once the guide is done.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/CommandLine.h"
#include "tests/tutorial/FirstFlightFixture.h"

namespace pp {
namespace {

TEST_F(FirstFlight, TheAutopilotPlaysTheGuideThroughTheScreen) {
  Start();
  ASSERT_TRUE(tutorial().checkState);
  Autopilot pilot(h.engine(), 180.0f);
  h.engine().AddSystem(&pilot);
  const Scene* guided = &h.scene();
  int dialogsSeen = 0;  // bit n: dialog n was shown at some frame
  bool landed = false;  // the third mission's indicator turned done
  for (int i = 0; i < 200 * 60 && !pilot.finished(); ++i) {
    h.Step(1);
    if (&h.scene() != guided) break;
    for (int n = 1; n <= 4; ++n) dialogsSeen |= Shown(n) ? 1 << n : 0;
    landed = landed || SpriteOf("Mission3Indicator") == sprites::kMissionDone;
    ASSERT_EQ(battery().batteryPadalu, 5);
  }
  ASSERT_TRUE(pilot.finished());
  EXPECT_EQ(pilot.result().outcome, "tutorial");
  EXPECT_EQ(dialogsSeen, 0b11110);
  EXPECT_TRUE(landed);
  EXPECT_EQ(h.store().GetInt(keys::kKvTutorialCompleted), 1);
  EXPECT_EQ(h.store().GetInt(keys::kOverallScore), 0);  // the guide's touchdown scores nothing
  FlightChoice flight;
  EXPECT_NE(Autopilot::ToJson(flight, pilot.result()).find("\"outcome\":\"tutorial\""),
            std::string::npos);
  EXPECT_NE(&h.scene(), guided);  // the last dialog's button reloaded the map in that frame
  h.Step(1);
  EXPECT_FALSE(tutorial().checkState);
}

// For a screenshot: the pilot stops on the asked dialog, untapped, and the flight keeps its state.
TEST_F(FirstFlight, TheAutopilotCanStopOnADialog) {
  Start();
  Autopilot pilot(h.engine(), 180.0f);
  pilot.StopAtGuideDialog(3);
  h.engine().AddSystem(&pilot);
  for (int i = 0; i < 120 * 60 && !pilot.finished(); ++i) h.Step(1);
  ASSERT_TRUE(pilot.finished());
  EXPECT_EQ(pilot.result().outcome, "dialog");
  h.Step(30);
  EXPECT_TRUE(Shown(3));
  EXPECT_TRUE(tutorial().tutCompleted2);
  EXPECT_EQ(h.store().GetInt(keys::kKvTutorialCompleted), 0);
}

TEST(GuideCommandLine, StopAtDialogTakesOneToFourWithTheAutopilot) {
  struct Case {
    std::vector<const char*> args;
    bool ok;
    int dialog;
  };
  const Case cases[] = {
      {{"padpilot", "--autopilot", "--map", "industrial", "--stop-at-dialog", "3"}, true, 3},
      {{"padpilot", "--autopilot", "--map", "industrial", "--stop-at-dialog", "1"}, true, 1},
      {{"padpilot", "--autopilot", "--map", "industrial"}, true, 0},
      {{"padpilot", "--autopilot", "--map", "industrial", "--stop-at-dialog", "5"}, false, 0},
      {{"padpilot", "--autopilot", "--map", "industrial", "--stop-at-dialog", "0"}, false, 0},
      {{"padpilot", "--autopilot", "--map", "industrial", "--stop-at-dialog", "x"}, false, 0},
      {{"padpilot", "--map", "industrial", "--stop-at-dialog", "2"}, false, 0},
  };
  for (const Case& c : cases) {
    Options o;
    const ParseResult r = ParseCommandLine(static_cast<int>(c.args.size()), c.args.data(), o);
    EXPECT_EQ(r.ok, c.ok) << c.args.back() << ": " << r.error;
    if (r.ok) {
      EXPECT_EQ(o.stopAtGuideDialog, c.dialog);
    } else {
      EXPECT_FALSE(r.error.empty());
    }
  }
}

struct BinaryRun {
  int status = -1;
  std::string output;
};

BinaryRun Padpilot(const std::string& args) {
  BinaryRun r;
  const std::string cmd = std::string(PADPILOT_BINARY) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 512> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

TEST(GuideByTheBinary, ReportsTheGuideThenFliesAnOrdinaryLevel1) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("padpilot-guide-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  const std::string flight =
      "--headless --autopilot --map industrial --level 1 --seed 2 --data-dir " + dir.string();
  const BinaryRun first = Padpilot(flight);
  EXPECT_EQ(first.status, 0) << first.output;
  EXPECT_NE(first.output.find("\"outcome\":\"tutorial\""), std::string::npos) << first.output;
  const BinaryRun second = Padpilot(flight);  // the guide is saved as done
  EXPECT_EQ(second.status, 0) << second.output;
  EXPECT_NE(second.output.find("\"outcome\":\"landed\""), std::string::npos) << second.output;
  std::filesystem::remove_all(dir);
  // A fresh game told the guide is done flies level 1 as an ordinary one at once.
  const BinaryRun skipped = Padpilot(flight + " --set-int kv_tutorialCompleted=1");
  EXPECT_NE(skipped.output.find("\"outcome\":\"landed\""), std::string::npos) << skipped.output;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pp
