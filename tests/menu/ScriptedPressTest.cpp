// The development flag --press NAME@N: parsed from the command line, and a tap on the named UI
// element in frame N of the real menu scene, as a finger would give it.
#include <gtest/gtest.h>

#include <vector>

#include "app/CommandLine.h"
#include "app/ScriptedTaps.h"
#include "tests/menu/MenuFixture.h"

namespace pp {
namespace {

TEST(PressFlag, ParsesNamesAndFramesAndRefusesTheRest) {
  Options options;
  const char* ok[] = {"padpilot", "--press", "MoreMenuButton@20", "--press", "Main Camera@0"};
  ASSERT_TRUE(ParseCommandLine(5, ok, options).ok);
  ASSERT_EQ(options.presses.size(), 2u);
  EXPECT_EQ(options.presses[0].name, "MoreMenuButton");
  EXPECT_EQ(options.presses[0].frame, 20);
  EXPECT_EQ(options.presses[1].name, "Main Camera");
  EXPECT_EQ(options.presses[1].frame, 0);
  for (const char* bad :
       {"MoreMenuButton", "@20", "MoreMenuButton@", "MoreMenuButton@-1", "MoreMenuButton@x"}) {
    Options o;
    const char* argv[] = {"padpilot", "--press", bad};
    const ParseResult r = ParseCommandLine(3, argv, o);
    EXPECT_FALSE(r.ok) << bad;
    EXPECT_NE(r.error.find("--press"), std::string::npos) << r.error;
  }
}

using PressOnTheMenu = MenuFixture;

TEST_F(PressOnTheMenu, TapsTheNamedElementInItsFrame) {
  Returning();
  h.Load(0);
  ScriptedTaps taps(h.engine(), {{"MoreMenuButton", 3}});
  h.engine().AddSystem(&taps);
  h.Step(3);  // frames 0 to 2
  EXPECT_FALSE(ImageShown("MoreMenu"));
  h.Step(2);  // down in frame 3, up in frame 4
  EXPECT_TRUE(ImageShown("MoreMenu"));
  EXPECT_TRUE(manager().settingsDialogActive);
  EXPECT_FALSE(taps.failed());
}

// A name not on screen at its frame breaks the script: it is said, the run is asked to stop, and
// the taps after it (which count on what it would have opened) are not given.
TEST_F(PressOnTheMenu, ANameNotOnScreenStopsTheScript) {
  Returning();
  h.Load(0);
  ScriptedTaps taps(h.engine(), {{"NoSuchButton", 1}, {"MoreMenuButton", 3}});
  h.engine().AddSystem(&taps);
  ::testing::internal::CaptureStderr();
  h.Step(5);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(taps.failed());
  EXPECT_TRUE(h.device().quitRequested());
  EXPECT_NE(said.find("'NoSuchButton'"), std::string::npos) << said;
  EXPECT_FALSE(ImageShown("MoreMenu"));
}

}  // namespace
}  // namespace pp
