/*
 * Pins down which command lines ParseCommandLine accepts, what it puts into Options, and how it
 * words a refusal. The tests go through the Parse helper, which supplies the program name, and
 * look at the ParseResult before or instead of the options. Refusals are tables of argument lists,
 * each row parsed into fresh Options. DefaultDataDir is tested directly, with its inputs passed as
 * plain strings, so no test has to change the environment.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/CommandLine.h"

namespace pp {
namespace {

// Takes the list by value, so putting the program name at index 0 changes only the local copy. The
// parser gets a count and array shaped like those of main, and the tests list just the options.
ParseResult Parse(std::vector<const char*> args, Options& out) {
  args.insert(args.begin(), "padpilot");
  return ParseCommandLine(static_cast<int>(args.size()), args.data(), out);
}

TEST(CommandLineTest, AcceptsEveryOptionInBothSpellings) {
  Options o;
  // Mixes the two spellings, a value as the next argument and a value after an equals sign. ASSERT
  // stops the test on a refusal, before fixedDt and seed are dereferenced below.
  ASSERT_TRUE(Parse({"--headless", "--frames", "120", "--fixed-dt=0.02", "--seed", "42",
                     "--data-dir", "/tmp/x", "--scene=3", "--set-int", "currentDrone=5",
                     "--set-float=industrialAchieveBestTimeLvl2=12.5", "--set-string",
                     "language=de", "--set-string", "kv_max_ad_content_rating=",
                     "--set-float", "mountainsAchieveBestTimeLvl3=1e-40",  // a subnormal float
                     "--call", "ShowDialogAge@4", "--fonts", "/tmp/f", "--assets", "/tmp/a"},
                    o)
                  .ok);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120);
  EXPECT_FLOAT_EQ(*o.fixedDt, 0.02f);
  EXPECT_EQ(*o.seed, 42u);
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_EQ(o.scene, 3);
  // Int, float and string writes share one list in command-line order, which is why the indexes
  // below follow the arguments above.
  ASSERT_EQ(o.writes.size(), 5u);
  EXPECT_EQ(o.writes[0].key, "currentDrone");
  EXPECT_EQ(o.writes[0].intValue, 5);
  EXPECT_EQ(o.writes[1].key, "industrialAchieveBestTimeLvl2");
  EXPECT_FLOAT_EQ(o.writes[1].floatValue, 12.5f);
  EXPECT_EQ(o.writes[2].stringValue, "de");
  EXPECT_EQ(o.writes[3].stringValue, "");  // an empty value is a value
  // 1e-40 lies below the smallest normal float, about 1.18e-38, where C number conversion may
  // report a range error although the result is usable. Such a value has to be accepted, unlike
  // 1e99 in the next test, which overflows.
  EXPECT_EQ(o.writes[4].floatValue, 1e-40f);
  EXPECT_GT(o.writes[4].floatValue, 0.0f);
  ASSERT_EQ(o.calls.size(), 1u);
  EXPECT_EQ(o.calls[0].name, "ShowDialogAge");
  EXPECT_EQ(o.calls[0].frame, 4);
  EXPECT_EQ(o.fontsDir, "/tmp/f");
  EXPECT_EQ(o.assetsDir, "/tmp/a");
}

TEST(CommandLineTest, RefusesBadInputWithOneClearLine) {
  const std::string longValue(5000, 'w');
  // The table passes this text from offset 10, just past the ten characters of "--set-int=", so
  // the parser sees 5000 w's and "=1" as a separate argument.
  const std::string longKey = "--set-int=" + longValue + "=1";
  // Rows with a third element: what the line must say (values quoted, escaped and cut).
  const std::vector<std::vector<const char*>> bad = {
      {"--call", "Bogus@5", "'Bogus' is not a menu handler"},
      {"--call", "showdialogage@5"},  // names are spelled exactly
      {"--call", "Bo\x01gus\n@5", "'Bo\\x01gus\\x0a'"},
      {"--frames", "1\x1b[2J", "'1\\x1b[2J'"},
      {"--bogus\r", "'--bogus\\x0d'"},
      {"--set-int", longKey.c_str() + 10, "'www"},
      {"--map", longValue.c_str(), "'..."},
      {"--fonts", ""},
      {"--assets", "", "--assets: the folder name is empty"},
      {"--bogus"},
      {"--frames"},
      {"--frames", "-1"},
      {"--frames", "12x"},
      {"--frames", " 12"},
      {"--fixed-dt", "0"},
      {"--fixed-dt", "nan"},
      {"--fixed-dt", "inf"},
      {"--seed", "-3"},
      {"--seed", "99999999999999999999999"},
      {"--scene", "6"},
      {"--scene", "-1"},
      {"--data-dir", ""},
      {"--headless=yes"},
      {"--set-int", "currentDrone"},
      {"--set-int", "=4"},
      {"--set-int", "currentDrone=4.5"},
      {"--set-int", "currentDrone=2147483648"},  // past 32 bits
      {"--set-int", "noSuchKey=1"},
      {"--set-int", "language=1"},            // a string key
      {"--set-float", "currentDrone=1"},      // an int key
      {"--set-float", "industrialAchieveBestTimeLvl2=1e99"},
  };
  for (std::vector<const char*> args : bad) {
    // A row's length alone marks its last element as expected text. A row with three real
    // arguments would lose the last one here, so rows in this table can hold at most two.
    const char* says = args.size() == 3 ? args.back() : nullptr;
    if (says) args.pop_back();
    Options o;
    const ParseResult r = Parse(args, o);
    EXPECT_FALSE(r.ok) << args[0];
    EXPECT_FALSE(r.error.empty());
    // Control characters such as newline and escape are below 0x20, so this keeps the message on
    // one line and stops a value from driving the terminal. Without the cast, bytes from 0x80 up
    // would be negative where char is signed and would fail the check.
    for (const char c : r.error) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << r.error;
    EXPECT_LT(r.error.size(), 200u) << r.error;  // a long value is cut
    if (says) {
      EXPECT_NE(r.error.find(says), std::string::npos) << r.error;
    }
  }
}

TEST(CommandLineTest, WindowOptionsHaveLandscapeDefaultsAndTakeTheirValues) {
  Options o;
  ASSERT_TRUE(Parse({}, o).ok);
  EXPECT_EQ(o.width, 1280);
  EXPECT_EQ(o.height, 720);
  EXPECT_FALSE(o.fullscreen);
  EXPECT_EQ(o.fps, 60);
  EXPECT_EQ(o.screenshot, "");

  ASSERT_TRUE(Parse({"--size", "1920x1080", "--fullscreen", "--fps=0", "--screenshot", "out.png"}, o)
                  .ok);
  EXPECT_EQ(o.width, 1920);
  EXPECT_EQ(o.height, 1080);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.fps, 0);
  EXPECT_EQ(o.screenshot, "out.png");

  // The sizes touch both ends of the accepted range, 320 and 7680, and show that a capital X and a
  // portrait shape are allowed. Each parse reuses o, so new values must replace those left by the
  // one before.
  struct Case {
    const char* size;
    int w, h;
  } sizes[] = {{"320x320", 320, 320}, {"7680X4320", 7680, 4320}, {"720x1280", 720, 1280}};
  for (const Case& c : sizes) {
    ASSERT_TRUE(Parse({"--size", c.size, "--fps", "1000"}, o).ok) << c.size;
    EXPECT_EQ(o.width, c.w);
    EXPECT_EQ(o.height, c.h);
    EXPECT_EQ(o.fps, 1000);
  }
}

TEST(CommandLineTest, RefusesBadWindowOptions) {
  // 319, 7681, -1 and 1001 sit one step outside the accepted limits. The screenshot and headless
  // conflict appears in both orders, because it must be found whichever option comes first.
  const std::vector<std::vector<const char*>> bad = {
      {"--size", "1280"},      {"--size", "1280x"},      {"--size", "x720"},
      {"--size", "319x720"},   {"--size", "1280x7681"},  {"--size", "1280x720x2"},
      {"--size", "12 80x720"}, {"--size", "-1280x720"},  {"--size"},
      {"--fps", "-1"},         {"--fps", "1001"},        {"--fps", "60.5"},
      {"--fullscreen=1"},      {"--screenshot"},         {"--screenshot", ""},
      {"--headless", "--screenshot", "a.png"},  // a screenshot needs a window
      {"--screenshot=a.png", "--headless"},
  };
  // No row here carries expected text, so unlike the earlier table a row may hold three real
  // arguments.
  for (const auto& args : bad) {
    Options o;
    const ParseResult r = Parse(args, o);
    EXPECT_FALSE(r.ok) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
  }
}

// The first argument is the XDG data folder and the second the home folder. The first wins only as
// an absolute path: "relative" falls back to the home folder just as null does.
TEST(CommandLineTest, DefaultDataDirFollowsXdgThenHome) {
  EXPECT_EQ(DefaultDataDir("/x/data", "/home/a"), "/x/data/padpilot");
  EXPECT_EQ(DefaultDataDir(nullptr, "/home/a"), "/home/a/.local/share/padpilot");
  EXPECT_EQ(DefaultDataDir("relative", "/home/a"), "/home/a/.local/share/padpilot");
  EXPECT_EQ(DefaultDataDir("", nullptr), "");
}

}  // namespace
}  // namespace pp

namespace pp {
namespace {

TEST(CommandLineTest, AFlightIsChosenByMapLevelDroneAndDifficulty) {
  Options o;
  ASSERT_TRUE(Parse({"--headless", "--map", "city", "--level", "13", "--drone=5", "--difficulty", "2"}, o).ok);
  ASSERT_TRUE(o.flight.has_value());
  EXPECT_EQ(o.flight->map, Map::City);
  EXPECT_EQ(o.flight->level, 13);
  EXPECT_EQ(o.flight->drone, 5);
  EXPECT_EQ(o.flight->difficulty, 2);
  // A map alone is enough to choose a flight; level, drone and difficulty then default to 1.
  Options d;
  ASSERT_TRUE(Parse({"--map", "havana"}, d).ok);
  EXPECT_EQ(d.flight->level, 1);
  EXPECT_EQ(d.flight->drone, 1);
  EXPECT_EQ(d.flight->difficulty, 1);
  // Map names are matched by exact case, so "City" fails where "city" passes. Levels 0 and 21,
  // drone 8 and difficulty 4 are out of range. A scene cannot be combined with a map, since the
  // chosen flight decides its own scene.
  const std::vector<std::vector<const char*>> bad = {
      {"--map", "moon"},       {"--map", "City"},         {"--map", "city", "--level", "21"},
      {"--map", "city", "--level", "0"}, {"--map", "city", "--drone", "8"},
      {"--map", "city", "--difficulty", "4"}, {"--level", "3"},  // no map
      {"--map", "city", "--scene", "0"},
  };
  for (const auto& args : bad) {
    Options b;
    // args[1] is read without a size check, so a new row needs at least two elements.
    EXPECT_FALSE(Parse(args, b).ok) << args[0] << " " << args[1];
  }
}

}  // namespace
}  // namespace pp
