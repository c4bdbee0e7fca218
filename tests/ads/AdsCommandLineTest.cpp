// The command line's ads and services options: their values, their ranges and their errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace pp {
namespace {

// The program name goes in first because the parser gets the same argv shape as main, where the
// options start at index 1. The list is taken by value, so the caller's copy stays as it was.
ParseResult Parse(std::vector<const char*> args, Options& out) {
  args.insert(args.begin(), "padpilot");
  return ParseCommandLine(static_cast<int>(args.size()), args.data(), out);
}

TEST(AdsCommandLineTest, TheOptionsAndTheirDefaults) {
  Options plain;
  ASSERT_TRUE(Parse({}, plain).ok);
  EXPECT_FALSE(plain.adsLog);
  EXPECT_EQ(plain.adsLatency, 1.0f);
  EXPECT_EQ(plain.adsFailRate, 0.0f);
  EXPECT_FALSE(plain.servicesOffline);
  EXPECT_EQ(plain.adsShowVideoAt, -1);

  // Both spellings are covered, the value as the next argument and the value after an equals sign.
  // 0.25 is exact in binary, so comparing floats for equality holds.
  Options o;
  ASSERT_TRUE(Parse({"--ads-log", "--ads-latency", "0", "--ads-fail-rate=0.25", "--services-offline",
                     "--ads-show-video", "40"},
                    o)
                  .ok);
  EXPECT_TRUE(o.adsLog);
  EXPECT_EQ(o.adsLatency, 0.0f);
  EXPECT_EQ(o.adsFailRate, 0.25f);
  EXPECT_TRUE(o.servicesOffline);
  EXPECT_EQ(o.adsShowVideoAt, 40);
}

TEST(AdsCommandLineTest, ValuesOutOfRangeAreRefusedWithOneLine) {
  // The cases are numbers beyond either limit, a non-number, an option missing its value and flags
  // given one.
  const std::vector<std::vector<const char*>> bad = {
      {"--ads-latency", "-1"},   {"--ads-latency", "61"},  {"--ads-latency", "nan"},
      {"--ads-fail-rate", "1.5"}, {"--ads-fail-rate"},      {"--ads-log=1"},
      {"--ads-show-video", "-2"}, {"--services-offline=yes"}};
  for (const auto& args : bad) {
    SCOPED_TRACE(args[0]);
    Options o;
    const ParseResult r = Parse(args, o);
    EXPECT_FALSE(r.ok);
    // "--ads-log=1" is cut to "--ads-log"; without an equals sign find gives npos and substr keeps
    // the whole name.
    const std::string name = std::string(args[0]).substr(0, std::string(args[0]).find('='));
    EXPECT_EQ(r.error.rfind(name, 0), 0u) << r.error;  // the line starts with the option's name
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
  }
}

}  // namespace
}  // namespace pp
